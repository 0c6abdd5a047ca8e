#include "engine/VideoSettings.h"

#include <cstdio>

#include <SDL.h>

namespace Vantri
{

JsonFile& VideoSettings::File()
{
    static JsonFile settings;
    return settings;
}

std::string VideoSettings::UserFolder()
{
    char* raw = SDL_GetPrefPath("Halcyra", "Tindra");
    if (!raw)
    {
        return ""; // never the game's own folder: settings belong to the player, not the install
    }
    std::string folder(raw);
    SDL_free(raw);
    return folder;
}

void VideoSettings::Load(const std::string& folder)
{
    const std::string base = folder.empty() ? UserFolder() : folder;
    JsonFile& file = File();
    if (base.empty())
    {
        std::printf(
            "VideoSettings: there is no per-user data folder (%s); the window mode will not be kept\n",
            SDL_GetError());
        file.SetPath("");
        file.root = Json::Value(Json::objectValue);
        file.root["fullscreen"] = true;
        return;
    }
    const int missing = file.Load(base + "VideoSettings.json");
    // A file that does not parse, or holds something other than an object, starts from defaults;
    // the unreadable original is replaced at the next normal exit.
    if (!missing && !file.ParseError().empty())
    {
        std::fprintf(stderr, "VideoSettings: \"%s\" does not parse: %s; using the default settings\n",
                     file.Path().c_str(), file.ParseError().c_str());
    }
    else if (!missing && !file.root.isObject())
    {
        std::fprintf(stderr, "VideoSettings: \"%s\" is not a JSON object; using the default settings\n",
                     file.Path().c_str());
    }
    if (missing || !file.root.isObject())
    {
        file.root = Json::Value(Json::objectValue);
    }
    if (!file.root["fullscreen"].isBool())
    {
        file.root["fullscreen"] = true;
    }
}

bool VideoSettings::Save()
{
    JsonFile& file = File();
    if (file.Path().empty())
    {
        return true; // reported when the settings were loaded
    }
    const bool failed = file.Save();
    if (failed)
    {
        std::printf("VideoSettings: could not save \"%s\": %s; the window mode is not kept\n",
                    file.Path().c_str(), file.SaveError().c_str());
    }
    return failed;
}

bool VideoSettings::Fullscreen()
{
    const Json::Value& value = File().root["fullscreen"];
    return value.isBool() ? value.asBool() : true;
}

void VideoSettings::SetFullscreen(bool fullscreen)
{
    File()["fullscreen"] = fullscreen;
}

} // namespace Vantri

/*
 * Keeps the player's settings in one JSON document that lives as long as the process. Load has to
 * come first: it sets the path and has CheckSettings judge the parsed file before the getters read
 * it. The getters replace a missing value with a default, the setters change the document in
 * memory only, and Save puts those changes on disk. Without a per-user folder the path stays
 * empty, so changes last for this run.
 */
#include "engine/VideoSettings.h"

#include <cstdio>

#include <SDL.h>

#include "engine/UserFile.h"

namespace Vantri
{

namespace
{

constexpr float loudest = 2.0f; // the sliders' top: a group's volume runs from 0 to 2
constexpr const char* volumeGroups[] = {"music", "ambience", "sfx"};

bool KnownSpeed(const Json::Value& value)
{
    // The type test comes first because asInt throws on a value such as a string.
    if (!value.isInt())
    {
        return false;
    }
    for (const int speed : VideoSettings::gameSpeeds)
    {
        if (value.asInt() == speed)
        {
            return true;
        }
    }
    return false;
}

// Anything the game would have to guess at makes the whole file suspect: it is set aside, not half-used.
std::string CheckSettings(const Json::Value& root)
{
    // The kinds are checked before the contents, so further down a "volumes" or "assist" that is
    // present is known to be an object.
    std::string problem = RequireKind(root, "fullscreen", &Json::Value::isBool, "true or false");
    if (problem.empty())
    {
        problem = RequireKind(root, "volumes", &Json::Value::isObject, "an object");
    }
    if (problem.empty())
    {
        problem = RequireKind(root, "assist", &Json::Value::isObject, "an object");
    }
    if (!problem.empty())
    {
        return problem;
    }
    if (const Json::Value& volumes = root.get("volumes", Json::Value()); volumes.isObject())
    {
        for (const char* group : volumeGroups)
        {
            // A missing group is tested as 1.0 and so passes; files that hold the window mode
            // alone remain valid.
            const Json::Value& v = volumes.get(group, Json::Value(1.0));
            // Written as a negated range so that a NaN, which fails both comparisons, is rejected
            // too.
            if (!v.isNumeric() || !(v.asDouble() >= 0.0 && v.asDouble() <= loudest))
            {
                return std::string("has a \"") + group + "\" volume that is not a number from 0 to 2";
            }
        }
    }
    if (const Json::Value& assist = root.get("assist", Json::Value()); assist.isObject())
    {
        if (assist.isMember("speed") && !KnownSpeed(assist["speed"]))
        {
            return "has an assist \"speed\" that is not 100, 80 or 60";
        }
        return RequireKind(assist, "noDamage", &Json::Value::isBool, "true or false");
    }
    return "";
}

} // namespace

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
    LoadUserFile(file, base + "VideoSettings.json", "VideoSettings", CheckSettings);
    // Covers a missing file, a damaged one that was replaced by an empty object, and a sound one
    // without the key.
    if (!file.root["fullscreen"].isBool())
    {
        file.root["fullscreen"] = true;
    }
}

// True means failure, including the case without a path, where nothing is written.
bool VideoSettings::Save()
{
    JsonFile& file = File();
    if (file.Path().empty())
    {
        return true; // reported when the settings were loaded
    }
    // Saved at every exit, and most exits change nothing: an unchanged file is not written again.
    const bool failed = file.SaveIfChanged();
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

float VideoSettings::Volume(const char* group, float fallback)
{
    // Each get falls back to a null value, so a missing object or group ends at `fallback` without
    // adding members to the document.
    const Json::Value& value = File().root.get("volumes", Json::Value()).get(group, Json::Value());
    return value.isNumeric() ? value.asFloat() : fallback;
}

// The volume is not clamped: 2.5 would be saved, and CheckSettings would then reject the whole
// file at the next start.
void VideoSettings::SetVolume(const char* group, float volume)
{
    File()["volumes"][group] = static_cast<double>(volume);
}

int VideoSettings::GameSpeed()
{
    const Json::Value& speed = File().root.get("assist", Json::Value()).get("speed", Json::Value());
    return KnownSpeed(speed) ? speed.asInt() : gameSpeeds[0];
}

// Expects one of `gameSpeeds`: after 90, GameSpeed answers 100 and the saved file fails its next
// check.
void VideoSettings::SetGameSpeed(int percent)
{
    File()["assist"]["speed"] = percent;
}

bool VideoSettings::NoDamage()
{
    const Json::Value& value = File().root.get("assist", Json::Value()).get("noDamage", Json::Value());
    return value.isBool() && value.asBool();
}

void VideoSettings::SetNoDamage(bool noDamage)
{
    File()["assist"]["noDamage"] = noDamage;
}

} // namespace Vantri

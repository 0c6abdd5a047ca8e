/*
 * Loads a per-user JSON file so that its owner ends up with either a checked document or an empty
 * object, and with the path set for saving. Problems are gathered as a text phrase: an empty
 * phrase means sound or missing, and any other text sends the file to SetAside and into the
 * printed message.
 */
#include "engine/UserFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Vantri
{

namespace
{

// The damaged file stays for the player (or a bug report) to look at; the next save starts a fresh one.
void SetAside(const std::string& path, const std::string& what, const std::string& problem)
{
    const std::string aside = path + ".bad";
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error)
    {
        std::printf("%s: \"%s\" %s; it could not be set aside (%s), so it will not be written over\n",
                    what.c_str(), path.c_str(), problem.c_str(), error.message().c_str());
        return;
    }
    std::printf("%s: \"%s\" %s; set aside as \"%s\", starting from the defaults\n", what.c_str(),
                path.c_str(), problem.c_str(), aside.c_str());
}

} // namespace

bool LoadUserFile(JsonFile& file, const std::string& path, const std::string& what,
                  const UserFileCheck& check)
{
    std::error_code error;
    // The error_code overloads report failure by returning false instead of throwing. A directory
    // at the path is caught here, while a missing path goes on to Load.
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error))
    {
        // Not ours to move: whatever stands there, a save will fail and say so.
        std::printf("%s: \"%s\" is not a file; starting from the defaults\n", what.c_str(), path.c_str());
        file.SetPath(path);
        file.root = Json::Value(Json::objectValue);
        return false;
    }
    const bool missing = file.Load(path) != 0;
    std::string problem;
    if (missing)
    {
        // Nothing kept yet: the first run.
    }
    else if (!file.ParseError().empty())
    {
        problem = "does not parse: " + file.ParseError();
    }
    else if (!file.root.isObject())
    {
        problem = "is not a JSON object";
    }
    else if (check)
    {
        // The check runs only once the root is known to be an object, so it can look up keys
        // directly.
        problem = check(file.root);
    }
    if (!missing && problem.empty())
    {
        return true;
    }
    if (!problem.empty())
    {
        SetAside(path, what, problem);
    }
    file.SetPath(path);
    file.root = Json::Value(Json::objectValue);
    return false;
}

std::string RequireKind(const Json::Value& root, const char* key, bool (Json::Value::*isKind)() const,
                        const char* kind)
{
    // This find takes the key as a begin and end pointer and gives null for an absent key, so an
    // optional setting passes.
    const Json::Value* value = root.find(key, key + std::char_traits<char>::length(key));
    if (!value || (value->*isKind)())
    {
        return "";
    }
    return std::string("has \"") + key + "\" that is not " + kind;
}

double KeptTime(double seconds)
{
    // For example, 12.34567 becomes 12345.67, rounds to 12346 and returns as 12.346.
    return std::round(seconds * 1000.0) / 1000.0;
}

} // namespace Vantri

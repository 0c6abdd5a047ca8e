/*
 * Keeps one game in progress in memory and converts it to and from a JSON document. Load clears
 * the state first and calls Read only when LoadUserFile, which is given CheckProgress as its test,
 * reports success, so Read converts without checking. Save builds the document anew from the
 * state. An empty level name stands for no game and an empty path for nowhere to save, so Take and
 * Save do nothing until StartGame or Load has supplied what they need.
 */
#include "objects/Progress.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/UserFile.h"
#include "engine/VideoSettings.h"

namespace Vantri
{

namespace
{

constexpr int mostHearts = 5;
// Far beyond any level, but small enough that every count and coordinate stays exact as a float.
constexpr double farthest = 1.0e7;

// The type is tested before asInt, which throws on values that do not fit. 5.0 counts as whole;
// 4.5 and 3000000000 do not.
bool WholeIn(const Json::Value& value, int low, int high)
{
    return value.isInt() && value.asInt() >= low && value.asInt() <= high;
}

bool Point(const Json::Value& value)
{
    // isObject comes first because looking up a member by name in a string or array is an error in
    // JsonCpp. NaN fails the <= tests and is refused too.
    return value.isObject() && value["x"].isNumeric() && value["y"].isNumeric() &&
           std::abs(value["x"].asDouble()) <= farthest && std::abs(value["y"].asDouble()) <= farthest;
}

// Every member the game would use must be there and sane: a half-understood progress file could put the
// player anywhere, so it is set aside whole.
std::string CheckProgress(const Json::Value& root)
{
    // The checks stop at the first problem and return its description; an empty string means
    // accepted. An empty level name is refused because Exists() reads it as no game.
    if (!root["level"].isString() || root["level"].asString().empty())
    {
        return "has no \"level\" name";
    }
    if (!Point(root["checkpoint"]))
    {
        return "has no \"checkpoint\" with a sane \"x\" and \"y\"";
    }
    // The message spells out the 5, so it has to change along with mostHearts.
    if (!WholeIn(root["health"], 1, mostHearts))
    {
        return "has a \"health\" that is not a whole number from 1 to 5";
    }
    for (const char* count : {"cranes", "stars", "falls"})
    {
        if (!WholeIn(root[count], 0, std::numeric_limits<int>::max()))
        {
            return std::string("has \"") + count + "\" that is not a whole number of 0 or more";
        }
    }
    const Json::Value& played = root["secondsPlayed"];
    // The negated range refuses NaN as well; testing for below 0 or above 1.0e9 would let it
    // through.
    if (!played.isNumeric() || !(played.asDouble() >= 0.0 && played.asDouble() <= 1.0e9))
    {
        return "has a \"secondsPlayed\" that is not a time of 0 or more";
    }
    if (!root["taken"].isArray())
    {
        return "has no \"taken\" list";
    }
    // Read converts these entries unchecked, so a single bad one refuses the whole document.
    for (const Json::Value& object : root["taken"])
    {
        if (!Point(object) || !object["name"].isString())
        {
            return "has a taken object without a \"name\" or a sane \"x\" and \"y\"";
        }
    }
    if (!root["checkpointsTaken"].isArray())
    {
        return "has no \"checkpointsTaken\" list";
    }
    for (const Json::Value& taken : root["checkpointsTaken"])
    {
        if (!Point(taken))
        {
            return "has a taken checkpoint without a sane \"x\" and \"y\"";
        }
    }
    return "";
}

glm::vec2 ReadPoint(const Json::Value& value)
{
    return {value["x"].asFloat(), value["y"].asFloat()};
}

Json::Value PointDocument(glm::vec2 point)
{
    Json::Value value(Json::objectValue);
    value["x"] = static_cast<double>(point.x);
    value["y"] = static_cast<double>(point.y);
    return value;
}

} // namespace

Progress& Progress::Current()
{
    static Progress progress;
    return progress;
}

void Progress::Load(const std::string& folder)
{
    const std::string base = folder.empty() ? VideoSettings::UserFolder() : folder;
    // State and path are cleared before the early return, so no earlier game stays loaded and Save
    // has no old path to write to.
    Forget();
    file.SetPath("");
    if (base.empty())
    {
        return; // reported with the settings: nothing is kept without a per-user folder
    }
    // The file name is appended as it is, so a given folder must end with a separator: "saves"
    // would give "savesProgress.json".
    if (LoadUserFile(file, base + "Progress.json", "Progress", CheckProgress))
    {
        Read(file.root);
    }
}

void Progress::Read(const Json::Value& root)
{
    level = root["level"].asString();
    checkpoint = ReadPoint(root["checkpoint"]);
    health = root["health"].asInt();
    cranes = root["cranes"].asInt();
    stars = root["stars"].asInt();
    falls = root["falls"].asInt();
    secondsPlayed = KeptTime(root["secondsPlayed"].asDouble());
    // Both loops append, so they rely on Forget having emptied the lists.
    for (const Json::Value& point : root["checkpointsTaken"])
    {
        checkpointsTaken.push_back(ReadPoint(point));
    }
    for (const Json::Value& object : root["taken"])
    {
        taken.push_back({object["name"].asString(), ReadPoint(object)});
    }
}

Json::Value Progress::Document() const
{
    Json::Value root(Json::objectValue);
    root["level"] = level;
    root["checkpoint"] = PointDocument(checkpoint);
    root["health"] = health;
    root["cranes"] = cranes;
    root["stars"] = stars;
    root["falls"] = falls;
    root["secondsPlayed"] = secondsPlayed;
    // Set even when there is nothing to append, so an empty list is still written as the array
    // that CheckProgress requires.
    root["checkpointsTaken"] = Json::Value(Json::arrayValue);
    for (const glm::vec2 point : checkpointsTaken)
    {
        root["checkpointsTaken"].append(PointDocument(point));
    }
    root["taken"] = Json::Value(Json::arrayValue);
    for (const TakenObject& object : taken)
    {
        Json::Value entry = PointDocument(object.at);
        entry["name"] = object.name;
        root["taken"].append(entry);
    }
    return root;
}

bool Progress::Save()
{
    // Returning false here means nothing went wrong, not that a file was written.
    if (file.Path().empty() || !Exists())
    {
        return false;
    }
    file.root = Document();
    const bool failed = file.Save();
    if (failed)
    {
        std::printf("Progress: could not save \"%s\": %s; the game in progress is not kept\n",
                    file.Path().c_str(), file.SaveError().c_str());
    }
    return failed;
}

void Progress::Clear()
{
    // Leaves the path in place, so a game started later can be saved to the same file.
    Forget();
    if (!file.Path().empty())
    {
        std::error_code ignored; // no file yet is as good as a removed one
        std::filesystem::remove(file.Path(), ignored);
    }
}

void Progress::Take(const std::string& name, glm::vec2 at)
{
    if (Exists())
    {
        // Duplicates are not filtered; WasTaken stops at the first match, so they do not change
        // its answer.
        taken.push_back({name, at});
    }
}

bool Progress::WasTaken(const std::string& name, glm::vec2 at) const
{
    constexpr float near = 4.0f;
    for (const TakenObject& object : taken)
    {
        // The tolerance applies to each axis and includes the limit: an object noted at (100, 50)
        // matches (104, 46) but not (105, 50).
        if (object.name == name && std::abs(object.at.x - at.x) <= near &&
            std::abs(object.at.y - at.y) <= near)
        {
            return true;
        }
    }
    return false;
}

void Progress::StartGame(const std::string& levelName, glm::vec2 start)
{
    // Has to come first, because it also empties the level and checkpoint set below.
    Forget();
    level = levelName;
    checkpoint = start;
}

} // namespace Vantri

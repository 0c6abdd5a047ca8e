/*
 * Keeps the best time, cranes and stars over finished games, each on its own, so they may come
 * from different runs. Load resets them and fills them from a checked file. Add merges one run,
 * tells which bests it beat and saves at once if there is a path.
 */
#include "objects/Records.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/UserFile.h"
#include "engine/VideoSettings.h"

namespace Vantri
{

namespace
{

bool Count(const Json::Value& value)
{
    return value.isInt() && value.asInt() >= 0;
}

std::string CheckRecords(const Json::Value& root)
{
    if (!Count(root["finished"]) || !Count(root["cranes"]) || !Count(root["stars"]))
    {
        return "has \"finished\", \"cranes\" or \"stars\" that is not a whole number of 0 or more";
    }
    const Json::Value& seconds = root["seconds"];
    if (!seconds.isNumeric() || !(seconds.asDouble() >= 0.0 && seconds.asDouble() <= 1.0e9))
    {
        return "has \"seconds\" that is not a time of 0 or more";
    }
    return "";
}

} // namespace

Records& Records::Current()
{
    static Records records;
    return records;
}

void Records::Load(const std::string& folder)
{
    const std::string base = folder.empty() ? VideoSettings::UserFolder() : folder;
    // Reset before reading, so a failed load leaves no bests from an earlier one.
    best = RunScore();
    finished = 0;
    file.SetPath("");
    if (base.empty())
    {
        return;
    }
    if (LoadUserFile(file, base + "Records.json", "Records", CheckRecords))
    {
        finished = file.root["finished"].asInt();
        best.seconds = KeptTime(file.root["seconds"].asDouble());
        best.cranes = file.root["cranes"].asInt();
        best.stars = file.root["stars"].asInt();
    }
}

NewBests Records::Add(const RunScore& run)
{
    NewBests beaten;
    const double seconds = KeptTime(run.seconds); // as the file will give it back
    // Compared before the merge below, which would otherwise hide the improvement. The first
    // finished game sets the time whatever best.seconds holds. With bests of 90 seconds and 12
    // cranes, a run of 95 seconds and 15 cranes beats the cranes but not the time, leaving 90 and
    // 15.
    beaten.time = finished == 0 || seconds < best.seconds;
    beaten.cranes = run.cranes > best.cranes;
    beaten.stars = run.stars > best.stars;
    if (beaten.time)
    {
        best.seconds = seconds;
    }
    best.cranes = std::max(best.cranes, run.cranes);
    best.stars = std::max(best.stars, run.stars);
    // Stops at the largest int, since signed overflow is undefined and CheckRecords refuses a
    // negative count.
    finished = finished < std::numeric_limits<int>::max() ? finished + 1 : finished;
    if (file.Path().empty())
    {
        return beaten;
    }
    file.root = Json::Value(Json::objectValue);
    file.root["finished"] = finished;
    file.root["seconds"] = best.seconds;
    file.root["cranes"] = best.cranes;
    file.root["stars"] = best.stars;
    // Save returns true on failure; the merged bests stay in memory either way.
    if (file.Save())
    {
        std::printf("Records: could not save \"%s\": %s; this game's records are not kept\n",
                    file.Path().c_str(), file.SaveError().c_str());
    }
    return beaten;
}

} // namespace Vantri

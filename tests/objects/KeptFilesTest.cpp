// What the game keeps per user between runs: the game in progress, the records and the settings. A damaged
// file must never be half-used or silently written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/VideoSettings.h"
#include "objects/Progress.h"
#include "objects/Records.h"
#include "support/TempFolder.h"

using namespace Vantri;
using TestSupport::ReadFile;
using TestSupport::TempFolder;
namespace fs = std::filesystem;

namespace
{

// The round-trip test loads this text and checks most of its values one by one. The single taken
// Crane at (10, 20) is the point from which that test measures how near a pick-up must be to count
// as the same one.
const char* const soundProgress = R"({"level": "MainLevel", "checkpoint": {"x": 1300, "y": -195}, "health": 4,
    "cranes": 7, "stars": 1, "falls": 2, "secondsPlayed": 61.5,
    "checkpointsTaken": [{"x": -315, "y": -40}, {"x": 1300, "y": -195}],
    "taken": [{"name": "Crane", "x": 10, "y": 20}]})";

// Ties a file name to its loader, so the table-driven tests can treat the three stores alike.
struct KeptFile
{
    // Also the key by which the wrongly-typed cases find their loader, so names in this table must
    // differ.
    const char* file;
    // The word a load report starts with, ahead of the quoted path.
    const char* what;
    /// Loads the file from the folder and says whether anything of it was taken.
    std::function<bool(const std::string& folder)> loadAndUse;
};

// The loaders work on shared state reached through static calls. A false answer therefore also
// needs Load to drop whatever an earlier case or test left there.
const KeptFile keptFiles[] = {
    {"Progress.json", "Progress",
     [](const std::string& folder)
     {
         Progress::Current().Load(folder);
         return Progress::Current().Exists();
     }},
    {"Records.json", "Records",
     [](const std::string& folder)
     {
         Records::Current().Load(folder);
         return Records::Current().Any();
     }},
    {"VideoSettings.json", "VideoSettings",
     [](const std::string& folder)
     {
         VideoSettings::Load(folder);
         // Compares with the values of an untouched setup: speed 100, damage on, and no kept music
         // volume. The 1.0f is the fallback handed in, so any other result must have come from the
         // file.
         return VideoSettings::GameSpeed() != 100 || VideoSettings::NoDamage() ||
                VideoSettings::Volume("music", 1.0f) != 1.0f;
     }},
};

struct Damage
{
    const char* name;
    // Null means the test builds the text itself.
    const char* text;
    // Must follow the quoted path and one space in the report. More words may come after it, since
    // the test only searches for it.
    const char* problem;
};

// Damage every kept file can suffer, whatever it holds.
const Damage anyFileDamage[] = {
    {"truncated", "{\"level\": \"Main", "does not parse"},
    {"not an object", "[1, 2, 3]", "is not a JSON object"},
    {"nested too deep", nullptr, "does not parse: arrays or objects are nested more than 1000 deep"},
    {"empty", "", "does not parse"},
};

// Runs each kind of damage against each file, twelve cases in all. A case passes only if nothing
// was taken, the report names file and problem, and the original text survives under the ".bad"
// name.
TEST(KeptFiles, ADamagedFileIsReportedSetAsideAndTheGameStartsAsIfItWereAbsent)
{
    for (const KeptFile& kept : keptFiles)
    {
        for (const Damage& damage : anyFileDamage)
        {
            SCOPED_TRACE(std::string(kept.file) + ", " + damage.name);
            TempFolder folder;
            // A null text becomes 100000 opening brackets, a hundred times the 1000 levels named
            // in the expected message.
            const std::string text = damage.text ? damage.text : std::string(100000, '[');
            const std::string path = folder.Write(kept.file, text);
            // The report goes to stdout, so capturing has to start before the load.
            testing::internal::CaptureStdout();
            // The loader gets the folder with its closing slash. Folder and file name together
            // must spell the same path that Write returned, because the report is searched for
            // that exact text.
            const bool used = kept.loadAndUse(folder.path + "/");
            // Capturing ends before the first expectation, as gtest prints its failures to stdout
            // too and they would otherwise be swallowed.
            const std::string printed = testing::internal::GetCapturedStdout();
            EXPECT_FALSE(used);
            EXPECT_NE(printed.find(std::string(kept.what) + ": \"" + path + "\" " + damage.problem),
                      std::string::npos)
                << printed;
            EXPECT_NE(printed.find("set aside as \"" + path + ".bad\""), std::string::npos) << printed;
            EXPECT_FALSE(fs::exists(path)) << "moved aside, so no later save writes over it";
            // The content must be unchanged, so a player's file can still be repaired by hand.
            EXPECT_EQ(ReadFile(path + ".bad"), text);
        }
    }
}

// Each text here parses as a JSON object but holds a member of the wrong type or range. In the
// Progress cases after the first, the other members are sound, so the expected message can only
// come from the one under test.
TEST(KeptFiles, WronglyTypedMembersSetTheWholeFileAside)
{
    const struct
    {
        const char* file;
        const char* text;
        const char* problem;
    } cases[] = {
        {"Progress.json", R"({"level": 5})", "has no \"level\" name"},
        {"Progress.json",
         R"({"level": "MainLevel", "checkpoint": {"x": 1e30, "y": 0}, "health": 5, "cranes": 0, "stars": 0,
            "falls": 0, "secondsPlayed": 0, "checkpointsTaken": [], "taken": []})",
         "has no \"checkpoint\" with a sane"},
        {"Progress.json",
         R"({"level": "MainLevel", "checkpoint": {"x": 0, "y": 0}, "health": 9, "cranes": 0, "stars": 0,
            "falls": 0, "secondsPlayed": 0, "checkpointsTaken": [], "taken": []})",
         "has a \"health\" that is not a whole number from 1 to 5"},
        {"Progress.json",
         R"({"level": "MainLevel", "checkpoint": {"x": 0, "y": 0}, "health": 5, "cranes": 1e30, "stars": 0,
            "falls": 0, "secondsPlayed": 0, "checkpointsTaken": [], "taken": []})",
         "has \"cranes\" that is not a whole number"},
        {"Progress.json",
         R"({"level": "MainLevel", "checkpoint": {"x": 0, "y": 0}, "health": 5, "cranes": 0, "stars": 0,
            "falls": 0, "secondsPlayed": "long", "checkpointsTaken": [], "taken": []})",
         "has a \"secondsPlayed\" that is not a time"},
        {"Progress.json",
         R"({"level": "MainLevel", "checkpoint": {"x": 0, "y": 0}, "health": 5, "cranes": 0, "stars": 0,
            "falls": 0, "secondsPlayed": 0, "checkpointsTaken": [], "taken": [{"x": 0, "y": 0}]})",
         "has a taken object without a \"name\""},
        {"Records.json", R"({"finished": -1, "seconds": 10, "cranes": 0, "stars": 0})",
         "has \"finished\", \"cranes\" or \"stars\" that is not a whole number of 0 or more"},
        {"VideoSettings.json", R"({"fullscreen": "yes"})", "has \"fullscreen\" that is not true or false"},
        {"VideoSettings.json", R"({"volumes": {"music": 1e30}})",
         "has a \"music\" volume that is not a number from 0 to 2"},
        {"VideoSettings.json", R"({"assist": {"speed": 75}})", "has an assist \"speed\" that is not 100, 80"},
        {"VideoSettings.json", R"({"assist": {"noDamage": 1}})",
         "has \"noDamage\" that is not true or false"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        const KeptFile* kept = nullptr;
        for (const KeptFile& k : keptFiles)
        {
            // Both names are C strings, so one side is turned into a std::string to compare text
            // rather than addresses. A miss keeps the earlier match.
            kept = std::string(k.file) == c.file ? &k : kept;
        }
        // Stops the test before the pointer is used if a case names a file that keptFiles lacks.
        ASSERT_NE(kept, nullptr);
        TempFolder folder;
        const std::string path = folder.Write(c.file, c.text);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(kept->loadAndUse(folder.path + "/"));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find(path + "\" " + c.problem), std::string::npos) << printed;
        EXPECT_TRUE(fs::exists(path + ".bad"));
    }
}

// A missing member is not damage: the file stays in place and the absent settings take their usual
// values.
TEST(KeptFiles, OlderSettingsWithTheWindowModeAloneStillLoad)
{
    TempFolder folder;
    folder.Write("VideoSettings.json", R"({"fullscreen": false})");
    testing::internal::CaptureStdout();
    VideoSettings::Load(folder.path + "/");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(VideoSettings::Fullscreen());
    EXPECT_EQ(VideoSettings::GameSpeed(), 100);
    EXPECT_FALSE(VideoSettings::NoDamage());
    // Asks with 0.5 rather than 1, which shows that the fallback is the caller's and not a fixed
    // default.
    EXPECT_EQ(VideoSettings::Volume("music", 0.5f), 0.5f) << "no kept volume: the caller's usual one";
    EXPECT_FALSE(fs::exists(folder / "VideoSettings.json.bad"));
}

TEST(KeptFiles, SettingsSavedAreTheSettingsLoaded)
{
    TempFolder folder;
    // Save takes no path, so this load from a folder without settings is what points it at the
    // temporary folder.
    VideoSettings::Load(folder.path + "/");
    // The volume, speed and damage values differ from what an absent file would give, so a lost
    // one shows after the reload.
    VideoSettings::SetVolume("music", 0.25f);
    VideoSettings::SetGameSpeed(60);
    VideoSettings::SetNoDamage(true);
    VideoSettings::SetFullscreen(false);
    // A false result means the save succeeded.
    ASSERT_FALSE(VideoSettings::Save());
    // Empties the settings in memory, so the values read after the next load can only come from
    // the disk.
    VideoSettings::File().root = Json::Value();
    VideoSettings::Load(folder.path + "/");
    EXPECT_EQ(VideoSettings::Volume("music", 1.0f), 0.25f);
    EXPECT_EQ(VideoSettings::GameSpeed(), 60);
    EXPECT_TRUE(VideoSettings::NoDamage());
    EXPECT_FALSE(VideoSettings::Fullscreen());
}

TEST(KeptFiles, AGameInProgressComesBackAsItWasSavedAndClearingItRemovesTheFile)
{
    TempFolder folder;
    const std::string path = folder.Write("Progress.json", soundProgress);
    Progress& progress = Progress::Current();
    progress.Load(folder.path + "/");
    ASSERT_TRUE(progress.Exists());
    EXPECT_EQ(progress.level, "MainLevel");
    EXPECT_EQ(progress.checkpoint, glm::vec2(1300.0f, -195.0f));
    EXPECT_EQ(progress.health, 4);
    EXPECT_EQ(progress.cranes, 7);
    EXPECT_EQ(progress.falls, 2);
    EXPECT_DOUBLE_EQ(progress.secondsPlayed, 61.5);
    EXPECT_EQ(progress.checkpointsTaken.size(), 2u);
    // Matching goes by name and nearness. The Crane was kept at (10, 20): 2 and 3 units off still
    // matches, 20 units off does not, and another name at the very same spot does not either.
    EXPECT_TRUE(progress.WasTaken("Crane", {12.0f, 17.0f})) << "a pick-up bobs a little";
    EXPECT_FALSE(progress.WasTaken("Crane", {30.0f, 20.0f}));
    EXPECT_FALSE(progress.WasTaken("Gold", {10.0f, 20.0f}));

    progress.Take("Spider", {-50.0f, 5.0f});
    progress.stars = 3;
    ASSERT_FALSE(progress.Save());
    // Reloading replaces the members in memory, so the 3 stars and the Spider must have been
    // written by Save.
    progress.Load(folder.path + "/");
    EXPECT_EQ(progress.stars, 3);
    EXPECT_TRUE(progress.WasTaken("Spider", {-50.0f, 5.0f}));

    progress.Clear();
    EXPECT_FALSE(progress.Exists());
    // Clear removes the file at once, without waiting for a save.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(progress.Save()) << "nothing to keep is no failure";
    EXPECT_FALSE(fs::exists(path));
}

// The games run in table order against the same records, so each row's flags depend on the rows
// above it.
TEST(KeptFiles, RecordsKeepTheShortestTimeAndTheMostCranesAndStars)
{
    TempFolder folder;
    Records& records = Records::Current();
    // No file exists yet, so the records start empty, and later writes go to this folder.
    records.Load(folder.path + "/");
    const struct
    {
        RunScore run;
        // Which records this run should beat. The third row's 250 s beats 300 s, while its 5
        // cranes fall short of the 12 set by the second row.
        bool time, cranes, stars;
    } games[] = {
        {{300.0, 10, 2}, true, true, true}, // the first finished game sets every record
        {{320.0, 12, 2}, false, true, false},
        {{250.0, 5, 1}, true, false, false},
        {{250.0, 12, 3}, false, false, true}, // equalling a record is not beating it
    };
    for (const auto& game : games)
    {
        SCOPED_TRACE(game.run.seconds);
        const NewBests beaten = records.Add(game.run);
        EXPECT_EQ(beaten.time, game.time);
        EXPECT_EQ(beaten.cranes, game.cranes);
        EXPECT_EQ(beaten.stars, game.stars);
    }
    // Save is not called here, so this reload passes only if Add wrote the file itself.
    records.Load(folder.path + "/");
    // Every finished run counts, whether or not it set a record.
    EXPECT_EQ(records.finished, 4);
    EXPECT_DOUBLE_EQ(records.best.seconds, 250.0);
    EXPECT_EQ(records.best.cranes, 12);
    EXPECT_EQ(records.best.stars, 3);
}

TEST(KeptFiles, ATimeOfManyDecimalsReadsBackTheSameAfterASave)
{
    // 16 significant digits cannot hold this time; kept to the millisecond it comes back exactly.
    TempFolder folder;
    folder.Write("Records.json",
                 R"({"finished": 3, "seconds": 306.7333333333333333333335, "cranes": 40, "stars": 122})");
    Records& records = Records::Current();
    records.Load(folder.path + "/");
    // A slower run with fewer cranes and stars beats nothing, but it raises the count from 3 to 4
    // and has the kept time written again.
    records.Add({754.5, 12, 30});
    const double kept = records.best.seconds;
    EXPECT_DOUBLE_EQ(kept, 306.733);
    records.Load(folder.path + "/");
    // Compares exactly, unlike the check above that allows a few rounding steps: the written time
    // must read back as the very same double.
    EXPECT_EQ(records.best.seconds, kept);
    EXPECT_EQ(records.finished, 4);
}

} // namespace

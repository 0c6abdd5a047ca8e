// The real program, headless, on content a player or designer could damage: each file gets a clear message
// and the game keeps running to the end of the run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>

#include <json/json.h>

#include "engine/JsonFile.h"
#include "support/GameFolder.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace
{

/// A private game folder whose assets link to the repository's, with game states of its own and a
/// private per-user folder.
class DamagedContent : public ::testing::Test
{
protected:
    // The per-user folder must exist before the program starts, since tests put a settings file
    // there and the program may write one.
    void SetUp() override { fs::create_directories(home / "Halcyra/Tindra"); }

    /// Runs `frames` frames of `state` and writes the world to "world.json" at exit.
    ProgramResult Run(const std::string& state, int frames)
    {
        // Removes the dump of the run before, so a run that dies early cannot be judged by an
        // older world. The fixed time step of a sixtieth of a second makes a frame count mean the
        // same game time on any machine.
        fs::remove(game / "world.json");
        return RunIn(game.path, HeadlessTindra(home.path) + "--state " + state + " --frames " +
                                    std::to_string(frames) + " --fixed-dt 0.0166667 --dump-world " +
                                    (game / "world.json"));
    }

    // Reads the dump of the latest Run. The file is parsed on each call, so a world that is needed
    // after another Run must be copied first.
    Json::Value World() const { return Vantri::JsonFile(game / "world.json").root; }

    std::string StatePath(const std::string& name) const { return game.StatePath(name); }

    GameFolder game;
    TempFolder home;
};

const char* const flatGround = R"({"GameObjects": [
    {"name": "Platform", "position": {"y": 0}, "scale": {"x": 2000, "y": 10}},
    {"name": "Fox", "position": {"y": 60}}
]})";

TEST_F(DamagedContent, AStateNestedOneHundredThousandDeepIsReportedAndTheGameRunsOn)
{
    // The brackets are never closed, but the depth limit of 1000 is reached long before the end of
    // the text, so the message speaks of nesting and not of a missing bracket.
    game.Write("Assets/GameStates/Deep.json", std::string(100000, '['));
    const ProgramResult run = Run("Deep", 30);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(
        run.output.find("\"./Assets/GameStates/Deep.json\" does not parse: arrays or objects are nested "
                        "more than 1000 deep"),
        std::string::npos)
        << run.output;
    // The run reached its last frame, with an empty world in place of the level.
    EXPECT_EQ(World()["Frames"].asInt(), 30) << run.output;
    EXPECT_EQ(World()["GameObjects"].size(), 0u);
}

TEST_F(DamagedContent, VideoSettingsNestedOneHundredThousandDeepAreSetAsideForTheDefaults)
{
    const std::string settings = home.Write("Halcyra/Tindra/VideoSettings.json", std::string(100000, '['));
    game.Write("Assets/GameStates/Flat.json", flatGround);
    // Both starts share one user folder. The first finds the damaged file, moves it aside and
    // reports it; the second must start quietly from what the first left behind.
    for (int start = 0; start < 2; ++start)
    {
        SCOPED_TRACE(start == 0 ? "first start" : "second start");
        const ProgramResult run = Run("Flat", 10);
        EXPECT_EQ(run.status, 0) << run.output;
        const bool reported =
            run.output.find("VideoSettings: \"" + settings +
                            "\" does not parse: arrays or objects are nested more than 1000 "
                            "deep; set aside as \"" +
                            settings + ".bad\", starting from the defaults") != std::string::npos;
        EXPECT_EQ(reported, start == 0) << run.output;
        EXPECT_EQ(World()["Frames"].asInt(), 10);
    }
    // The settings file is there again and parses, with full screen on as the default, while the
    // damaged text is kept unchanged under the ".bad" name.
    const Vantri::JsonFile kept(settings);
    EXPECT_TRUE(kept.ParseError().empty()) << kept.ParseError();
    EXPECT_TRUE(kept.root["fullscreen"].asBool());
    EXPECT_EQ(ReadFile(settings + ".bad"), std::string(100000, '['));
}

TEST_F(DamagedContent, NumbersThatAreNotFiniteAreReportedAndTheLevelPlaysAndSavesBack)
{
    // Two kinds of overflow are mixed here: 1e39 fits a double but is beyond the largest float,
    // about 3.4e38, while 1e400 is beyond even a double. Both have to be caught before they reach
    // the objects.
    game.Write("Assets/GameStates/Huge.json", R"({"GameObjects": [
        {"name": "Platform", "position": {"y": 0}, "scale": {"x": 2000, "y": 10}, "Collider": {"size": {"y": 1e39}}},
        {"name": "Fox", "position": {"x": -1e400, "y": 60}, "rotation": 1e39, "scale": {"x": 1e39}},
        {"name": "Box", "position": {"x": 40, "y": -1e400}, "Collider": {"size": {"x": -1e400}}}
    ]})");
    // 120 frames are two seconds of game time, enough for the fox to fall from 60 to its rest on
    // the platform.
    const ProgramResult run = Run("Huge", 120);
    EXPECT_EQ(run.status, 0) << run.output;
    // Each bad key is named on its own, by entry and path, and only that key is skipped: the fox
    // loses its x but keeps its y of 60.
    for (const char* key :
         {"entry 0: \"Collider.size.y\"", "entry 1: \"position.x\"", "entry 1: \"rotation\"",
          "entry 1: \"scale.x\"", "entry 2: \"position.y\"", "entry 2: \"Collider.size.x\""})
    {
        EXPECT_NE(run.output.find("\"./Assets/GameStates/Huge.json\" " + std::string(key) +
                                  " is not a finite number; skipped"),
                  std::string::npos)
            << key << "\n"
            << run.output;
    }
    // The fox lands on the platform: nothing that is not finite reached the physics.
    const Json::Value played = World();
    ASSERT_EQ(played["GameObjects"].size(), 3u) << run.output;
    const Json::Value& fox = played["GameObjects"][1];
    EXPECT_EQ(fox["name"].asString(), "Fox");
    // The skipped x falls back to 0, and the y shows the fox resting on the platform.
    EXPECT_NEAR(fox["position"].get("x", 0.0).asDouble(), 0.0, 0.01);
    EXPECT_NEAR(fox["position"].get("y", 0.0).asDouble(), 15.0, 0.5);

    // Saved after one frame and loaded again, the level holds the same objects.
    ASSERT_EQ(Run("Huge", 1).status, 0);
    // Keeps the first world in memory, because the next Run deletes and rewrites the dump.
    const Json::Value saved = World();
    // The dump has the form of a level, so it can be stored as a state and loaded back.
    game.Write("Assets/GameStates/Saved.json", Vantri::JsonFile(game / "world.json").ToText());
    const ProgramResult again = Run("Saved", 1);
    EXPECT_EQ(again.status, 0) << again.output;
    // Complaints about a level start with this name, so its absence means the saved values were
    // all accepted.
    EXPECT_EQ(again.output.find("GameStateManager"), std::string::npos) << again.output;
    const Json::Value reloaded = World();
    ASSERT_EQ(reloaded["GameObjects"].size(), saved["GameObjects"].size());
    for (Json::ArrayIndex i = 0; i < saved["GameObjects"].size(); ++i)
    {
        // These are copies, because the comparison removes members from them.
        Json::Value before = saved["GameObjects"][i];
        Json::Value after = reloaded["GameObjects"][i];
        // One more frame of motion: positions move a little, everything else is the same.
        for (const char* axis : {"x", "y"})
        {
            EXPECT_NEAR(before["position"].get(axis, 0.0).asDouble(),
                        after["position"].get(axis, 0.0).asDouble(), 0.5)
                << i;
        }
        for (Json::Value* entry : {&before, &after})
        {
            // Position was compared with a tolerance above, and velocity also changes in the extra
            // frame. What remains must match exactly.
            entry->removeMember("position");
            entry->removeMember("velocity");
        }
        EXPECT_EQ(before, after) << i;
    }
}

TEST_F(DamagedContent, ValuesOutOfRangeOrOfTheWrongTypeAreReportedByFileEntryAndKeyAndTheDefaultsPlay)
{
    // One entry a case, after the floor (entry 0): what it holds, and what is said of it after
    // "GameStateManager: "<file>" entry N: ".
    const struct
    {
        // Rows with an x of 5000 stand beyond the floor, which is 2000 wide, and so away from the
        // fox and the camera box it stands in. A new row should keep clear of them too, since the
        // camera and the crane count are checked at the end.
        const char* entry;
        const char* message; // empty: nothing is said
    } table[] = {
        {R"({"name": "Fox", "position": {"y": 15}, "variables": {"cranes": 1e30}})",
         R"("variables.cranes" is not a whole number from 0 to 1e+06 (it is 1e+30); skipped)"},
        {R"({"name": "CameraBox", "scale": {"x": 400, "y": 400}, "variables": {"zoom": 1e37}})",
         R"("variables.zoom" is not a number from 0.05 to 20 (it is 1e+37); skipped)"},
        {R"({"name": "CameraBox", "position": {"x": 5000}, "variables": {"zoom": -1}})",
         R"("variables.zoom" is not a number from 0.05 to 20 (it is -1); skipped)"},
        {R"({"name": "CameraBox", "position": {"x": 5000}, "variables": {"zoom": 0}})",
         R"("variables.zoom" is not a number from 0.05 to 20 (it is 0); skipped)"},
        {R"({"name": "CameraBox", "position": {"x": 5000}, "variables": {"offsetx": 1e30}})",
         R"("variables.offsetx" is not a number from -100000 to 100000 (it is 1e+30); skipped)"},
        {R"({"name": "CameraBox", "position": {"x": 5000}, "variables": {"zoom": "2"}})",
         R"("variables.zoom" is not a number; skipped)"},
        {R"({"name": "AmbienceZone", "variables": {"track": 1e30}})",
         R"("variables.track" is not a whole number from 0 to 10 (it is 1e+30); skipped)"},
        {R"({"name": "AmbienceZone", "variables": {"track": -1}})",
         R"("variables.track" is not a whole number from 0 to 10 (it is -1); skipped)"},
        {R"({"name": "AmbienceZone", "variables": {"track": 11}})",
         R"("variables.track" is not a whole number from 0 to 10 (it is 11); skipped)"},
        {R"({"name": "AmbienceZone", "variables": {"track": "1"}})",
         R"("variables.track" is not a number; skipped)"},
        {R"({"name": "Slider", "position": {"x": 5000}, "variables": {"max value": 1e30}})",
         R"("variables.max value" is not a number from 0.1 to 10 (it is 1e+30); skipped)"},
        {R"({"name": "StateChangeTime", "position": {"x": 5000}, "variables": {"timechange": "3"}})",
         R"("variables.timechange" is not a number; skipped)"},
        {R"({"name": "StateChangeTime", "position": {"x": 5000}, "variables": {"statechange": 5}})",
         R"("variables.statechange" is not a string; skipped)"},
        {R"({"name": "RadialLight", "position": {"x": 5000}, "variables": {"deltaangle": "wide"}})",
         R"("variables.deltaangle" is not a number; skipped)"},
        {R"({"name": "Checkpoint", "position": {"x": 5000}, "variables": {"change state": 5}})",
         R"("variables.change state" is not a string; skipped)"},
        {R"({"name": "Boss", "position": {"x": 5000}, "variables": {"next state": 5}})",
         R"("variables.next state" is not a string; skipped)"},
        {R"({"name": "Button", "position": {"x": 5000}, "variables": {"changeGamestate": 5}})",
         R"("variables.changeGamestate" is not a string; skipped)"},
        {R"({"name": "Button", "position": {"x": 5000}, "scale": {"x": -1}})",
         R"("scale.x" is not a number from 0.001 to 100000 (it is -1); skipped)"},
        {R"({"name": "Spider", "position": {"x": 5000}, "scale": {"x": 0}})",
         R"("scale.x" is not a number from 0.001 to 100000 or -0.001 to -100000 (it is 0); skipped)"},
        {R"({"name": "Spider", "position": {"x": 5000}, "scale": {"y": 1e30}})",
         R"("scale.y" is not a number from 0.001 to 100000 or -0.001 to -100000 (it is 1e+30); skipped)"},
        {R"({"name": "Box", "position": {"x": 1e30}})",
         R"("position.x" is not a number from -1e+06 to 1e+06 (it is 1e+30); skipped)"},
        {R"({"name": "Gold", "position": {"x": 5000}, "Collider": {"size": {"x": 1e30}}})",
         R"("Collider.size.x" is not a number from 0 to 100000 (it is 1e+30); skipped)"},
        // Within range, and a mirrored spider: nothing to say.
        {R"({"name": "Spider", "position": {"x": 5000}, "scale": {"x": -8}, "rotation": 3000})", ""},
        {R"({"name": "AmbienceZone", "variables": {"track": 10}})", ""},
    };
    // The floor takes entry 0, so table row i becomes entry i + 1 in the messages and in the
    // dumped world.
    std::string level = R"({"GameObjects": [{"name": "Platform", "scale": {"x": 2000, "y": 10}})";
    for (const auto& row : table)
    {
        level += std::string(",\n") + row.entry;
    }
    game.Write("Assets/GameStates/Ranges.json", level + "]}");
    const ProgramResult run = Run("Ranges", 60);
    EXPECT_EQ(run.status, 0) << run.output;
    std::size_t said = 0;
    for (std::size_t i = 0; i < std::size(table); ++i)
    {
        // The colon and space after the number keep "entry 1" from also matching "entry 10" and
        // the entries after it.
        const std::string start =
            "GameStateManager: \"./Assets/GameStates/Ranges.json\" entry " + std::to_string(i + 1) + ": ";
        const bool reported = run.output.find(start) != std::string::npos;
        EXPECT_EQ(reported, *table[i].message != '\0') << table[i].entry << "\n" << run.output;
        if (*table[i].message)
        {
            ++said;
            // The line break is part of the search, so the message must end exactly where the
            // table says.
            EXPECT_NE(run.output.find(start + table[i].message + "\n"), std::string::npos)
                << table[i].entry << "\n"
                << run.output;
        }
    }
    std::size_t lines = 0;
    // Counts each complaint in the output. Together with the checks above this rules out a second
    // line for one entry, or a line about the floor.
    for (std::size_t at = run.output.find("GameStateManager:"); at != std::string::npos;
         at = run.output.find("GameStateManager:", at + 1))
    {
        ++lines;
    }
    EXPECT_EQ(lines, said) << "one line a case\n" << run.output;

    // The defaults played: the fox stood in a camera box of the usual zoom, and counts from none.
    const Json::Value world = World();
    // A skipped value must not cost the object: each row and the floor are still in the world.
    ASSERT_EQ(world["GameObjects"].size(), std::size(table) + 1) << run.output;
    EXPECT_EQ(world["CraneCount"].asInt(), 0);
    // With the zoom of 1e37 skipped, the view keeps the size that belongs to a zoom of 1.
    EXPECT_NEAR(world["Camera"]["width"].asDouble(), 256.0, 0.5);
    EXPECT_NEAR(world["Camera"]["height"].asDouble(), 144.0, 0.5);
    const Json::Value& objects = world["GameObjects"];
    // The indexes are table rows plus one: 2 is the first camera box (zoom 1e37), 7 the first
    // ambience zone (track 1e30), 11 the slider and 15 the checkpoint. Inserting a row before any
    // of them shifts these numbers.
    EXPECT_EQ(objects[2]["variables"]["zoom"].asDouble(), 1.0);
    EXPECT_EQ(objects[7]["variables"]["track"].asDouble(), 0.0);
    EXPECT_EQ(objects[11]["variables"]["max value"].asDouble(), 10.0);
    EXPECT_EQ(objects[15]["variables"]["change state"].asString(), "");
}

} // namespace

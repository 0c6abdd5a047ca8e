// The real game on small levels kept with these tests: pick-ups, checkpoints, death zones, the win item, the
// timed state change and camera boxes, driven by input scripts and read back from the world dump.
#include <gtest/gtest.h>

#include <filesystem>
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

/// A private game folder whose assets link to the repository's, with the levels of tests/player/levels.
class ItemRun : public ::testing::Test
{
protected:
    void SetUp() override { game.CopyStatesFrom("tests/player/levels"); }

    /// Plays `frames` frames of `level` with `script` at a fixed 1/60 s and returns the dumped world.
    Json::Value Play(const std::string& level, int frames, const std::string& script)
    {
        const std::string scriptPath = game.Write("input.txt", script);
        const std::string dump = game / "world.json";
        fs::remove(dump);
        const ProgramResult run =
            RunIn(game.path, WindowedTindra(game.path) + "--state " + level + " --frames " +
                                 std::to_string(frames) + " --fixed-dt 0.0166667 --input " + scriptPath +
                                 " --dump-world " + dump);
        EXPECT_EQ(run.status, 0) << run.output;
        const Vantri::JsonFile world(dump);
        EXPECT_TRUE(world.root.isObject()) << run.output;
        EXPECT_EQ(world.root["Frames"].asInt(), frames);
        return world.root;
    }

    /// How many dumped objects are named `name`.
    static int Count(const Json::Value& world, const std::string& name)
    {
        int count = 0;
        for (const Json::Value& object : world["GameObjects"])
        {
            count += object["name"].asString() == name ? 1 : 0;
        }
        return count;
    }
    /// The first dumped object named `name`.
    static Json::Value Find(const Json::Value& world, const std::string& name)
    {
        for (const Json::Value& object : world["GameObjects"])
        {
            if (object["name"].asString() == name)
            {
                return object;
            }
        }
        ADD_FAILURE() << "no " << name << " in the dump";
        return Json::Value();
    }
    static float X(const Json::Value& object) { return object["position"].get("x", 0.0).asFloat(); }
    static float Y(const Json::Value& object) { return object["position"].get("y", 0.0).asFloat(); }

    GameFolder game;
    const float restY = 15.0f; // a 20-unit fox on the top of a platform at y = 5
};

TEST_F(ItemRun, TheFoxWalksThroughCranesStarsAndAHeartAndCountsThem)
{
    const Json::Value world = Play("Pickups", 240, "10 key down d\n190 key up d\n");
    EXPECT_EQ(world["CurrentState"].asString(), "Pickups");
    for (const char* pickup : {"Crane", "Gold", "Heart"})
    {
        EXPECT_EQ(Count(world, pickup), 0) << pickup << " left behind";
    }
    const Json::Value fox = Find(world, "Fox");
    EXPECT_EQ(fox["variables"]["cranes"].asInt(), 3);
    EXPECT_EQ(fox["variables"]["stars"].asInt(), 2);
    EXPECT_EQ(world["CraneCount"].asInt(), 3);
    EXPECT_EQ(world["StarCount"].asInt(), 2);
    EXPECT_GT(X(fox), 150.0f);

    // Standing still, nothing is picked up.
    const Json::Value idle = Play("Pickups", 60, "");
    EXPECT_EQ(Count(idle, "Crane"), 3);
    EXPECT_EQ(Count(idle, "Gold"), 2);
    EXPECT_EQ(Find(idle, "Fox")["variables"]["cranes"].asInt(), 0);
}

TEST_F(ItemRun, AFallAfterACheckpointBringsTheFoxBackToTheCheckpoint)
{
    // Run past the checkpoint and off the ledge; the fall below the world takes about seven seconds.
    const Json::Value world = Play("CheckpointLedge", 700, "10 key down d\n130 key up d\n");
    const Json::Value fox = Find(world, "Fox");
    EXPECT_NEAR(X(fox), 60.0f, 0.01f);
    EXPECT_NEAR(Y(fox), restY, 0.5f);
    EXPECT_EQ(world["PlayerHealth"].asInt(), 5);
}

TEST_F(ItemRun, ADeathZoneRespawnsTheFoxAtTheLastCheckpointWithFullHealth)
{
    // Past the checkpoint, a heart (a sixth health until a health display clamps it), then down into the
    // death zone at the bottom of the pit, far above where a fall out of the world would end.
    const Json::Value world = Play("DeathPit", 300, "10 key down d\n130 key up d\n");
    const Json::Value fox = Find(world, "Fox");
    EXPECT_EQ(Count(world, "Heart"), 0);
    EXPECT_NEAR(X(fox), 40.0f, 0.01f);
    EXPECT_NEAR(Y(fox), restY, 0.5f);
    EXPECT_EQ(world["PlayerHealth"].asInt(), 5);

    // Before the pit the heart had raised the health above 5: the respawn is what brought it back.
    const Json::Value before = Play("DeathPit", 150, "10 key down d\n130 key up d\n");
    EXPECT_EQ(before["PlayerHealth"].asInt(), 6);
    EXPECT_LT(Y(Find(before, "Fox")), 0.0f); // falling into the pit
}

TEST_F(ItemRun, TheWinItemAndTheTimedChangeSwitchToTheWinScreen)
{
    const struct
    {
        const char* level;
        const char* script;
        int frames;
        const char* stateAfter;
    } table[] = {
        {"WinFlag", "10 key down d\n", 120, "Scene5"},
        {"WinFlag", "", 120, "WinFlag"},                       // not touched: no win
        {"TimedChange", "", 70, "Scene5"},                     // one second of play
        {"TimedChange", "", 50, "TimedChange"},                // not yet
        {"TimedChange", "1 key down `\n", 120, "TimedChange"}, // the editor holds the countdown
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(std::string(row.level) + " for " + std::to_string(row.frames) + " frames");
        const Json::Value world = Play(row.level, row.frames, row.script);
        EXPECT_EQ(world["CurrentState"].asString(), row.stateAfter);
        if (std::string(row.stateAfter) == "Scene5")
        {
            EXPECT_EQ(world["GameObjects"].size(), 1u);
            EXPECT_EQ(Count(world, "Blank"), 1);
        }
    }
}

TEST_F(ItemRun, ACameraBoxZoomsTheCameraOntoItsTarget)
{
    // The box (zoom 0.5, 10 above its centre) spans x 60..180; the fox walks in and stays.
    const Json::Value inside = Play("CameraZoom", 300, "10 key down d\n70 key up d\n");
    const Json::Value& camera = inside["Camera"];
    EXPECT_NEAR(camera["width"].asFloat(), 128.0f, 2.0f);
    EXPECT_NEAR(camera["height"].asFloat(), 72.0f, 1.0f);
    EXPECT_NEAR(camera["x"].asFloat(), 120.0f, 2.0f);
    EXPECT_NEAR(camera["y"].asFloat(), 50.0f, 2.0f);

    const Json::Value outside = Play("CameraZoom", 300, "");
    EXPECT_FLOAT_EQ(outside["Camera"]["width"].asFloat(), 256.0f);
    EXPECT_FLOAT_EQ(outside["Camera"]["height"].asFloat(), 144.0f);
}

} // namespace

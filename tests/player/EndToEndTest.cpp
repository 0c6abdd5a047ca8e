#include <gtest/gtest.h>

#include <filesystem>
#include <json/json.h>

#include "engine/JsonFile.h"
#include "support/GameFolder.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace
{

/// Runs the real game on a level kept with these tests, from a private game folder whose assets link to
/// the repository's, with a fixed time step, an input script and a world dump at exit.
class Playthrough : public ::testing::Test
{
protected:
    void SetUp() override { game.CopyStatesFrom("tests/player/levels"); }

    /// Plays `frames` frames of `level` with `script` and returns the dumped world.
    Json::Value Play(const std::string& level, int frames, const std::string& script)
    {
        const std::string scriptPath = game.Write("input.txt", script);
        const std::string dump = game / "world.json";
        fs::remove(dump);
        const ProgramResult run = RunIn(
            game.path, "HOME='" + game.path + "' XDG_DATA_HOME='" + game.path + "' SDL_AUDIODRIVER=dummy " +
                           Tindra() + " --state " + level + " --frames " + std::to_string(frames) +
                           " --fixed-dt 0.0166667 --input " + scriptPath + " --dump-world " + dump);
        EXPECT_EQ(run.status, 0) << run.output;
        const Vantri::JsonFile world(dump);
        EXPECT_TRUE(world.root.isObject()) << run.output;
        EXPECT_EQ(world.root["Frames"].asInt(), frames);
        EXPECT_EQ(world.root["CurrentState"].asString(), level);
        return world.root;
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
    static float X(const Json::Value& object) { return object["position"].get("x", 0.0).asFloat(); }
    static float Y(const Json::Value& object) { return object["position"].get("y", 0.0).asFloat(); }

    GameFolder game;
    const float restY = 15.0f; // a 20-unit fox on the top of a platform at y = 5
};

TEST_F(Playthrough, TheFoxFallsAndComesToRestOnAPlatform)
{
    const Json::Value fox = Find(Play("FlatGround", 120, ""), "Fox");
    EXPECT_NEAR(Y(fox), restY, 0.5f);
    EXPECT_NEAR(X(fox), 0.0f, 0.01f);
    EXPECT_EQ(fox["velocity"]["y"].asFloat(), 0.0f);
}

TEST_F(Playthrough, HoldingDForOneSecondRunsAbout70UnitsRight)
{
    const Json::Value world = Play("FlatGround", 200, "60 key down d\n120 key up d\n");
    const Json::Value fox = Find(world, "Fox");
    // 60 ticks at 70 units per second, plus the slide as ground friction stops it.
    EXPECT_GT(X(fox), 68.0f);
    EXPECT_LT(X(fox), 80.0f);
    EXPECT_NEAR(Y(fox), restY, 0.5f);
}

TEST_F(Playthrough, WJumpsToAbout37Units)
{
    // Pressed at frame 60; the velocity is set as that frame ends, and the top comes 120/193 s later.
    const int peakFrame = 60 + 1 + static_cast<int>(120.0 / 193.0 * 60.0);
    const Json::Value fox = Find(Play("FlatGround", peakFrame, "60 key down w\n62 key up w\n"), "Fox");
    EXPECT_NEAR(Y(fox) - restY, 120.0f * 120.0f / (2.0f * 193.0f), 2.5f);
}

TEST_F(Playthrough, TheRightArrowTurnsTheFoxIntoTheBear)
{
    const Vantri::JsonFile graph(std::string(TINDRA_SOURCE_DIR) + "/Assets/Transformations.json");
    const Json::Value& bear = graph.root["DEFAULTNODE"]["RIGHT"]["TRANSFORM"];
    ASSERT_EQ(bear["TRANSFORMATION"].asInt(), 2);
    const Json::Value fox = Find(Play("FlatGround", 150, "60 key down Right\n61 key up Right\n"), "Fox");
    EXPECT_EQ(fox["model"].asString(), bear["MODEL"].asString());
    EXPECT_FLOAT_EQ(fox["scale"].get("x", 1.0).asFloat(), bear["SCALEX"].asFloat());
    EXPECT_FLOAT_EQ(fox["scale"].get("y", 1.0).asFloat(), bear["SCALEY"].asFloat());
    EXPECT_FLOAT_EQ(fox["Collider"]["size"].get("x", 1.0).asFloat(), bear["COLLIDERWIDTH"].asFloat());
    EXPECT_FLOAT_EQ(fox["Collider"]["size"].get("y", 1.0).asFloat(), bear["COLLIDERHEIGHT"].asFloat());

    // The bear's run speed comes from the file as well.
    const Json::Value walked = Find(
        Play("FlatGround", 250, "60 key down Right\n61 key up Right\n150 key down d\n210 key up d\n"), "Fox");
    EXPECT_NEAR(X(walked), bear["MAXSPEED"].asFloat(), 0.25f * bear["MAXSPEED"].asFloat());
}

TEST_F(Playthrough, TheBunnyJumpsAgainInTheAirAndDashes)
{
    const std::string toBunny = "30 key down Left\n31 key up Left\n";
    // Single and double jump, both seen at the same frame: the second press near the first jump's top.
    const Json::Value single = Find(Play("FlatGround", 150, toBunny + "80 key down w\n81 key up w\n"), "Fox");
    const Json::Value twice =
        Find(Play("FlatGround", 150, toBunny + "80 key down w\n81 key up w\n110 key down w\n111 key up w\n"),
             "Fox");
    EXPECT_GT(Y(twice), Y(single) + 20.0f);

    const std::string run = toBunny + "80 key down d\n";
    const Json::Value walked = Find(Play("FlatGround", 110, run), "Fox");
    const Json::Value dashed = Find(Play("FlatGround", 110, run + "90 key down Space\n"), "Fox");
    EXPECT_GT(X(dashed), X(walked) + 5.0f);
}

TEST_F(Playthrough, AFallBelowTheWorldRespawnsAtTheStartWithFullHealth)
{
    // Walk off a short ledge, fall past -5000, come back to the start and stand there.
    const std::string walkOff = "10 key down d\n100 key up d\n";
    const Json::Value world = Play("ShortLedge", 700, walkOff);
    const Json::Value fox = Find(world, "Fox");
    EXPECT_NEAR(X(fox), 0.0f, 0.01f);
    EXPECT_NEAR(Y(fox), restY, 0.5f);
    EXPECT_EQ(world["PlayerHealth"].asInt(), 5);

    // The same walk with a flying spider in the way down: it costs a heart in the fall, and the respawn
    // brings the health back to full.
    const Json::Value hurt = Play("HurtInTheFall", 150, walkOff);
    EXPECT_EQ(hurt["PlayerHealth"].asInt(), 4) << "the spider must hit the falling fox";
    EXPECT_LT(Y(Find(hurt, "Fox")), 0.0f) << "still falling";
    const Json::Value back = Play("HurtInTheFall", 700, walkOff);
    const Json::Value respawned = Find(back, "Fox");
    EXPECT_NEAR(X(respawned), 0.0f, 0.01f);
    EXPECT_NEAR(Y(respawned), restY, 0.5f);
    EXPECT_EQ(back["PlayerHealth"].asInt(), 5);
}

TEST_F(Playthrough, APushedBoxMovesAndStops)
{
    const Json::Value world = Play("BoxToPush", 220, "10 key down d\n100 key up d\n");
    const Json::Value box = Find(world, "Box");
    EXPECT_GT(X(box), 60.0f);
    EXPECT_EQ(box["velocity"].get("x", 0.0).asFloat(), 0.0f);
    EXPECT_LT(X(Find(world, "Fox")), X(box));
}

TEST_F(Playthrough, TheFoxShootsASpiderThatTumblesAwayAndCountsACrane)
{
    const std::string shot = "30 key down Space\n31 key up Space\n";
    const Json::Value hit = Play("SpiderAhead", 60, shot);
    const Json::Value spider = Find(hit, "Spider");
    EXPECT_NE(spider["rotation"].asFloat(), 0.0f) << "tumbling";
    EXPECT_GT(Y(spider), 8.0f) << "knocked up into the air";
    EXPECT_EQ(hit["CraneCount"].asInt(), 0) << "not gone yet";
    EXPECT_EQ(Count(hit, "Fireball"), 0);

    const Json::Value gone = Play("SpiderAhead", 400, shot); // the tumble lasts five seconds
    EXPECT_EQ(Count(gone, "Spider"), 0);
    EXPECT_EQ(gone["CraneCount"].asInt(), 1);
    EXPECT_EQ(gone["PlayerHealth"].asInt(), 5);

    // Unshot, the spider patrols on and nobody counts anything.
    const Json::Value quiet = Play("SpiderAhead", 400, "");
    EXPECT_EQ(Count(quiet, "Spider"), 1);
    EXPECT_EQ(quiet["CraneCount"].asInt(), 0);
}

TEST_F(Playthrough, TheBunnyDashesThroughItsWallThatStopsItOtherwise)
{
    const std::string run = "10 key down Left\n11 key up Left\n30 key down d\n";
    const Json::Value blocked = Play("BunnyGate", 120, run);
    EXPECT_EQ(Count(blocked, "BunnyBreakable"), 1);
    EXPECT_NEAR(X(Find(blocked, "Fox")), 60.0f - 2.5f - 6.0f, 0.5f); // the bunny against the wall

    const Json::Value through = Play("BunnyGate", 120, run + "40 key down Space\n50 key up Space\n");
    EXPECT_EQ(Count(through, "BunnyBreakable"), 0);
    EXPECT_GT(X(Find(through, "Fox")), 100.0f);
}

TEST_F(Playthrough, AFireballFailsOnTheBearsWallAndThePunchBreaksIt)
{
    // 11 frames after the shot a fireball left alone would be flying beyond the wall; this one is gone.
    const Json::Value shot = Play("BearGate", 32, "20 key down Space\n21 key up Space\n");
    EXPECT_EQ(Count(shot, "BearBreakable"), 1);
    EXPECT_EQ(Count(shot, "Fireball"), 0);

    const std::string walk = "10 key down Right\n11 key up Right\n20 key down d\n";
    const Json::Value leaning = Play("BearGate", 120, walk);
    EXPECT_EQ(Count(leaning, "BearBreakable"), 1) << "the bear's body alone breaks nothing";
    const Json::Value punched = Play("BearGate", 120, walk + "80 key down Space\n");
    EXPECT_EQ(Count(punched, "BearBreakable"), 0);
    EXPECT_GT(X(Find(punched, "Fox")), 60.0f);
    EXPECT_EQ(Count(punched, "CloseAttack"), 1) << "the punch stays while Space is held";
}

TEST_F(Playthrough, TheFoxCannotClimbAWallItCannotJumpOver)
{
    // Running into a 45-unit wall (the fox jumps 37) and pressing W again and again all the way up.
    std::string script = "10 key down d\n";
    for (int frame = 40; frame <= 300; frame += 20)
    {
        script += std::to_string(frame) + " key down w\n" + std::to_string(frame + 1) + " key up w\n";
    }
    const Json::Value fox = Find(Play("TallWall", 360, script), "Fox");
    EXPECT_NEAR(X(fox), 40.0f - 10.0f, 0.5f); // still at the wall's foot
    EXPECT_NEAR(Y(fox), restY, 0.5f);
}

TEST_F(Playthrough, AJumpThroughACloudFromBelowLandsOnTopOfIt)
{
    // The cloud's top is 25 above the ground, under the fox's 37-unit jump; the fox starts right below it.
    const Json::Value world = Play("CloudAbove", 95, "30 key down w\n31 key up w\n");
    const Json::Value fox = Find(world, "Fox");
    EXPECT_NEAR(Y(fox), 30.0f + 10.0f, 0.5f);
    EXPECT_EQ(fox["velocity"]["y"].asFloat(), 0.0f);
}

} // namespace

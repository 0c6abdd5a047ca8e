// The committed run of the main level, replayed on the real game: it proves the level can be played through
// with the forms the player has, section by section, and catches a change to the level or to a form that
// breaks the route.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "engine/JsonFile.h"
#include "support/GameFolder.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace
{

/// The main level's checkpoints in the order of the route; the cheats window teleports to the same places.
const std::vector<std::pair<float, float>> routeCheckpoints = {
    {-315.0f, -40.0f},  {1300.0f, -195.0f}, {2070.0f, 335.0f},   {3090.0f, -300.0f},
    {4990.0f, -525.0f}, {6530.0f, -800.0f}, {5050.0f, -1270.0f}, {6380.0f, -1300.0f}};

/// Replays the committed run `file` (under tests/player/playthrough) for `frames` frames, from `state` or,
/// when it is empty, from the splash; returns the world at the end.
Json::Value Replay(const std::string& file, const std::string& state, int frames)
{
    GameFolder game;
    game.CopyStatesFrom("Assets/GameStates");
    const std::string script = std::string(TINDRA_SOURCE_DIR) + "/tests/player/playthrough/" + file;
    const std::string dump = game / "world.json";
    const std::string from = state.empty() ? "" : "--state " + state + " ";
    const ProgramResult run =
        RunIn(game.path, WindowedTindra(game.path) + from + "--frames " + std::to_string(frames) +
                             " --fixed-dt 0.0166667 --input " + script + " --dump-world " + dump);
    EXPECT_EQ(run.status, 0) << run.output;
    const Vantri::JsonFile world(dump);
    EXPECT_TRUE(world.root.isObject()) << run.output;
    return world.root;
}

/// The end of a whole game: the last scene, every checkpoint in route order, every crane and star.
void ExpectTheWholeRoute(const Json::Value& world)
{
    // The queen is beaten: her fall opens the last scene, without cheats.
    EXPECT_EQ(world["CurrentState"].asString(), "Scene5");

    // Every checkpoint, each once and in the order of the route: no section was skipped or failed.
    const Json::Value& taken = world["CheckpointsTaken"];
    ASSERT_EQ(taken.size(), routeCheckpoints.size()) << taken.toStyledString();
    for (Json::ArrayIndex i = 0; i < taken.size(); ++i)
    {
        EXPECT_FLOAT_EQ(taken[i]["x"].asFloat(), routeCheckpoints[i].first) << "checkpoint " << i + 1;
        EXPECT_FLOAT_EQ(taken[i]["y"].asFloat(), routeCheckpoints[i].second) << "checkpoint " << i + 1;
    }
    // Picked up on the way, plus a crane for every enemy gone (those left when the level closes too).
    EXPECT_EQ(world["CraneCount"].asInt(), 32);
    EXPECT_EQ(world["StarCount"].asInt(), 6);
}

TEST(MainLevelPlaythrough, TheCommittedRunTakesEveryCheckpointInRouteOrderAndEndsTheGame)
{
    ExpectTheWholeRoute(Replay("MainLevel.txt", "MainLevel", 10400));
}

TEST(MainLevelPlaythrough, TheLevelPlaysTheSameHoweverLongTheMenuBeforeItTook)
{
    // Past the meadow's first spider, knocked out by a fireball: its tumble is drawn at random, and the
    // menu's buttons drew sounds from the same numbers before the level began.
    const Json::Value direct = Replay("MainLevel.txt", "MainLevel", 700);
    const Json::Value fromTheSplash = Replay("FromTheSplash.txt", "", 740);
    EXPECT_EQ(fromTheSplash["CurrentState"].asString(), "MainLevel");
    EXPECT_EQ(fromTheSplash["GameObjects"], direct["GameObjects"]);
    EXPECT_EQ(fromTheSplash["CraneCount"], direct["CraneCount"]);
}

TEST(MainLevelPlaythrough, TheRunFromTheSplashWithTheKeyboardAloneEndsTheGameTheSameWay)
{
    // The menu takes 40 frames before the level's first; the level then plays as in the run above, which
    // holds only if the time spent in menus (and the sounds their buttons drew) changes nothing in it.
    const std::string script =
        TestSupport::ReadFile(std::string(TINDRA_SOURCE_DIR) + "/tests/player/playthrough/FromTheSplash.txt");
    ASSERT_EQ(script.find("mouse"), std::string::npos) << "the keyboard alone";
    ASSERT_EQ(script.find("pad "), std::string::npos);
    ExpectTheWholeRoute(Replay("FromTheSplash.txt", "", 10440));
}

} // namespace

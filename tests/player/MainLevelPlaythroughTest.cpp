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

using namespace TestSupport;
namespace fs = std::filesystem;

namespace
{

/// The main level's checkpoints in the order of the route; the cheats window teleports to the same places.
const std::vector<std::pair<float, float>> routeCheckpoints = {
    {-315.0f, -40.0f},  {1300.0f, -195.0f}, {2070.0f, 335.0f},   {3090.0f, -300.0f},
    {4990.0f, -525.0f}, {6530.0f, -800.0f}, {5050.0f, -1270.0f}, {6380.0f, -1300.0f}};

TEST(MainLevelPlaythrough, TheCommittedRunTakesEveryCheckpointInRouteOrderAndEndsTheGame)
{
    GameFolder game;
    game.CopyStatesFrom("Assets/GameStates");
    const std::string script = std::string(TINDRA_SOURCE_DIR) + "/tests/player/playthrough/MainLevel.txt";
    const std::string dump = game / "world.json";
    const int frames = 10400;
    const ProgramResult run =
        RunIn(game.path, WindowedTindra(game.path) + "--state MainLevel --frames " + std::to_string(frames) +
                             " --fixed-dt 0.0166667 --input " + script + " --dump-world " + dump);
    ASSERT_EQ(run.status, 0) << run.output;
    const Vantri::JsonFile world(dump);
    ASSERT_TRUE(world.root.isObject()) << run.output;
    // The queen is beaten: her fall opens the last scene, without cheats.
    EXPECT_EQ(world.root["CurrentState"].asString(), "Scene5");

    // Every checkpoint, each once and in the order of the route: no section was skipped or failed.
    const Json::Value& taken = world.root["CheckpointsTaken"];
    ASSERT_EQ(taken.size(), routeCheckpoints.size()) << taken.toStyledString();
    for (Json::ArrayIndex i = 0; i < taken.size(); ++i)
    {
        EXPECT_FLOAT_EQ(taken[i]["x"].asFloat(), routeCheckpoints[i].first) << "checkpoint " << i + 1;
        EXPECT_FLOAT_EQ(taken[i]["y"].asFloat(), routeCheckpoints[i].second) << "checkpoint " << i + 1;
    }
    // Picked up on the way, plus a crane for every enemy gone (those left when the level closes too).
    EXPECT_EQ(world.root["CraneCount"].asInt(), 32);
    EXPECT_EQ(world.root["StarCount"].asInt(), 6);
}

} // namespace

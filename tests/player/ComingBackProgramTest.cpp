// A player who quits and starts the game again, on the real program: the game in progress, the volumes and
// the assist options come back.
#include <gtest/gtest.h>

#include <cmath>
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

// The fox runs right over a crane to a checkpoint, and on to a star.
const char* const route = R"({"GameObjects": [
    {"name": "Platform", "position": {"x": 100}, "scale": {"x": 400, "y": 10}},
    {"name": "Crane", "position": {"x": 30, "y": 12}},
    {"name": "Checkpoint", "position": {"x": 60, "y": 20}},
    {"name": "Gold", "position": {"x": 100, "y": 12}},
    {"name": "Fox", "position": {"y": 15}}
]})";

class ComingBack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game.CopyStatesFrom("Assets/GameStates");
        game.Write("Assets/GameStates/Route.json", route);
    }

    /// Runs `frames` frames from `state` (empty: from the splash, as a player starts the game) with the
    /// input `script`, writing the world to "world.json".
    Json::Value Run(const std::string& state, int frames, const std::string& script)
    {
        const std::string input = game.Write("input.txt", script);
        const std::string from = state.empty() ? "" : "--state " + state + " ";
        const ProgramResult run =
            RunIn(game.path, WindowedTindra(home.path) + from + "--frames " + std::to_string(frames) +
                                 " --fixed-dt 0.0166667 --input " + input + " --dump-world " +
                                 (game / "world.json"));
        EXPECT_EQ(run.status, 0) << run.output;
        output = run.output;
        return Vantri::JsonFile(game / "world.json").root;
    }

    static int Count(const Json::Value& world, const std::string& name)
    {
        int count = 0;
        for (const Json::Value& object : world["GameObjects"])
        {
            count += object["name"].asString() == name ? 1 : 0;
        }
        return count;
    }
    static const Json::Value* Find(const Json::Value& world, const std::string& name)
    {
        for (const Json::Value& object : world["GameObjects"])
        {
            if (object["name"].asString() == name)
            {
                return &object;
            }
        }
        return nullptr;
    }
    std::string Kept(const std::string& file) const { return home / ("Halcyra/Tindra/" + file); }

    GameFolder game;
    TempFolder home;
    std::string output;
};

/// `key` pressed at `frame` and let go a frame later.
std::string Key(int frame, const std::string& key)
{
    return std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 1) + " key up " + key +
           "\n";
}
/// `key` pressed `times` times, five frames apart, from `frame` on.
std::string Keys(int frame, int times, const std::string& key)
{
    std::string presses;
    for (int i = 0; i < times; ++i)
    {
        presses += Key(frame + 5 * i, key);
    }
    return presses;
}

// The main menu's buttons, as window pixels: CONTINUE on the first row, PLAY under it.
const char* const clickContinue =
    "5 mouse move 540 242\n10 mouse down left 540 242\n12 mouse up left 540 242\n";
const char* const clickPlay = "5 mouse move 540 307\n10 mouse down left 540 307\n12 mouse up left 540 307\n";

TEST_F(ComingBack, ContinueBringsTheFoxBackToItsLastCheckpointWithoutWhatItTookAlready)
{
    const Json::Value played = Run("Route", 170, "5 key down d\n");
    ASSERT_EQ(played["CheckpointsTaken"].size(), 1u) << output;
    ASSERT_EQ(played["CraneCount"].asInt(), 1);
    ASSERT_EQ(played["StarCount"].asInt(), 1) << "the fox ran on past the checkpoint to the star";
    ASSERT_TRUE(fs::exists(Kept("Progress.json")));

    const Json::Value continued = Run("MainMenu", 40, clickContinue);
    EXPECT_EQ(continued["CurrentState"].asString(), "Route") << output;
    const Json::Value* fox = Find(continued, "Fox");
    ASSERT_NE(fox, nullptr);
    EXPECT_NEAR((*fox)["position"]["x"].asFloat(), 60.0f, 0.5f) << "at the checkpoint";
    EXPECT_EQ(continued["CraneCount"].asInt(), 1);
    EXPECT_EQ(continued["StarCount"].asInt(), 1);
    EXPECT_EQ(Count(continued, "Crane"), 0) << "taken before the quit, so not offered again";
    EXPECT_EQ(Count(continued, "Gold"), 0);
    EXPECT_EQ(continued["CheckpointsTaken"].size(), 1u);

    // "PLAY" would drop the game in progress: the menu asks first and stays.
    const Json::Value asked = Run("MainMenu", 40, clickPlay);
    EXPECT_EQ(asked["CurrentState"].asString(), "MainMenu") << output;
    EXPECT_TRUE(fs::exists(Kept("Progress.json")));
}

TEST_F(ComingBack, VolumesAndAssistOptionsSetInOptionsAreThereAtTheNextStart)
{
    // Drag the music slider's handle to its left end, then step the game speed once.
    Run("Options", 40,
        "5 mouse move 505 290\n10 mouse down left 505 290\n12 mouse up left 505 290\n"
        "20 mouse move 640 585\n22 mouse down left 640 585\n24 mouse up left 640 585\n");
    const Vantri::JsonFile settings(Kept("VideoSettings.json"));
    EXPECT_EQ(settings.root["volumes"]["music"].asFloat(), 0.0f) << output;
    EXPECT_EQ(settings.root["assist"]["speed"].asInt(), 80);

    const Json::Value next = Run("MainMenu", 5, "");
    EXPECT_EQ(next["Volumes"]["music"].asFloat(), 0.0f) << output;
    EXPECT_FLOAT_EQ(next["Volumes"]["ambience"].asFloat(), 1.1f)
        << "untouched volumes keep their usual level";
}

TEST_F(ComingBack, AFixedStepGivesTheSameRunTwiceAtAReducedGameSpeed)
{
    fs::create_directories(home / "Halcyra/Tindra");
    home.Write("Halcyra/Tindra/VideoSettings.json", R"({"assist": {"speed": 60}})");
    const Json::Value first = Run("Route", 90, "5 key down d\n");
    const Json::Value second = Run("Route", 90, "5 key down d\n");
    EXPECT_EQ(first["GameObjects"], second["GameObjects"]);
    const Json::Value* fox = Find(first, "Fox");
    ASSERT_NE(fox, nullptr);

    home.Write("Halcyra/Tindra/VideoSettings.json", R"({"assist": {"speed": 100}})");
    const Json::Value full = Run("Route", 90, "5 key down d\n");
    const Json::Value* fullFox = Find(full, "Fox");
    ASSERT_NE(fullFox, nullptr);
    EXPECT_LT((*fox)["position"]["x"].asFloat(), (*fullFox)["position"]["x"].asFloat())
        << "at 60 % the fox covers less ground in the same frames";
}

TEST_F(ComingBack, WithTheKeyboardAloneTheVolumeTheWindowModeAndTheGameInProgressComeBack)
{
    // From the splash, a new player's first start: the main menu focuses PLAY; Down, Enter opens the
    // options on the music slider, three Lefts take it from 50 % to 35 %; three Downs reach the full-screen
    // box, Enter unticks it; three more reach BACK. Then PLAY.
    const int level = 120; // PLAY is pressed in this frame, which is the level's first
    std::string script = Key(10, "Return") + Key(20, "Down") + Key(30, "Return") + Keys(40, 3, "Left") +
                         Keys(60, 3, "Down") + Key(80, "Return") + Keys(90, 3, "Down") + Key(110, "Return") +
                         Key(level, "Return");
    // In the level, the committed run's first steps: over the first checkpoint and on through the meadow,
    // where a fireball knocks out a spider (a crane). Then Escape, five Downs from "Continue" to "Main
    // Menu", Enter; "Return to Menu?" opens on "Cancel", Left moves to "Yes".
    script += std::to_string(level + 10) + " key down d\n" + Key(level + 310, "w") + Key(level + 495, "w") +
              Key(level + 590, "Space") + std::to_string(level + 700) + " key up d\n" +
              Key(level + 720, "Escape") + Keys(level + 730, 5, "Down") + Key(level + 760, "Return") +
              Key(level + 770, "Left") + Key(level + 780, "Return");
    ASSERT_EQ(script.find("mouse"), std::string::npos);
    const Json::Value left = Run("", level + 800, script);
    EXPECT_EQ(left["CurrentState"].asString(), "MainMenu") << output;
    EXPECT_FALSE(left["Fullscreen"].asBool());
    const Vantri::JsonFile settings(Kept("VideoSettings.json"));
    EXPECT_NEAR(settings.root["volumes"]["music"].asFloat(), 2.0f * 0.35f, 1e-4f) << output;
    EXPECT_EQ(settings.root["fullscreen"], Json::Value(false));
    const Vantri::JsonFile progress(Kept("Progress.json"));
    ASSERT_TRUE(progress.root.isObject()) << output;
    const int cranes = progress.root["cranes"].asInt();
    EXPECT_GT(cranes, 0) << progress.root.toStyledString();

    // Started again: Enter past the splash, and "CONTINUE", the first button now, has the focus.
    const Json::Value continued = Run("", 60, Key(10, "Return") + Key(20, "Return"));
    EXPECT_EQ(continued["CurrentState"].asString(), "MainLevel") << output;
    const Json::Value* fox = Find(continued, "Fox");
    ASSERT_NE(fox, nullptr);
    EXPECT_NEAR((*fox)["position"]["x"].asFloat(), -315.0f, 0.5f) << "at the first checkpoint";
    EXPECT_EQ(continued["CheckpointsTaken"].size(), 1u);
    EXPECT_EQ(continued["CraneCount"].asInt(), cranes);
    EXPECT_EQ(continued["StarCount"].asInt(), progress.root["stars"].asInt());
    EXPECT_NEAR(continued["Volumes"]["music"].asFloat(), 0.7f, 1e-4f);
    EXPECT_FALSE(continued["Fullscreen"].asBool()) << "the next start opens windowed";

    // And the options screen shows both: CONTINUE, PLAY, OPTIONS.
    const Json::Value options = Run("", 60, Key(10, "Return") + Keys(20, 2, "Down") + Key(35, "Return"));
    EXPECT_EQ(options["CurrentState"].asString(), "Options") << output;
    EXPECT_FALSE(options["Fullscreen"].asBool());
    bool musicShown = false;
    for (const Json::Value& object : options["GameObjects"])
    {
        if (object["name"].asString() == "Slider" && object["variables"]["setting"].asString() == "music")
        {
            EXPECT_NEAR(object["variables"]["current percent"].asFloat(), 0.35f, 1e-4f);
            musicShown = true;
        }
    }
    EXPECT_TRUE(musicShown);
}

} // namespace

// The real game records a run's input with --record, and the recording played back with --input (both with
// a fixed time step) ends in the same world, byte for byte; so does the same input played twice.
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

// A floor, the fox and a spider to shoot: the spider's tumble draws random numbers, so a replay that
// diverged there would show in the dump.
constexpr const char* range = R"({"GameObjects": [
    {"name": "Platform", "scale": {"x": 2000, "y": 10}},
    {"name": "Fox", "position": {"y": 15}},
    {"name": "Spider", "position": {"x": 140, "y": 8}},
    {"name": "Crane", "position": {"x": 40, "y": 40}}
]})";

// Runs right, jumps for the crane, shoots the spider ahead, clicks into nothing, turns bunny and runs back.
constexpr const char* play = "# a short run\n"
                             "5 key down d\n"
                             "20 key down w\n"
                             "24 key up w\n"
                             "40 key up d\n"
                             "110 key down Space\n"
                             "112 key up Space\n"
                             "120 mouse move 300 200\n"
                             "121 mouse down left 300 200\n"
                             "122 mouse up left 300 200\n"
                             "140 key down Left\n"
                             "141 key up Left\n"
                             "160 key down a\n"
                             "190 key up a\n";

class RecordReplay : public ::testing::Test
{
protected:
    void SetUp() override { game.Write("Assets/GameStates/Range.json", range); }

    /// Runs `frames` frames of the range with `flags`, from the game folder, and returns what it printed.
    ProgramResult Run(int frames, const std::string& flags)
    {
        return RunIn(game.path, HeadlessTindra(game.path) + "--state Range --frames " +
                                    std::to_string(frames) + " " + flags);
    }

    GameFolder game;
    const std::string fixed = "--fixed-dt 0.0166667 ";
};

TEST_F(RecordReplay, ARecordedRunReplaysToTheSameWorldAndTheSameInputTwiceGivesTheSameWorld)
{
    const std::string script = game.Write("play.txt", play);
    const ProgramResult recorded =
        Run(300, fixed + "--input " + script + " --record run.txt --dump-world recorded.json");
    ASSERT_EQ(recorded.status, 0) << recorded.output;

    // The recording holds the script's events under the same frames, after a comment saying how to replay.
    const std::string recording = ReadFile(game / "run.txt");
    EXPECT_EQ(recording.rfind("# ", 0), 0u) << recording;
    EXPECT_NE(recording.find("--state Range --fixed-dt 0.0166667 --input"), std::string::npos) << recording;
    for (const char* line : {"\n5 key down d\n", "\n110 key down Space\n", "\n121 mouse down left 300 200\n",
                             "\n140 key down Left\n", "\n190 key up a\n"})
    {
        EXPECT_NE(recording.find(line), std::string::npos) << line << " missing from\n" << recording;
    }

    const ProgramResult replayed = Run(300, fixed + "--input run.txt --dump-world replayed.json");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const ProgramResult again = Run(300, fixed + "--input " + script + " --dump-world again.json");
    ASSERT_EQ(again.status, 0) << again.output;

    const std::string world = ReadFile(game / "recorded.json");
    EXPECT_EQ(ReadFile(game / "replayed.json"), world) << "the replay diverged from the recorded run";
    EXPECT_EQ(ReadFile(game / "again.json"), world) << "the same input gave another world";

    // The run did something worth comparing: the crane was taken and the shot spider is tumbling away.
    const Vantri::JsonFile dump(game / "recorded.json");
    EXPECT_EQ(dump.root["CraneCount"].asInt(), 1) << "the crane; the spider still tumbles";
    bool tumbling = false;
    for (const Json::Value& object : dump.root["GameObjects"])
    {
        const std::string name = object["name"].asString();
        EXPECT_NE(name, "Crane") << "the crane was in the fox's jump";
        if (name == "Fox")
        {
            EXPECT_EQ(object["variables"]["cranes"].asInt(), 1);
        }
        tumbling = tumbling || (name == "Spider" && object.isMember("rotation"));
    }
    EXPECT_TRUE(tumbling) << world;
}

TEST_F(RecordReplay, ARecordingThatCannotBeWrittenStopsTheGameBeforeTheFirstFrame)
{
    const ProgramResult run = Run(5, "--stats --record missing/run.txt");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("missing/run.txt"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("stats:"), std::string::npos) << "no frame may run";

    // A recording with no input at all is only its comment, and is written where the game was started.
    const ProgramResult idle = Run(5, "--record idle.txt");
    ASSERT_EQ(idle.status, 0) << idle.output;
    const std::string recording = ReadFile(game / "idle.txt");
    EXPECT_FALSE(recording.empty());
    for (std::size_t start = 0; start < recording.size(); start = recording.find('\n', start) + 1)
    {
        EXPECT_EQ(recording[start], '#') << recording;
    }
}

TEST_F(RecordReplay, RecordingOverTheScriptBeingPlayedIsRefusedHoweverTheFileIsSpelled)
{
    const std::string script = game.Write("run.txt", play);
    fs::create_directories(game / "sub");
    fs::create_symlink(script, game / "linked.txt");
    fs::create_hard_link(script, game / "hard.txt");
    const struct
    {
        const char* input;
        std::string record;
    } table[] = {
        {"run.txt", "run.txt"},       {"run.txt", "./run.txt"},  {"run.txt", "sub/../run.txt"},
        {"./sub/../run.txt", script}, {"run.txt", "linked.txt"}, {"hard.txt", "run.txt"},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(std::string(row.input) + " / " + row.record);
        const ProgramResult run = Run(30, fixed + "--stats --input " + row.input + " --record " + row.record);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("are the same file; recording would overwrite the script"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("stats:"), std::string::npos) << "no frame may run";
        EXPECT_EQ(ReadFile(script), play) << "the script is kept";
    }
    // Two different files are played and recorded as before.
    const ProgramResult apart = Run(30, fixed + "--input run.txt --record sub/run.txt");
    EXPECT_EQ(apart.status, 0) << apart.output;
    EXPECT_EQ(ReadFile(script), play);
    EXPECT_NE(ReadFile(game / "sub/run.txt").find("5 key down d"), std::string::npos);
}

TEST_F(RecordReplay, ARecordingOnAFullDiskStopsTheGameWithStatusTwo)
{
    const ProgramResult run = Run(5, "--stats --record /dev/full");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("cannot write the recording '/dev/full'"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("stats:"), std::string::npos) << "no frame may run";
}

} // namespace

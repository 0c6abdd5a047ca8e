/*
 * Runs the game as a separate process with an input script and judges it by exit status and
 * printed output. A script that cannot be loaded must end the run with status 2 before any frame,
 * which shows in the absence of the `stats:` line. A good script is played while the run goes on
 * to its `--frames` count, unless a click on "Yes" in the exit dialog ends it sooner.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

using namespace TestSupport;

namespace
{

TEST(InputScriptProgramTest, ABadScriptStopsTheGameBeforeTheFirstFrame)
{
    TempFolder folder;
    // Holds the start of a command line; the options are appended directly, so it has to end in a
    // blank.
    const std::string game = HeadlessTindra(folder.path);
    const std::string bad = folder.Write("bad.txt", "0 key down d\n1 key hold d\n");
    const ProgramResult refused = RunIn(TINDRA_SOURCE_DIR, game + "--frames 5 --stats --input " + bad);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.output.find("bad.txt: line 2:"), std::string::npos) << refused.output;
    EXPECT_EQ(refused.output.find("stats:"), std::string::npos) << "no frame may run";

    // The `/` binds tighter than the `+`, so the path is joined first and then appended to the
    // command.
    const ProgramResult missing =
        RunIn(TINDRA_SOURCE_DIR, game + "--frames 5 --input " + folder / "absent.txt");
    EXPECT_EQ(missing.status, 2);

    // The script ends at frame 3, yet the run must reach 5 frames: running out of entries does not
    // end the game.
    const std::string good = folder.Write("good.txt", "# walk\n0 key down d\n3 key up d\n");
    const ProgramResult ran = RunIn(TINDRA_SOURCE_DIR, game + "--frames 5 --stats --input " + good);
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(ran.output.find("stats: frames=5"), std::string::npos) << ran.output;
}

TEST(InputScriptProgramTest, ScriptsThatCannotBePlayedAreRefusedBeforeTheFirstFrame)
{
    TempFolder folder;
    const std::string game = HeadlessTindra(folder.path);
    // 4294967396 is 2^32 + 100, so cut down to 32 bits it would pass as the valid coordinate 100.
    // It has to be refused, not wrapped.
    const struct
    {
        const char* name;
        std::string script; // path given to --input
        std::string expected;
    } cases[] = {
        {"a folder", folder.path + "/", "is a folder"},
        {"x beyond int", folder.Write("wide.txt", "0 key down d\n1 mouse move 4294967396 10\n"),
         "wide.txt: line 2: bad coordinate '4294967396'"},
        {"y beyond int", folder.Write("low.txt", "# far below\n\n0 mouse down left 5 -2147483649\n"),
         "low.txt: line 3: bad coordinate '-2147483649'"},
        {"a huge bad line",
         folder.Write("huge.txt", "0 quit\n1 " + std::string(10 * 1024 * 1024, 'z') + "\n"),
         "huge.txt: line 2: unknown event 'zzzzzzzzzz"},
    };
    for (const auto& c : cases)
    {
        const ProgramResult run =
            RunIn(TINDRA_SOURCE_DIR, game + "--frames 5 --stats --input '" + c.script + "'");
        // Prints only the start of the output, in case a run echoes the ten-megabyte line in full.
        EXPECT_EQ(run.status, 2) << c.name << ": " << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(c.expected), std::string::npos)
            << c.name << ": " << run.output.substr(0, 2000);
        EXPECT_EQ(run.output.find("stats:"), std::string::npos) << c.name << ": no frame may run";
        EXPECT_LT(run.output.size(), 2000u) << c.name << ": the error must stay readable";
    }
}

TEST(InputScriptProgramTest, AScriptClosesTheWindowAndClicksYesToEndTheRun)
{
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "this test needs a display: run it under xvfb-run";
    TempFolder folder;
    // The "Exit?" dialog is centred in the 1280 x 720 window, its 180-pixel buttons on its last row:
    // "Yes" left of the centre, "Cancel" right of it.
    const struct
    {
        const char* button;
        const char* at;
        bool endsEarly;
    } cases[] = {
        {"Yes", "546 399", true}, {"Cancel", "733 399", false}, {"beside the buttons", "640 340", false}};
    // Far more frames than the script uses, so a run ended by the click differs clearly from one
    // that reaches the limit.
    constexpr int frames = 120;
    for (const auto& c : cases)
    {
        const std::string at = c.at;
        // The quit in frame 2 brings up the dialog. Moving, pressing and releasing then take a
        // frame each, so the pointer is in place before the button goes down.
        const std::string script =
            folder.Write("click.txt", "2 quit\n10 mouse move " + at + "\n11 mouse down left " + at +
                                          "\n12 mouse up left " + at + "\n");
        const ProgramResult run =
            RunIn(TINDRA_SOURCE_DIR, WindowedTindra(folder.path) + "--frames " + std::to_string(frames) +
                                         " --fixed-dt 0.0166667 --stats --input " + script);
        EXPECT_EQ(run.status, 0) << c.button << ": " << run.output;
        const std::size_t stats = run.output.find("stats: frames=");
        ASSERT_NE(stats, std::string::npos) << c.button << ": " << run.output;
        // 14 is the length of `stats: frames=`, so atoi starts at the first digit and stops at the
        // first character after the number.
        const int ran = std::atoi(run.output.c_str() + stats + 14);
        // Frames count from 0, so frames 0 to 12 make 13.
        if (c.endsEarly)
        {
            // The click is released in frame 12; the frame that sees it is the last.
            EXPECT_EQ(ran, 13) << c.button << ": " << run.output;
        }
        else
        {
            EXPECT_EQ(ran, frames) << c.button << ": the game must keep running";
        }
    }
}

// Nothing in the script answers the question, so the quit in frame 1 must leave all 20 frames to
// run.
TEST(InputScriptProgramTest, ClosingTheWindowAsksInsteadOfQuitting)
{
    TempFolder folder;
    const std::string game = HeadlessTindra(folder.path);
    const std::string script = folder.Write("close.txt", "1 quit\n");
    const ProgramResult run = RunIn(TINDRA_SOURCE_DIR, game + "--frames 20 --stats --input " + script);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("stats: frames=20"), std::string::npos)
        << "the game kept running: " << run.output;
}

} // namespace

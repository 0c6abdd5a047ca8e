#include "engine/FrameStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vantri::FrameStats;

namespace
{

struct EnterCase
{
    const char* what;
    int framesBeforeEntering; // whole frames run before the state is entered
    bool enteredMidFrame;     // entered while a frame runs (a button), or between frames (start-up)
    std::string expected;     // the line, or empty when none is due yet
};

} // namespace

// Each frame lasts (its number) milliseconds, so the line shows which frames timed the state.
TEST(FrameStatsTest, AStateIsTimedFromTheFrameThatEntersItToTheEndOfItsFirstWholeFrame)
{
    const std::vector<EnterCase> cases{
        {"entered at start-up", 0, false, "stats: enter Splash first_frame_ms=1.000"},
        {"entered by a button in frame 3", 2, true, "stats: enter Splash first_frame_ms=7.000"},
        {"entered between frames 2 and 3", 2, false, "stats: enter Splash first_frame_ms=3.000"},
    };
    for (const EnterCase& c : cases)
    {
        FrameStats stats;
        int frame = 0;
        const auto runFrame = [&]
        {
            stats.BeginFrame();
            ++frame;
            stats.AddFrame(frame / 1000.0);
        };
        for (int i = 0; i < c.framesBeforeEntering; ++i)
        {
            runFrame();
        }
        if (c.enteredMidFrame)
        {
            stats.BeginFrame();
            ++frame;
            stats.EnterState("Splash");
            stats.AddFrame(frame / 1000.0);
        }
        else
        {
            stats.EnterState("Splash");
        }
        EXPECT_TRUE(stats.EnterLines().empty()) << c.what;
        runFrame();
        runFrame();
        ASSERT_EQ(stats.EnterLines().size(), 1u) << c.what;
        EXPECT_EQ(stats.EnterLines()[0], c.expected) << c.what;
    }
}

TEST(FrameStatsTest, EveryStateEnteredGetsItsOwnLineInOrder)
{
    FrameStats stats;
    stats.EnterState("Splash");
    stats.BeginFrame();
    stats.AddFrame(0.002);
    stats.BeginFrame();
    stats.EnterState("MainMenu");
    stats.AddFrame(0.003);
    stats.BeginFrame();
    stats.AddFrame(0.0405);
    const std::vector<std::string> expected{"stats: enter Splash first_frame_ms=2.000",
                                            "stats: enter MainMenu first_frame_ms=43.500"};
    EXPECT_EQ(stats.EnterLines(), expected);
    EXPECT_EQ(stats.Line().rfind("stats: frames=3 ", 0), 0u) << stats.Line();
}

namespace
{

TEST(FrameStatsTest, TheLineGivesTheSlowestFrameInAHundredAgainstTheMiddleOne)
{
    struct Case
    {
        const char* what;
        std::vector<double> frames;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"no frames", {}, " p99_to_p50=0.000"},
        {"even frames", std::vector<double>(100, 0.004), " p99_to_p50=1.000"},
        // 98 frames of 2 ms and two of 5 ms: the 99th of 100 is one of the slow ones.
        {"two slow frames in a hundred",
         []
         {
             std::vector<double> frames(98, 0.002);
             frames.push_back(0.005);
             frames.push_back(0.005);
             return frames;
         }(),
         " p99_to_p50=2.500"},
    };
    for (const Case& c : cases)
    {
        FrameStats stats;
        for (const double frame : c.frames)
        {
            stats.BeginFrame();
            stats.AddFrame(frame);
        }
        EXPECT_NE(stats.Line().find(c.expected), std::string::npos) << c.what << ": " << stats.Line();
    }
}

} // namespace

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

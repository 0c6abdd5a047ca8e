/*
 * Checks the arithmetic behind moving through a menu, using plain numbers instead of widgets, a
 * window or real input. Boxes are sorted into a focus order, an index is stepped through a list of
 * that kind, a slider's value is stepped along its grid, and a held input is turned into steps
 * over time. The first three are static functions whose results depend on their arguments here,
 * while HeldRepeat keeps state between calls and must be restarted and then advanced once per
 * frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/HeldRepeat.h"
#include "interface/MenuFocus.h"

namespace InterfaceTests
{
namespace
{

using Vantri::HeldRepeat;
using Vantri::MenuFocus;

/// A box `width` x `height` around (x, y).
MenuFocus::Box At(float x, float y, float width = 10.0f, float height = 4.0f)
{
    // The edges go in as low x, high x, low y, high y, since the braces fill the box by position.
    // At(0, -28, 8, 8) gives -4, 4, -32, -24.
    return {x - width / 2.0f, x + width / 2.0f, y - height / 2.0f, y + height / 2.0f};
}

TEST(MenuFocusOrder, RowsFromTheTopDownEachFromLeftToRight)
{
    const struct
    {
        const char* what;
        std::vector<MenuFocus::Box> boxes;
        // Indices into `boxes` in the order the focus visits them; a larger y is higher on the
        // screen. Heights of 1, 0 and -0.8 still make one row, sorted by x into {1, 2, 0}, but
        // with -1.5 the third box starts a row of its own, giving {1, 0, 2}.
        std::vector<std::size_t> order;
    } cases[] = {
        {"nothing", {}, {}},
        {"one", {At(0, 0)}, {0}},
        {"a column made bottom up", {At(0, -20), At(0, 0), At(0, 20)}, {2, 1, 0}},
        {"a column made top down", {At(0, 20), At(0, 0), At(0, -20)}, {0, 1, 2}},
        {"a row made right to left", {At(30, 0), At(0, 0), At(-30, 0)}, {2, 1, 0}},
        {"a row a little uneven", {At(20, 1), At(-20, 0), At(0, -0.8f)}, {1, 2, 0}},
        {"a step down too far for one row", {At(20, 1), At(-20, 0), At(0, -1.5f)}, {1, 0, 2}},
        {"the options screen: sliders, a box, then a button off to the left",
         {At(0, 14, 60, 6), At(0, 0, 60, 6), At(0, -14, 60, 6), At(0, -28, 8, 8), At(-20, -52, 28, 9.8f)},
         {0, 1, 2, 3, 4}},
        {"two answers side by side under a question",
         {At(15, -10), At(0, 10, 40, 4), At(-15, -10)},
         {1, 2, 0}},
        {"a tall box between two short ones goes by its middle",
         {At(-20, 0, 10, 20), At(0, 6, 10, 2), At(0, -6, 10, 2)},
         {1, 0, 2}},
        {"boxes at one place keep the order they were made in", {At(0, 0), At(0, 0), At(0, 5)}, {2, 0, 1}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MenuFocus::ScreenOrder(c.boxes), c.order) << c.what;
    }
}

// Steps larger than the list wrap too: 4 + 2 in a list of 5 gives 1, and 0 - 6 gives 4, where
// C++'s % alone would leave -1. An empty list gives 0. An index past the end counts as 0 and is
// not wrapped: 7 of 5 by -1 gives 4, while wrapping 7 to 2 first would give 1.
TEST(MenuFocusOrder, StepsWrapAroundBothEnds)
{
    const struct
    {
        std::size_t current;
        std::size_t count;
        int delta;
        std::size_t expected;
    } cases[] = {
        {0, 5, 1, 1}, {3, 5, 1, 4},  {4, 5, 1, 0},  {0, 5, -1, 4}, {2, 5, -1, 1},
        {1, 5, 0, 1}, {4, 5, 2, 1},  {0, 5, -6, 4}, {0, 1, 1, 0},  {0, 1, -1, 0},
        {0, 0, 1, 0}, {0, 0, -1, 0}, {9, 5, 0, 0},  {9, 5, 1, 1},  {7, 5, -1, 4},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MenuFocus::Step(c.current, c.count, c.delta), c.expected)
            << c.current << " of " << c.count << " by " << c.delta;
    }
}

// A value between grid points goes to the next one in the direction of the step, so 0.47 becomes
// 0.45 or 0.5. One that misses a grid point by float error counts as being on it: 0.4499999 steps
// down to 0.4, not to 0.45. Results stay within 0 to 1, and direction 0 leaves 0.5 as it is.
TEST(MenuFocusSlider, StepsOfFivePercentLandOnTheGridAndStopAtTheEnds)
{
    const struct
    {
        float percent;
        int direction;
        float expected;
    } cases[] = {
        {0.5f, -1, 0.45f},     {0.5f, 1, 0.55f},   {0.45f, -1, 0.4f}, {0.4499999f, -1, 0.4f},
        {0.4500001f, 1, 0.5f}, {0.47f, -1, 0.45f}, {0.47f, 1, 0.5f},  {0.0f, -1, 0.0f},
        {0.03f, -1, 0.0f},     {1.0f, 1, 1.0f},    {0.98f, 1, 1.0f},  {0.95f, 1, 1.0f},
        {0.05f, -1, 0.0f},     {0.5f, 0, 0.5f},    {-0.2f, 1, 0.0f},  {1.3f, -1, 1.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(MenuFocus::SliderAfterStep(c.percent, c.direction), c.expected, 1e-6f)
            << c.percent << " by " << c.direction;
    }
    float percent = 0.5f;
    for (int i = 0; i < 10; ++i)
    {
        // Each result feeds the next step, so rounding errors would add up here if they were not
        // removed.
        percent = MenuFocus::SliderAfterStep(percent, -1);
    }
    EXPECT_NEAR(percent, 0.0f, 1e-6f) << "ten steps down from the middle reach the bottom, no drift";
}

TEST(MenuFocusRepeat, AHeldInputStepsAtOnceThenAfterADelayThenSteadily)
{
    constexpr float dt = 1.0f / 60.0f;
    /// Frames (from 0) on which a direction held from frame 0 steps.
    const auto stepsWhileHeld = [](HeldRepeat repeat, int frames, bool startHeld)
    {
        // `repeat` is the lambda's own copy, so no case sees another's timing. Restarting with
        // true means the input was already down, and it gives no step until it has been let go.
        repeat.Restart(startHeld);
        std::vector<int> steps;
        for (int frame = 0; frame < frames; ++frame)
        {
            if (repeat.Advance(true, dt) > 0)
            {
                steps.push_back(frame);
            }
        }
        return steps;
    };
    const struct
    {
        const char* what;
        bool repeats;
        bool startHeld;
        std::vector<int> steps;
    } cases[] = {
        // 0.4 s is 24 frames, then every 0.1 s is 6 frames.
        {"a direction", true, false, {0, 24, 30, 36, 42}},
        {"a press", false, false, {0}},
        {"held since before the screen opened", true, true, {}},
    };
    for (const auto& c : cases)
    {
        // 45 frames take in the step on frame 42 and end before the next one, due on frame 48.
        EXPECT_EQ(stepsWhileHeld(HeldRepeat(c.repeats), 45, c.startHeld), c.steps) << c.what;
    }

    HeldRepeat repeat;
    repeat.Restart(true);
    EXPECT_EQ(repeat.Advance(true, dt), 0) << "held over from the last screen";
    EXPECT_EQ(repeat.Advance(false, dt), 0);
    EXPECT_EQ(repeat.Advance(true, dt), 1) << "pressed again once let go";
    EXPECT_EQ(repeat.Advance(true, dt), 0);
    EXPECT_EQ(repeat.Advance(false, dt), 0);
    // This press comes three frames after the last one, far inside the 0.4 s delay, so letting go
    // must have ended the wait.
    EXPECT_EQ(repeat.Advance(true, dt), 1) << "each new press steps at once";
}

} // namespace
} // namespace InterfaceTests

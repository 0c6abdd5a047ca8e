/*
 * Checks grid snapping from the bare arithmetic up to a drag in the editor. Tables of cases go
 * straight to the rounding and line-counting functions, then to a grid object whose on/off flag
 * and size decide what Apply does to a point. Another table pairs keys with modifier states and
 * needs no open editor. The fixture at the end starts from a new editor, sends real key events and
 * lets a picked object follow the mouse, so the shortcut, the grid's state and the drag are tested
 * as one chain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <SDL.h>

#include "EditorFixtures.h"
#include "editor/Editor.h"
#include "editor/EditorKeys.h"
#include "editor/EditorSelection.h"
#include "editor/GridSnap.h"
#include "engine/EventManager.h"
#include "objects/GameObjectManager.h"

using namespace EditorTests;

namespace
{

// The expected values fit floor(value / size + 0.5) * size. Halfway goes towards positive
// infinity, not away from zero: on a grid of 5, 7.5 becomes 10 but -7.5 becomes -5. A size of zero
// or less returns the value unchanged.
TEST(GridSnapRounding, LandsOnTheNearestLineAndHalfwayGoesUp)
{
    const struct
    {
        float value;
        float size;
        float expected;
    } cases[] = {
        {0.0f, 5.0f, 0.0f},    {2.4f, 5.0f, 0.0f},          {2.5f, 5.0f, 5.0f},      {7.49f, 5.0f, 5.0f},
        {7.5f, 5.0f, 10.0f},   {-2.4f, 5.0f, 0.0f},         {-2.5f, 5.0f, 0.0f},     {-2.6f, 5.0f, -5.0f},
        {-7.5f, 5.0f, -5.0f},  {0.5f, 1.0f, 1.0f},          {-0.5f, 1.0f, 0.0f},     {12.3f, 1.0f, 12.0f},
        {14.9f, 10.0f, 10.0f}, {15.0f, 10.0f, 20.0f},       {-15.1f, 10.0f, -20.0f}, {29.9f, 20.0f, 20.0f},
        {30.0f, 20.0f, 40.0f}, {-1234.0f, 20.0f, -1240.0f}, {100.0f, 20.0f, 100.0f}, {3.0f, 0.0f, 3.0f},
        {3.0f, -5.0f, 3.0f}, // no grid: left as it is
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(GridSnap::Snap(c.value, c.size), c.expected) << c.value << " on a grid of " << c.size;
    }
    // A snapped value a saved level shows must never read "-0".
    EXPECT_FALSE(std::signbit(GridSnap::Snap(-0.4f, 5.0f)));
    // Minus zero compares equal to zero, so the table above could not catch it; the sign bit can.
    EXPECT_FALSE(std::signbit(GridSnap::Snap(-0.0f, 1.0f)));
    // Values that have no nearest line come back as they are. NaN is unequal even to itself, hence
    // isnan instead of a comparison.
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(GridSnap::Snap(infinity, 5.0f), infinity);
    EXPECT_TRUE(std::isnan(GridSnap::Snap(std::nanf(""), 5.0f)));
}

TEST(GridSnapRounding, AppliesOnlyWhileOnWithTheChosenSize)
{
    GridSnap grid;
    float x = 7.6f;
    float y = -3.0f;
    grid.Apply(x, y);
    EXPECT_EQ(x, 7.6f) << "off by default";
    EXPECT_EQ(y, -3.0f);
    grid.enabled = true;
    // With size 5, 7.6 is 1.52 steps and goes to 10, while -3 is -0.6 steps and goes to -5. With
    // size 20 both are less than half a step from 0.
    for (const auto& [size, expectedX, expectedY] : {std::tuple{1, 8.0f, -3.0f}, std::tuple{5, 10.0f, -5.0f},
                                                     std::tuple{10, 10.0f, 0.0f}, std::tuple{20, 0.0f, 0.0f}})
    {
        grid.size = size;
        // Apply writes its result into x and y, so both are set back; otherwise the next size
        // would start from an already snapped point.
        x = 7.6f;
        y = -3.0f;
        grid.Apply(x, y);
        EXPECT_EQ(x, expectedX) << "size " << size;
        EXPECT_EQ(y, expectedY) << "size " << size;
    }
}

// The first line is the first multiple of the size at or after the start, and a line on either end
// counts: -128 to 128 by 1 gives 257 lines, not 256.
TEST(GridSnapLines, CountsTheLinesInsideAStretch)
{
    const struct
    {
        float from, to, size;
        float first;
        int count;
    } cases[] = {
        {0.0f, 20.0f, 5.0f, 0.0f, 5}, // both ends on a line
        {1.0f, 19.0f, 5.0f, 5.0f, 3}, // neither end
        {-12.0f, 12.0f, 10.0f, -10.0f, 3}, {-128.0f, 128.0f, 1.0f, -128.0f, 257},
        {1.0f, 4.0f, 5.0f, 5.0f, 0},  // between two lines
        {5.0f, 1.0f, 5.0f, 5.0f, 0},  // an empty stretch
        {0.0f, 10.0f, 0.0f, 0.0f, 0}, // no grid
    };
    for (const auto& c : cases)
    {
        float first = 0.0f;
        // Starts at a value no case expects, so a call that left the count unwritten would fail
        // even where 0 is right.
        int count = -1;
        GridSnap::LinesBetween(c.from, c.to, c.size, first, count);
        EXPECT_EQ(count, c.count) << c.from << ".." << c.to << " by " << c.size;
        // With no lines inside there is no first one to speak of, so that column is not compared.
        if (c.count > 0)
        {
            EXPECT_FLOAT_EQ(first, c.first) << c.from << ".." << c.to << " by " << c.size;
        }
    }
}

// Shift separates copy from ChangeState and the two kinds of paste, but makes no difference to
// Alt+G. Ctrl together with Alt matches nothing in these rows.
TEST(PlacementKeys, CopyPasteAndSnapNeedExactlyTheirModifiers)
{
    using A = EditorKeys::Action;
    const struct
    {
        SDL_Keycode key;
        bool ctrl, shift, alt;
        A expected;
    } cases[] = {
        {SDLK_c, true, false, false, A::CopyObject},
        {SDLK_c, true, true, false, A::ChangeState},
        {SDLK_c, true, false, true, A::None},
        {SDLK_v, true, false, false, A::PasteAtMouse},
        {SDLK_v, true, true, false, A::PasteInPlace},
        {SDLK_v, false, false, false, A::None},
        {SDLK_v, true, true, true, A::None},
        {SDLK_v, false, false, true, A::None},
        {SDLK_g, false, false, true, A::ToggleSnap},
        {SDLK_g, false, true, true, A::ToggleSnap},
        {SDLK_g, true, false, true, A::None},
        {SDLK_g, false, false, false, A::None},
        {SDLK_c, false, false, true, A::ToggleCollapse}, // the old Alt rows stay as they were
    };
    for (const auto& c : cases)
    {
        KeyEvent keys;
        keys.Add(c.key, Pressed);
        // The event holds just the letter key; the modifiers are passed beside it in the order
        // ctrl, shift, alt.
        EXPECT_EQ(EditorKeys::Match(keys, {c.ctrl, c.shift, c.alt}), c.expected)
            << SDL_GetKeyName(c.key) << " ctrl=" << c.ctrl << " shift=" << c.shift << " alt=" << c.alt;
    }
}

/// An open editor; objects made with `Spawn` belong to the world.
class Snapping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Destroyed before it is fetched, so grid settings left by another test cannot leak into
        // the defaults checked below.
        Editor::Destroy();
        editor = Editor::Get();
        editor->isOpen = true;
    }
    void TearDown() override
    {
        GameObjectManager::Get()->Clear();
        EventManager::Get().ClearQueue();
        Editor::Destroy();
    }
    static void Send(std::initializer_list<std::pair<SDL_Keycode, ButtonState>> keys)
    {
        auto* event = new KeyEvent();
        // The tests read the editor's state right after Send, so the event must not wait in the
        // queue.
        event->mode = Immediate;
        for (const auto& [key, state] : keys)
        {
            event->Add(key, state);
        }
        EventManager::Get().Send(event);
    }

    Editor* editor = nullptr;
};

TEST_F(Snapping, AltGTogglesSnappingAndADraggedObjectLandsOnTheGrid)
{
    auto* crate = new Crate(true);
    GameObjectManager::Get()->Add(crate);
    // On a grid of 5, 4.3 and 6.7 both round to 5; on a grid of 20 both lie below the halfway mark
    // of 10 and round to 0.
    GetTransform(crate)->SetPosition(4.3f, 6.7f);

    Send({{SDLK_LALT, Pressed}, {SDLK_g, Pressed}});
    EXPECT_TRUE(editor->grid.enabled);
    EXPECT_EQ(editor->grid.size, 5) << "the grid starts at 5 units";

    // Held where it was grabbed: with snapping on it sits on the nearest grid point, not between.
    EditorSelection::Pick(*editor, crate);
    // The mouse does not move between Pick and FollowMouse, so a change of place can come only
    // from the grid.
    EditorSelection::FollowMouse(*editor);
    EXPECT_EQ(GetTransform(crate)->GetPosition().x, 5.0f);
    EXPECT_EQ(GetTransform(crate)->GetPosition().y, 5.0f);
    editor->grid.size = 20;
    EditorSelection::FollowMouse(*editor);
    EXPECT_EQ(GetTransform(crate)->GetPosition().x, 0.0f);
    EXPECT_EQ(GetTransform(crate)->GetPosition().y, 0.0f);

    // Alt is Held here and was Pressed the first time: the shortcut must work in both states.
    Send({{SDLK_LALT, Held}, {SDLK_g, Pressed}});
    EXPECT_FALSE(editor->grid.enabled);
    GetTransform(crate)->SetPosition(4.3f, 6.7f);
    // Picked again because the position was set directly; the drag has to start from the new
    // place.
    EditorSelection::Pick(*editor, crate);
    EditorSelection::FollowMouse(*editor);
    EXPECT_FLOAT_EQ(GetTransform(crate)->GetPosition().x, 4.3f) << "off, the drag keeps the exact place";
    EXPECT_FLOAT_EQ(GetTransform(crate)->GetPosition().y, 6.7f);
}

} // namespace

// What items and pick-ups put on screen: triggers only in the editor (outlined when selected), the win item
// never, and every pick-up bobbing in one phase from the clock.
#include <cmath>
#include <memory>

#include "GraphicsFixtures.h"
#include "editor/Editor.h"
#include "engine/FrameRateController.h"
#include "objects/Transform.h"
#include "world/CameraBox.h"
#include "world/Checkpoint.h"
#include "world/Crane.h"
#include "world/Death.h"
#include "world/Gold.h"
#include "world/Heart.h"
#include "world/StateChangeTime.h"
#include "world/Win.h"

namespace GraphicsTests
{
namespace
{

using namespace Vantri::Objects;
using namespace Vantri::Objects::Components;

std::int64_t fixedMilliseconds = 0;

class ItemDrawing : public CaptureTest
{
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        Collectable::SetClock([] { return fixedMilliseconds; });
    }
    void TearDown() override
    {
        Collectable::SetClock(nullptr);
        Editor::Get()->isOpen = false;
        FrameRateController::Get()->paused = false;
        CaptureTest::TearDown();
    }

    /// The lowest y of every triangle vertex drawn since the last clear.
    float LowestDrawnY() const
    {
        float lowest = 1e9f;
        for (const Primitive& p : capture.primitives)
        {
            for (const Vertex& v : p.vertices)
            {
                lowest = std::min(lowest, v.y);
            }
        }
        return lowest;
    }
    std::size_t LinesOf(const Colour& colour) const
    {
        std::size_t n = 0;
        for (const Primitive& p : capture.primitives)
        {
            const Vertex& v = p.vertices[0];
            n += p.line && glm::vec4(v.red, v.green, v.blue, v.alpha) == colour ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ItemDrawing, TriggersShowOnlyInTheEditorWithTheirOutlineWhenSelected)
{
    std::unique_ptr<GameObject> triggers[] = {std::make_unique<CameraBox>(), std::make_unique<Checkpoint>(),
                                              std::make_unique<Death>(), std::make_unique<StateChangeTime>()};
    const Colour blue{0, 0, 1, 1};
    const Colour yellow{1, 1, 0, 1};
    for (auto& trigger : triggers)
    {
        SCOPED_TRACE(trigger->name);
        for (const bool selected : {false, true})
        {
            trigger->selected = selected;
            capture.primitives.clear();
            Editor::Get()->isOpen = false;
            trigger->Update();
            EXPECT_TRUE(capture.primitives.empty());

            Editor::Get()->isOpen = true;
            trigger->Update();
            EXPECT_GT(capture.Count(false), 0u);
            // Selected: the collider's box in blue and its unit-square outline in yellow.
            EXPECT_EQ(LinesOf(blue), selected ? 4u : 0u);
            EXPECT_EQ(LinesOf(yellow), selected ? 4u : 0u);
        }
    }
}

TEST_F(ItemDrawing, TheTriggerSheetsAreSeeThrough)
{
    CameraBox box;
    Editor::Get()->isOpen = true;
    box.Update();
    ASSERT_FALSE(capture.primitives.empty());
    for (const Primitive& p : capture.primitives)
    {
        EXPECT_LT(p.vertices[0].alpha, 1.0f);
        EXPECT_GT(p.vertices[0].alpha, 0.0f);
    }
}

TEST_F(ItemDrawing, WinIsNeverDrawn)
{
    Win win;
    win.selected = true;
    for (const bool open : {false, true})
    {
        Editor::Get()->isOpen = open;
        win.Update();
    }
    EXPECT_TRUE(capture.primitives.empty());
}

TEST_F(ItemDrawing, PickUpsBobTogetherByTheClockAlsoWhilePaused)
{
    std::unique_ptr<Collectable> pickups[] = {std::make_unique<Crane>(-40.0f, 0.0f),
                                              std::make_unique<Crane>(40.0f, 0.0f), std::make_unique<Gold>(),
                                              std::make_unique<Heart>(0.0f, 30.0f)};
    const auto lowest = [&](Collectable& pickup)
    {
        capture.primitives.clear();
        pickup.Update();
        return LowestDrawnY();
    };
    // The view is 144 units high over draw space: one world unit up is 1/144.
    const float unit = 1.0f / 144.0f;
    for (auto& pickup : pickups)
    {
        SCOPED_TRACE(pickup->name);
        fixedMilliseconds = 0;
        const float rest = lowest(*pickup);
        fixedMilliseconds = 157; // a quarter period: the top of the bob
        EXPECT_NEAR(lowest(*pickup) - rest, std::sin(1.57f) * unit, 1e-6f);
        FrameRateController::Get()->paused = true;
        fixedMilliseconds = 471; // the bottom, reached while paused
        EXPECT_NEAR(lowest(*pickup) - rest, std::sin(4.71f) * unit, 1e-6f);
        FrameRateController::Get()->paused = false;
    }
    // Far outside the view a pick-up is not drawn at all.
    Crane far(2000.0f, 0.0f);
    EXPECT_EQ(lowest(far), 1e9f);
}

} // namespace
} // namespace GraphicsTests

/*
 * Checks how the camera maps world points to draw space, follows a target, zooms, and scrolls when
 * the pointer is near a screen edge. The camera, frame-rate controller, editor and input manager
 * are shared singletons, so tests steer the camera by setting fields on the others and then read
 * back its position, size or matrices. Each fixture test starts with a new camera, and teardown
 * destroys the singletons whose changed state would otherwise carry over. Wheel and right-click
 * input reaches the camera through the event manager, while edge scrolling is called directly.
 */
#include "GraphicsFixtures.h"

#include <cmath>
#include <limits>
#include <string>

#include "editor/Editor.h"
#include "engine/EventManager.h"
#include "engine/FrameRateController.h"
#include "input/InputManager.h"
#include "input/InputScript.h"

namespace GraphicsTests
{
namespace
{

/// A fresh camera and frame-rate controller for each test.
class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Destroying before fetching discards any camera left by an earlier test, so the default
        // position and size can be relied on.
        Camera::Destroy();
        camera = Camera::Get();
        FrameRateController::Get()->paused = false;
    }
    void TearDown() override
    {
        Camera::Destroy();
        FrameRateController::Destroy();
        Editor::Destroy();
    }
    /// Where a world point lands in draw space through view and projection.
    glm::vec4 ToDrawSpace(float x, float y) const
    {
        return Multiply(camera->GetViewProjection(), glm::vec4(x, y, 0.0f, 1.0f));
    }

    Camera* camera = nullptr;
};

TEST_F(CameraTest, AFreshCameraMapsItsViewOntoZeroToOne)
{
    EXPECT_EQ(camera->GetUp(), glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(camera->GetWidth(), 256.0f);
    EXPECT_EQ(camera->GetHeight(), 144.0f);
    const struct
    {
        glm::vec2 world;
        glm::vec2 draw;
    } cases[] = {{{0, 0}, {0.5f, 0.5f}}, {{128, 72}, {1, 1}}, {{-128, -72}, {0, 0}}};
    // The view is 256 by 144 and centred on the camera, so x = 128 lands at 0.5 + 128 / 256 = 1
    // and x = -128 at 0.
    for (const auto& c : cases)
    {
        const glm::vec4 p = ToDrawSpace(c.world.x, c.world.y);
        EXPECT_FLOAT_EQ(p.x, c.draw.x);
        EXPECT_FLOAT_EQ(p.y, c.draw.y);
    }
    camera->SetPosition(10.0f, -20.0f);
    EXPECT_FLOAT_EQ(ToDrawSpace(10.0f, -20.0f).x, 0.5f);
    // Matrices are row-major, so elements 3 and 7 hold the x and y translation. The view moves the
    // world the opposite way to the camera, hence the flipped signs.
    EXPECT_FLOAT_EQ(camera->GetView()[3], -10.0f);
    EXPECT_FLOAT_EQ(camera->GetView()[7], 20.0f);
}

TEST_F(CameraTest, FollowEasesByFrameTimeAndStandsStillWhilePaused)
{
    const struct
    {
        float dt;
        bool paused;
        // The easing factor scales linearly with frame time, taking 1/60 s as one step: 100 * 0.1
        // = 10, and 20 at 1/30 s. Compounding two steps would give 19 instead.
        float expected;
    } cases[] = {{1.0f / 60.0f, false, 10.0f}, {1.0f / 30.0f, false, 20.0f}, {1.0f / 60.0f, true, 0.0f}};
    for (const auto& c : cases)
    {
        // Each case starts from the origin again, since the expected values are distances moved
        // from there.
        camera->SetPosition(0.0f, 0.0f);
        FrameRateController::Get()->dt = c.dt;
        FrameRateController::Get()->paused = c.paused;
        camera->Follow(100.0f, -100.0f, 0.1f);
        EXPECT_NEAR(camera->GetPosition().x, c.expected, 1e-4f) << c.dt << " paused " << c.paused;
        EXPECT_NEAR(camera->GetPosition().y, -c.expected, 1e-4f);
    }
}

TEST_F(CameraTest, ZoomStepsAndBlends)
{
    // The last argument is the blend: 0 leaves the size alone and 1 reaches the target in a single
    // call.
    camera->ZoomTowards(512.0f, 288.0f, 0.0f);
    EXPECT_EQ(camera->GetWidth(), 256.0f);
    camera->ZoomTowards(512.0f, 288.0f, 1.0f);
    EXPECT_EQ(camera->GetWidth(), 512.0f);
    EXPECT_EQ(camera->GetHeight(), 288.0f);
    // One step in and one step out cancel, because they divide and multiply by the same 1.05. The
    // comparison has a tolerance for float rounding.
    camera->ZoomIn();
    camera->ZoomOut();
    EXPECT_NEAR(camera->GetWidth(), 512.0f, 1e-3f);
    camera->ZoomIn();
    EXPECT_NEAR(camera->GetWidth(), 512.0f / 1.05f, 1e-3f);
    camera->MoveX(3.0f);
    camera->MoveY(-2.0f);
    camera->Reset();
    EXPECT_EQ(camera->GetPosition(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(camera->GetWidth(), 256.0f);
}

TEST_F(CameraTest, AViewSizeThatIsNotFiniteOrNotPositiveIsNeverTaken)
{
    // The sizes a camera box asks for with zoom 1e37 (past the largest float once times 256), infinity, not a
    // number, -1 and 0, and a box with one side gone.
    const float zoomed = 1e37f;
    const struct
    {
        float width;
        float height;
    } targets[] = {{zoomed * 256.0f, zoomed * 144.0f},
                   {std::numeric_limits<float>::infinity(), 144.0f},
                   {NAN, 144.0f},
                   {-256.0f, -144.0f},
                   {0.0f, 0.0f},
                   {256.0f, -1.0f}};
    for (const auto& target : targets)
    {
        SCOPED_TRACE(std::to_string(target.width) + " x " + std::to_string(target.height));
        camera->Reset();
        // Many small blends give a bad target time to push the size out of range gradually, which
        // a single call might not show.
        for (int frame = 0; frame < 600; ++frame)
        {
            camera->ZoomTowards(target.width, target.height, 0.05f);
        }
        EXPECT_TRUE(std::isfinite(camera->GetWidth()) && camera->GetWidth() > 0.0f) << camera->GetWidth();
        EXPECT_TRUE(std::isfinite(camera->GetHeight()) && camera->GetHeight() > 0.0f) << camera->GetHeight();
        // Back to the usual view as soon as the target is sane again.
        for (int frame = 0; frame < 600; ++frame)
        {
            camera->ZoomTowards(256.0f, 144.0f, 0.05f);
        }
        EXPECT_NEAR(camera->GetWidth(), 256.0f, 0.01f);
        EXPECT_NEAR(camera->GetHeight(), 144.0f, 0.01f);
    }
    // The editor's zoom keys stop before the view overflows or vanishes.
    for (int press = 0; press < 5000; ++press)
    {
        // Without a stop, 5000 steps would multiply the size by 1.05^5000, about 10^106, while a
        // float ends near 3.4 * 10^38.
        camera->ZoomOut();
    }
    EXPECT_TRUE(std::isfinite(camera->GetWidth()) && std::isfinite(camera->GetHeight()));
    for (int press = 0; press < 10000; ++press)
    {
        // Twice as many presses, because zooming in starts from the very large view left by the
        // loop above. Without a stop the size would underflow to zero.
        camera->ZoomIn();
    }
    EXPECT_GT(camera->GetWidth(), 0.0f);
    EXPECT_GT(camera->GetHeight(), 0.0f);
}

TEST_F(CameraTest, EdgeScrollingAndWheelZoomOnlyWithTheEditorsMouseControls)
{
    MouseEvent* wheel = new MouseEvent();
    wheel->wheel = 1;
    // This one event is sent several times and deleted at the end of the test, so sending must
    // leave it alive.
    wheel->mode = ImmediateKeep;
    const auto scrollEverywhere = [&]
    {
        for (const glm::ivec2 mouse : {glm::ivec2(5, 5), glm::ivec2(1275, 715), glm::ivec2(640, 360)})
        {
            camera->EdgeScroll(mouse.x, mouse.y);
        }
        EventManager::Get().Send(wheel);
    };
    scrollEverywhere();
    EXPECT_EQ(camera->GetPosition(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) << "no editor";
    Editor* editor = Editor::Get();
    editor->cameraMouseControls = true;
    scrollEverywhere();
    EXPECT_EQ(camera->GetWidth(), 256.0f) << "editor closed";
    // The mouse controls flag was not enough by itself; wheel zoom also needs the editor to be
    // open.
    editor->isOpen = true;
    editor->cameraMoveSpeed = 2.0f;
    camera->EdgeScroll(5, 5); // left and top edge: left and up
    EXPECT_EQ(camera->GetPosition().x, -2.0f);
    // Screen y grows downwards but world y grows upwards, so the top edge raises the camera's y.
    EXPECT_EQ(camera->GetPosition().y, 2.0f);
    camera->EdgeScroll(1275, 715); // right and bottom edge
    EXPECT_EQ(camera->GetPosition().x, 0.0f);
    EXPECT_EQ(camera->GetPosition().y, 0.0f);
    EventManager::Get().Send(wheel);
    EXPECT_NEAR(camera->GetWidth(), 256.0f / 1.05f, 1e-3f);
    // The next wheel event must leave the width at 256 / 1.05, about 243.8, instead of dividing by
    // 1.05 a second time.
    editor->mouseOverUi = true;
    EventManager::Get().Send(wheel);
    EXPECT_NEAR(camera->GetWidth(), 256.0f / 1.05f, 1e-3f) << "the mouse is over a UI window";
    editor->mouseOverUi = false;
    // With the wheel cleared, the event carries only the button press, so the return to 256 has to
    // come from the click.
    wheel->wheel = 0;
    wheel->buttons[1] = Pressed;
    EventManager::Get().Send(wheel);
    EXPECT_EQ(camera->GetWidth(), 256.0f) << "right click resets";
    delete wheel;
}

TEST_F(CameraTest, EdgeScrollingFollowsTheScriptedPointer)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 mouse move 5 360\n1 mouse move 1275 715\n3 mouse move 640 10\n", error))
        << error;
    Editor* editor = Editor::Get();
    editor->isOpen = true;
    editor->cameraMouseControls = true;
    editor->cameraMoveSpeed = 1.0f;
    InputManager* input = InputManager::Get();
    // Positions add up from frame to frame: left gives (-1, 0), the bottom right corner adds (1,
    // -1) in frames 1 and 2, and the top edge in frame 3 adds (0, 1), ending at (1, -1).
    const glm::vec2 expected[] = {{-1, 0}, {0, -1}, {1, -2}, {1, -1}};
    for (std::int64_t frame = 0; frame < 4; ++frame)
    {
        // The order matters: the script queues the frame's events, the update applies them to the
        // pointer, and only then does the scroll read it. Scrolling first would use the previous
        // frame's position.
        script.PushEvents(frame);
        input->Update();
        camera->EdgeScroll(); // frame 2 has no event: the pointer stays at the bottom right corner
        EXPECT_EQ(glm::vec2(camera->GetPosition()), expected[frame]) << "frame " << frame;
    }
    // Teardown does not cover the input manager or the event queue, so both are cleared here to
    // keep the scripted pointer and any waiting events out of later tests.
    InputManager::Destroy();
    EventManager::Get().ClearQueue();
}

} // namespace
} // namespace GraphicsTests

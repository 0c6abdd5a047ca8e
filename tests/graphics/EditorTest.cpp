#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include "GraphicsFixtures.h"
#include "editor/Editor.h"
#include "engine/Engine.h"
#include "engine/FrameRateController.h"
#include "objects/GameObject.h"

namespace GraphicsTests
{
namespace
{

class Thing : public Objects::GameObject
{
public:
    GameObject* Clone() const override { return new Thing(); }
};

TEST(EditorState, StartsWithTheDocumentedValues)
{
    Editor::Destroy();
    const Editor& editor = *Editor::Get();
    EXPECT_FALSE(editor.IsOpen());
    EXPECT_EQ(editor.player, nullptr);
    EXPECT_EQ(editor.selectedObject, nullptr);
    EXPECT_TRUE(editor.resetWindowSize);
    EXPECT_TRUE(editor.noDialogOpen);
    EXPECT_TRUE(editor.cameraKeyboardControls);
    EXPECT_FALSE(editor.cameraMouseControls);
    EXPECT_EQ(editor.cameraMoveSpeed, 1.0f);
    EXPECT_TRUE(editor.showTitleBar && editor.resizable && editor.movable && editor.showScrollbars &&
                editor.collapsible && editor.showMenuBar);
    EXPECT_FALSE(editor.showBorders || editor.exitRequested || editor.pauseMenuOpen || editor.godMode ||
                 editor.dragging || editor.cheatPending);
    EXPECT_EQ(editor.cheatChoice, 0);
    EXPECT_TRUE(editor.lastKeys.keys.empty());
    Editor::Destroy();
}

TEST(EditorState, FrameStepKeepsPauseAndSelectionInStepWithTheEditor)
{
    Editor::Destroy();
    Editor& editor = *Editor::Get();
    Thing thing;
    editor.isOpen = true;
    editor.selectedObject = &thing;
    editor.pauseMenuOpen = true;
    editor.FrameStep();
    EXPECT_TRUE(thing.selected);
    EXPECT_TRUE(FrameRateController::Get()->paused);

    editor.pauseMenuOpen = false;
    editor.isOpen = false;
    editor.FrameStep();
    EXPECT_FALSE(thing.selected);
    EXPECT_EQ(editor.selectedObject, nullptr);
    EXPECT_FALSE(FrameRateController::Get()->paused);

    Thing other;
    editor.selectedObject = &thing;
    editor.OnObjectDeleted(&other);
    EXPECT_EQ(editor.selectedObject, &thing);
    editor.OnObjectDeleted(&thing);
    EXPECT_EQ(editor.selectedObject, nullptr);
    editor.RequestExit();
    EXPECT_TRUE(editor.exitRequested);
    Editor::Destroy();
    FrameRateController::Destroy();
}

/// The editor's UI on the real window, clicked through SDL the way a player's mouse would.
class ExitDialog : public PixelTest
{
protected:
    void SetUp() override
    {
        PixelTest::SetUp();
        window = graphics->GetWindow()->GetSdlWindow();
        editor = Editor::Get();
        // An editor made after the window (another test freed the first) is given the window here.
        editor->AttachWindow(window, graphics->GetWindow()->GetGlContext());
        ASSERT_TRUE(editor->HasUi());
    }

    /// One frame: SDL's events to the UI, then the editor's step and the end of the frame.
    void Frame()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            editor->ProcessEvent(event);
        }
        editor->FrameStep();
        graphics->EndFrame();
    }

    /// Centre of a dialog button: 0 "Yes", 1 "Cancel" (180 pixels wide, on the dialog's last row).
    ImVec2 Button(int index) const
    {
        const ImGuiWindow* dialog = ImGui::FindWindowByName("Exit?");
        if (!dialog)
        {
            return {-1, -1};
        }
        const ImGuiStyle& style = ImGui::GetStyle();
        const float height = ImGui::GetFontSize() + 2.0f * style.FramePadding.y;
        const float x =
            dialog->Pos.x + style.WindowPadding.x + 90.0f + index * (180.0f + style.ItemSpacing.x);
        const float y =
            dialog->Pos.y + dialog->Size.y - style.WindowPadding.y - style.ItemSpacing.y - height / 2.0f;
        return {x, y};
    }

    /// Moves the pointer onto `at`, waits (a bounded number of frames) until the UI sees it there, then
    /// presses and releases the left button over it.
    void Click(ImVec2 at)
    {
        // Other tests may open windows on the same display and take the pointer, so the window is raised
        // and the pointer placed again until the UI sees it.
        for (int frame = 0; frame < 400 && !PointerAt(at); ++frame)
        {
            if (frame % 20 == 0)
            {
                SDL_RaiseWindow(window);
                SDL_WarpMouseInWindow(window, static_cast<int>(at.x), static_cast<int>(at.y));
            }
            Frame();
            SDL_Delay(5);
        }
        ASSERT_TRUE(PointerAt(at)) << "the pointer never reached the button";
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        press.button.windowID = SDL_GetWindowID(window);
        press.button.x = static_cast<int>(at.x);
        press.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&press);
        Frame();
        Frame();
    }

    /// Clicks `at` until `done` holds, a few times at most: a window another test opens on the shared display
    /// can take the pointer in the middle of a click.
    template <typename Done> void ClickUntil(ImVec2 at, Done done)
    {
        for (int attempt = 0; attempt < 5 && !done(); ++attempt)
        {
            Click(at);
        }
    }

    static bool PointerAt(ImVec2 at)
    {
        const ImVec2 seen = ImGui::GetIO().MousePos;
        return static_cast<int>(seen.x) == static_cast<int>(at.x) &&
               static_cast<int>(seen.y) == static_cast<int>(at.y);
    }

    Editor* editor = nullptr;
    SDL_Window* window = nullptr;
};

TEST_F(ExitDialog, ShowsOverTheGameWhileRequestedAndCancelClosesIt)
{
    Frame();
    EXPECT_TRUE(Near(Pixel(2, 2), BackgroundPixel())) << "no dialog yet";
    editor->RequestExit();
    Frame();
    Frame();
    editor->FrameStep(); // look at the frame before it is presented
    EXPECT_FALSE(Near(Pixel(2, 2), BackgroundPixel())) << "the modal dims the game";
    graphics->EndFrame();

    ClickUntil(Button(1), [this] { return !editor->exitRequested; });
    EXPECT_FALSE(editor->exitRequested) << "Cancel";
    Frame();
    editor->FrameStep();
    EXPECT_TRUE(Near(Pixel(2, 2), BackgroundPixel())) << "the dialog is gone";
    graphics->EndFrame();
}

TEST_F(ExitDialog, YesEndsTheRun)
{
    Engine* engine = Engine::Get(); // the real engine around the same window
    ASSERT_TRUE(engine->running);
    editor->RequestExit();
    Frame();
    Frame();
    ClickUntil(Button(0), [engine] { return !engine->running; });
    EXPECT_FALSE(engine->running);
    Engine::Destroy();
}

} // namespace
} // namespace GraphicsTests

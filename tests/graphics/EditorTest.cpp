#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include "GraphicsFixtures.h"
#include "editor/Editor.h"
#include "engine/EventManager.h"
#include "engine/FrameRateController.h"
#include "game/Engine.h"
#include "input/InputManager.h"
#include "input/InputScript.h"
#include "objects/GameObject.h"

#include <sstream>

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
    editor.selection.Add(&thing);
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
    editor.selection.Add(&thing);
    editor.OnObjectDeleted(&other);
    EXPECT_EQ(editor.selectedObject, &thing);
    editor.OnObjectDeleted(&thing);
    EXPECT_EQ(editor.selectedObject, nullptr);
    editor.RequestExit();
    EXPECT_TRUE(editor.exitRequested);
    Editor::Destroy();
    FrameRateController::Destroy();
}

/// The editor's UI on the real window, driven as the engine drives it: each frame the input manager reads
/// SDL's queue (the UI sees every event first) after pushing that frame's scripted events, then the editor
/// steps. The pointer is the script's, never the system's, and the UI's time step is fixed, so nothing here
/// depends on the display's pointer, window focus or the speed of the machine.
class UiFrames : public PixelTest
{
protected:
    static constexpr float uiStep = 1.0f / 60.0f;

    void SetUp() override
    {
        PixelTest::SetUp();
        editor = Editor::Get();
        // An editor made after the window (another test freed the first) is given the window here.
        editor->AttachWindow(graphics->GetWindow()->GetSdlWindow(), graphics->GetWindow()->GetGlContext());
        ASSERT_TRUE(editor->HasUi());
        FrameRateController::Get()->SetFixedDt(uiStep);
        input = InputManager::Get();
        input->SetEventObserver([](const SDL_Event& event) { Editor::Get()->ProcessEvent(event); });
    }
    void TearDown() override
    {
        InputManager::Destroy(); // the next test starts with the system's pointer again
        FrameRateController::Get()->SetFixedDt(0.0f);
        EventManager::Get().ClearQueue();
    }

    /// Starts `text` as the script, its frame 0 being the next frame.
    void Play(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(script.Parse(text, error)) << error;
        frame = 0;
    }
    /// The input update and the editor's step of one frame; the picture is not yet presented.
    void Step()
    {
        script.PushEvents(frame++);
        input->Update();
        editor->FrameStep();
    }
    /// Presents the frame and delivers its events.
    void Present()
    {
        graphics->EndFrame();
        EventManager::Get().EndFrame();
    }
    void Frame()
    {
        Step();
        Present();
    }

    /// Centre of a dialog button: 0 "Yes", 1 "Cancel" (180 pixels wide, on the dialog's last row).
    static ImVec2 Button(const char* dialogName, int index)
    {
        const ImGuiWindow* dialog = ImGui::FindWindowByName(dialogName);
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

    /// Presses and releases the left button over `at` with the scripted pointer, one frame apart.
    void Click(ImVec2 at)
    {
        const std::string point =
            std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
        Play("0 mouse move " + point + "\n1 mouse down left " + point + "\n2 mouse up left " + point + "\n");
        for (int i = 0; i < 4; ++i)
        {
            Frame();
        }
    }

    static bool DialogShown(const char* name)
    {
        const ImGuiWindow* dialog = ImGui::FindWindowByName(name);
        return dialog && dialog->Active;
    }

    Editor* editor = nullptr;
    InputManager* input = nullptr;
    InputScript script;
    std::int64_t frame = 0;
};

class ExitDialog : public UiFrames
{
};

TEST_F(ExitDialog, ShowsOverTheGameWhileRequestedAndCancelClosesIt)
{
    Frame();
    EXPECT_TRUE(Near(Pixel(2, 2), BackgroundPixel())) << "no dialog yet";
    EXPECT_FALSE(DialogShown("Exit?"));
    editor->RequestExit();
    // The modal's dimming fades in over a sixth of a second of UI time: ten frames of a 60th.
    for (int i = 0; i < 10; ++i)
    {
        Frame();
    }
    Step(); // look at the frame before it is presented
    EXPECT_TRUE(DialogShown("Exit?"));
    EXPECT_FLOAT_EQ(GImGui->DimBgRatio, 1.0f) << "the fade follows the fixed UI step";
    EXPECT_FALSE(Near(Pixel(2, 2), BackgroundPixel())) << "the modal dims the game";
    Present();

    Click(Button("Exit?", 1));
    EXPECT_FALSE(editor->exitRequested) << "Cancel";
    Step();
    EXPECT_FALSE(DialogShown("Exit?"));
    EXPECT_TRUE(Near(Pixel(2, 2), BackgroundPixel())) << "the dialog is gone";
    Present();
}

TEST_F(ExitDialog, TheFadeAdvancesByTheFixedStepNotByTheClock)
{
    for (int i = 0; i < 10; ++i)
    {
        Frame(); // any dimming left from before is gone
    }
    editor->RequestExit();
    Frame(); // the pop-up opens
    const float start = GImGui->DimBgRatio;
    for (int i = 0; i < 3; ++i)
    {
        Frame();
        SDL_Delay(20); // slow frames must not fade faster
    }
    EXPECT_NEAR(GImGui->DimBgRatio - start, 3.0f * 6.0f * uiStep, 1e-4f);
    editor->exitRequested = false;
    Frame();
}

TEST_F(ExitDialog, YesEndsTheRunButAClickBesideTheButtonsDoesNot)
{
    Engine::Get(); // the real engine around the same window
    ASSERT_TRUE(Vantri::GameSession::Current().running);
    FrameRateController::Get()->SetFixedDt(
        uiStep); // the engine's start-up set the step from the command line
    editor->RequestExit();
    Frame();
    Frame();
    const ImVec2 yes = Button("Exit?", 0);
    Click(ImVec2(yes.x, yes.y - 60.0f)); // on the dialog's text
    EXPECT_TRUE(Vantri::GameSession::Current().running);
    EXPECT_TRUE(editor->exitRequested);
    Click(yes);
    EXPECT_FALSE(Vantri::GameSession::Current().running);
    Engine::Destroy();
}

/// Keys and text from a script reach the UI library as typed ones would.
class ScriptedUiInput : public UiFrames
{
};

TEST_F(ScriptedUiInput, HeldModifiersReachTheEditorAndTheUiAsTyped)
{
    const struct
    {
        const char* keys;
        bool ctrl;
        bool shift;
        bool alt;
        SDL_Scancode key;
    } cases[] = {
        {"Left Ctrl\ns", true, false, false, SDL_SCANCODE_S},
        {"Left Ctrl\nLeft Shift\ns", true, true, false, SDL_SCANCODE_S},
        {"Left Alt\nt", false, false, true, SDL_SCANCODE_T},
    };
    for (const auto& c : cases)
    {
        std::string down;
        std::string up;
        std::istringstream names(c.keys);
        for (std::string name; std::getline(names, name);)
        {
            down += "0 key down " + name + "\n";
            up = "1 key up " + name + "\n" + up;
        }
        Play(down + up);
        script.PushEvents(frame++);
        input->Update();
        // What the UI library took from the key events, before its next frame starts.
        const ImGuiIO& io = ImGui::GetIO();
        EXPECT_EQ(io.KeyCtrl, c.ctrl) << c.keys;
        EXPECT_EQ(io.KeyShift, c.shift) << c.keys;
        EXPECT_EQ(io.KeyAlt, c.alt) << c.keys;
        EXPECT_TRUE(io.KeysDown[c.key]) << c.keys;
        editor->FrameStep();
        Present();
        EXPECT_EQ(editor->ctrlDown, c.ctrl) << c.keys;
        EXPECT_EQ(editor->shiftDown, c.shift) << c.keys;
        EXPECT_EQ(editor->altDown, c.alt) << c.keys;

        Frame(); // every key up again
        EXPECT_FALSE(io.KeyCtrl || io.KeyShift || io.KeyAlt) << c.keys;
        EXPECT_FALSE(io.KeysDown[c.key]) << c.keys;
        EXPECT_EQ(SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT), 0) << c.keys;
    }
}

TEST_F(ScriptedUiInput, TextIsTypedIntoTheFocusedField)
{
    Frame(); // the UI's font and display size are set up by a first editor frame
    char field[64] = "";
    const std::string typed = "Halcyra #2, \xc3\xa9t\xc3\xa9 et hiver, printemps"; // more than one text event
    Play("2 text " + typed + "\n");
    for (int i = 0; i < 4; ++i)
    {
        script.PushEvents(frame++);
        input->Update();
        ImGui::NewFrame();
        ImGui::Begin("Typing");
        if (i == 0)
        {
            ImGui::SetKeyboardFocusHere();
        }
        ImGui::InputText("name", field, sizeof(field));
        ImGui::End();
        ImGui::Render();
        EventManager::Get().EndFrame();
    }
    EXPECT_EQ(std::string(field), typed);
}

} // namespace
} // namespace GraphicsTests

#include "editor/DialogNavigation.h"

#include <SDL.h>
#include <algorithm>

#include <imgui.h>
#include <imgui_internal.h>

#include "editor/Editor.h"
#include "editor/PauseMenu.h"
#include "input/InputManager.h"
#include "interface/MenuNavigator.h"

namespace Vantri::DialogNavigation
{

namespace
{

bool Down(ButtonState state)
{
    return state == Pressed || state == Held;
}

/// How far the stick leans past its dead zone, 0 to 1; `sign` picks the side.
float Lean(std::int32_t value, int sign)
{
    const float past = static_cast<float>(sign * value - InputManager::DeadZone);
    return past <= 0.0f ? 0.0f : std::min(1.0f, past / static_cast<float>(32767 - InputManager::DeadZone));
}

} // namespace

bool Wanted(const Editor& editor)
{
    return editor.pauseMenuOpen || editor.cheatsOpen || editor.AnyDialogRequested();
}

void FeedInput(const Editor& editor)
{
    ImGuiIO& io = ImGui::GetIO();
    const bool wanted = Wanted(editor);
    constexpr ImGuiConfigFlags navigation =
        ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    io.ConfigFlags = wanted ? (io.ConfigFlags | navigation) : (io.ConfigFlags & ~navigation);
    const InputManager* input = InputManager::Find();
    if (!wanted || !input)
    {
        return;
    }
    // The platform layer reads only a controller the system has (and a script's presses never reach that),
    // so the UI is given the controller the game sees.
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
    const auto pad = [&io, input](ImGuiNavInput nav, int slot)
    {
        if (Down(input->ControllerState(slot)))
        {
            io.NavInputs[nav] = 1.0f;
        }
    };
    pad(ImGuiNavInput_Activate, PadA);
    pad(ImGuiNavInput_Cancel, PadB);
    pad(ImGuiNavInput_Menu, PadX);
    pad(ImGuiNavInput_Input, PadY);
    pad(ImGuiNavInput_DpadUp, PadUp);
    pad(ImGuiNavInput_DpadDown, PadDown);
    pad(ImGuiNavInput_DpadLeft, PadLeft);
    pad(ImGuiNavInput_DpadRight, PadRight);
    io.NavInputs[ImGuiNavInput_LStickLeft] = Lean(input->Axis(0), -1);
    io.NavInputs[ImGuiNavInput_LStickRight] = Lean(input->Axis(0), 1);
    io.NavInputs[ImGuiNavInput_LStickUp] = Lean(input->Axis(1), -1);
    io.NavInputs[ImGuiNavInput_LStickDown] = Lean(input->Axis(1), 1);
    // The library moves the focus only with the d-pad (its stick scrolls), where the game's menus move it
    // with either: a stick leaning as far as a menu wants counts as the d-pad held that way, repeats and all.
    const struct
    {
        int axis;
        int sign;
        ImGuiNavInput dpad;
    } directions[] = {{0, -1, ImGuiNavInput_DpadLeft},
                      {0, 1, ImGuiNavInput_DpadRight},
                      {1, -1, ImGuiNavInput_DpadUp},
                      {1, 1, ImGuiNavInput_DpadDown}};
    for (const auto& direction : directions)
    {
        if (direction.sign * input->Axis(direction.axis) >= MenuNavigator::stickDeadZone)
        {
            io.NavInputs[direction.dpad] = 1.0f;
        }
    }
    const bool typing = io.WantTextInput;
    if (!typing)
    {
        // The library takes Enter for text fields only; in a dialog of buttons it presses, as Space does.
        const auto key = [input](SDL_Keycode code) { return Down(input->KeyState(code)); };
        // Only an Enter pressed now: one still held from a name field's Enter would answer the question
        // that Enter just opened ("Overwrite LEVEL?") before the designer has read it.
        const auto pressed = [input](SDL_Keycode code) { return input->KeyState(code) == Pressed; };
        if (pressed(SDLK_RETURN) || pressed(SDLK_KP_ENTER))
        {
            io.NavInputs[ImGuiNavInput_Activate] = 1.0f;
        }
        if (key(SDLK_w))
        {
            io.NavInputs[ImGuiNavInput_DpadUp] = 1.0f;
        }
        if (key(SDLK_s))
        {
            io.NavInputs[ImGuiNavInput_DpadDown] = 1.0f;
        }
    }
    // The focus is hidden after the mouse was used; a key or button for it shows it again, so the first
    // press already acts on what has the focus rather than only revealing it.
    const bool navKey =
        !typing && (input->KeyState(SDLK_UP) == Pressed || input->KeyState(SDLK_DOWN) == Pressed ||
                    input->KeyState(SDLK_LEFT) == Pressed || input->KeyState(SDLK_RIGHT) == Pressed ||
                    input->KeyState(SDLK_SPACE) == Pressed || input->KeyState(SDLK_TAB) == Pressed);
    bool navInput = navKey;
    for (int nav = 0; nav < ImGuiNavInput_COUNT; ++nav)
    {
        navInput = navInput || io.NavInputs[nav] > 0.0f;
    }
    if (navInput && GImGui)
    {
        GImGui->NavDisableHighlight = false;
    }
}

void SafeAnswer()
{
    if (!ImGui::IsWindowAppearing())
    {
        return;
    }
    ImGui::SetItemDefaultFocus();
    // The default above is taken only when the library starts the window's navigation itself; setting the
    // focus too makes it certain, whatever opened the dialog.
    ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
    // Shown from the start, so the player sees what Enter or A would answer before pressing anything.
    GImGui->NavDisableHighlight = false;
}

void FollowHover()
{
    const ImGuiIO& io = ImGui::GetIO();
    const bool moved = io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f;
    if (moved && ImGui::IsItemHovered() && GImGui && GImGui->NavId != ImGui::GetItemID())
    {
        ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
    }
}

bool Back(Editor& editor)
{
    if (editor.guard.Asking())
    {
        editor.guard.Answer(editor, UnsavedGuard::Choice::Cancel);
        return true;
    }
    if (editor.exitRequested)
    {
        editor.exitRequested = false;
        return true;
    }
    if (GameSession& session = GameSession::Current(); !session.newGameLevel.empty())
    {
        session.newGameLevel.clear(); // "Start a new game?" answered Cancel: the game in progress stays
        return true;
    }
    if (editor.isOpen && !editor.pauseMenuOpen && !editor.cheatsOpen)
    {
        // The questions that come by themselves: the answer that keeps the designer's work as it is.
        if (editor.recovery.Asking())
        {
            editor.recovery.Cancel();
            return true;
        }
        if (editor.liveReload.Asking())
        {
            editor.liveReload.Answer(editor, false);
            return true;
        }
        // The editor's own questions and name fields: Escape is their "Cancel" too.
        bool Editor::*const dialogs[] = {&Editor::saveStateAsRequested,  &Editor::changeStateRequested,
                                         &Editor::resetStateRequested,   &Editor::deleteRequested,
                                         &Editor::saveObjectAsRequested, &Editor::loadModelRequested};
        bool cancelled = false;
        for (bool Editor::*request : dialogs)
        {
            cancelled = cancelled || editor.*request;
            editor.*request = false;
        }
        if (cancelled)
        {
            return true;
        }
    }
    // The pause menu is drawn over the cheats, so it is the one to leave first.
    if (editor.pauseMenuOpen)
    {
        bool Editor::*const confirmations[] = {&Editor::restartRequested, &Editor::optionsRequested,
                                               &Editor::mainMenuRequested, &Editor::howToPlayRequested,
                                               &Editor::creditsRequested};
        bool cancelled = false;
        for (bool Editor::*request : confirmations)
        {
            cancelled = cancelled || editor.*request;
            editor.*request = false;
        }
        if (!cancelled)
        {
            PauseMenu::OnEscape(editor); // as "Continue", with the music's mix put back
        }
        return true;
    }
    if (editor.cheatsOpen)
    {
        if (editor.cheatPending)
        {
            editor.cheatPending = false;
        }
        else
        {
            editor.cheatsOpen = false;
        }
        return true;
    }
    return false;
}

} // namespace Vantri::DialogNavigation

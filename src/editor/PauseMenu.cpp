/*
 * Draws the pause menu and carries out what the player picks in it. Escape flips `pauseMenuOpen`;
 * a menu entry that needs confirming merely raises its request flag in the Editor, and the next
 * Draw finds that flag and shows the question in place of the menu. Yes lowers the flag, closes
 * the menu and changes or resets the game state, while Cancel lowers just the flag. The flags live
 * in the Editor, so nothing is remembered here between frames.
 */
#include "editor/PauseMenu.h"

#include <string>

#include <imgui.h>

#include "audio/AudioManager.h"
#include "editor/DialogNavigation.h"
#include "editor/Dialogs.h"
#include "editor/Editor.h"
#include "objects/GameStateManager.h"

namespace Vantri::PauseMenu
{

namespace
{

constexpr float buttonWidth = 180.0f;
constexpr int fullTrack = 0;
constexpr int pauseTrack = 1;

/// One pause confirmation: its request flag, its dialog and where "Yes" leads (empty: reload the level).
struct Confirmation
{
    bool Editor::*request;
    const char* title;
    const char* text;
    const char* state;
};

// Draw searches these rows from the top, so their order is the priority when several flags are
// set: with restart and credits both requested, the restart question comes first.
const Confirmation confirmations[] = {
    {&Editor::restartRequested, "Restart Level?",
     "Are you sure you wish to restart? You will lose all progress!", ""},
    {&Editor::optionsRequested, "Exit to Options?", "Are you sure you want to open the Options Menu?",
     "Options"},
    {&Editor::mainMenuRequested, "Return to Menu?",
     "Are you sure you wish to exit to the Menu? You will lose all progress!", "MainMenu"},
    {&Editor::howToPlayRequested, "Go To Controls?",
     "Are you sure you wish to exit to the Controls? You will lose all progress!", "HowToPlay"},
    {&Editor::creditsRequested, "Play Credits?",
     "Are you sure you wish to exit to the Credits? You will lose all progress!", "Credits"},
};

void DrawConfirmation(Editor& editor, const Confirmation& confirmation)
{
    // None leaves the flag set, so the same question is drawn again next frame until Yes or Cancel
    // comes.
    switch (Dialogs::Confirm(confirmation.title, confirmation.text))
    {
    case Dialogs::Answer::Yes:
    {
        editor.*confirmation.request = false;
        editor.pauseMenuOpen = false;
        const std::string target = confirmation.state;
        if (target.empty())
        {
            Objects::GameStateManager::Get()->Reset();
        }
        else
        {
            Objects::GameStateManager::Get()->ChangeState(target);
        }
        return;
    }
    case Dialogs::Answer::Cancel:
        editor.*confirmation.request = false; // the menu returns on the next frame
        break;
    case Dialogs::Answer::None:
        break;
    }
}

/// A gap with a double rule between the menu's entries.
void Divider(int spacings = 1)
{
    // The gap is put on both sides of the rule: Divider(2) gives two spacings above and two below.
    for (int i = 0; i < spacings; ++i)
    {
        ImGui::Spacing();
    }
    ImGui::Separator();
    ImGui::Separator();
    for (int i = 0; i < spacings; ++i)
    {
        ImGui::Spacing();
    }
}

bool MenuButton(const char* label)
{
    // Height 0 lets ImGui size the button from the font and frame padding.
    const bool pressed = ImGui::Button(label, ImVec2(buttonWidth, 0.0f));
    DialogNavigation::FollowHover();
    return pressed;
}

void DrawMenu(Editor& editor)
{
    if (!ImGui::IsPopupOpen("Paused"))
    {
        ImGui::OpenPopup("Paused");
    }
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10.0f, 10.0f));
    const bool shown = ImGui::BeginPopupModal("Paused", nullptr,
                                              ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                                  ImGuiWindowFlags_AlwaysAutoResize);
    // BeginPopupModal has already taken the padding, and popping before the early return keeps the
    // style stack balanced on both paths.
    ImGui::PopStyleVar();
    // EndPopup may be called only after a BeginPopupModal that returned true.
    if (!shown)
    {
        return;
    }
    ImGui::Spacing();
    if (MenuButton("Continue"))
    {
        editor.pauseMenuOpen = false;
        ImGui::CloseCurrentPopup();
    }
    DialogNavigation::SafeAnswer();
    const struct
    {
        const char* label;
        bool Editor::*request;
    } entries[] = {{"Restart", &Editor::restartRequested},
                   {"Options", &Editor::optionsRequested},
                   {"How To Play", &Editor::howToPlayRequested},
                   {"Credits", &Editor::creditsRequested},
                   {"Main Menu", &Editor::mainMenuRequested}};
    for (const auto& entry : entries)
    {
        Divider();
        if (MenuButton(entry.label))
        {
            // Draw has already passed its confirmation loop in this frame, so the question appears
            // on the next call.
            editor.*entry.request = true;
        }
    }
    Divider(2);
    if (MenuButton("Quit Game"))
    {
        // No row of `confirmations` covers this flag, so Draw shows no question for it.
        editor.exitRequested = true;
    }
    ImGui::Spacing();
    ImGui::EndPopup();
}

} // namespace

void OnEscape(Editor& editor)
{
    const Objects::GameStateManager* states = Objects::GameStateManager::Get();
    if (states->Current() != levelName)
    {
        return;
    }
    editor.pauseMenuOpen = !editor.pauseMenuOpen;
    // The menu has been toggled by now; without music just the volumes are left alone.
    if (!AudioManager::IsMusicPlaying(fullTrack))
    {
        return;
    }
    // The pause track plays in step with the full one from the start; the menu only cross-fades them.
    AudioManager::SetMusicTrackVolume(fullTrack, editor.pauseMenuOpen ? 0.3f : 0.8f);
    AudioManager::SetMusicTrackVolume(pauseTrack, editor.pauseMenuOpen ? 0.8f : 0.0f);
}

void Draw(Editor& editor)
{
    for (const Confirmation& confirmation : confirmations)
    {
        if (editor.*confirmation.request)
        {
            DrawConfirmation(editor, confirmation);
            return;
        }
    }
    DrawMenu(editor);
}

} // namespace Vantri::PauseMenu

/*
 * Runs the cheat window and carries out the chosen jump. A jump button only records its number and
 * marks it pending; DrawConfirmation then asks, and a "Yes" leads to Teleport, which reads the
 * recorded number. Muting the music and God Mode bypass that path and take effect at once. All the
 * state is kept in the editor's fields, so the functions share nothing else.
 */
#include "editor/Cheats.h"

#include <string>

#include <imgui.h>

#include "audio/AudioManager.h"
#include "editor/DialogNavigation.h"
#include "editor/Dialogs.h"
#include "editor/Editor.h"
#include "editor/PauseMenu.h"
#include "objects/GameObject.h"
#include "objects/GameStateManager.h"
#include "objects/Transform.h"

namespace Vantri::Cheats
{

namespace
{

constexpr float buttonWidth = 180.0f;
constexpr float margin = 20.0f; // pixels kept free above and below the window
// Divides the numbering: choices up to this one index the checkpoint table, and the ones above it
// index the screens. Changing it shifts the screen choices and calls for a matching choiceCount.
constexpr std::int32_t checkpointCount = 8;
constexpr ImGuiWindowFlags fixedFlags =
    ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize;

const glm::vec2 checkpoints[checkpointCount] = {{-315.0f, -40.0f},   {1300.0f, -195.0f}, {2070.0f, 335.0f},
                                                {3090.0f, -300.0f},  {4990.0f, -525.0f}, {6530.0f, -800.0f},
                                                {5050.0f, -1270.0f}, {6380.0f, -1300.0f}};

/// The screens of choices 9, 10 and 11.
const char* const screens[] = {"Lose", "Scene5", "Credits"};

// Changes only the request; neither the player nor the game state is touched until the question is
// answered.
void Choose(Editor& editor, std::int32_t choice)
{
    editor.cheatPending = true;
    editor.cheatChoice = choice;
}

} // namespace

glm::vec2 CheckpointPosition(std::int32_t choice)
{
    // Choices start at 1 and the table at 0, so choice 3 reads checkpoints[2], which is (2070,
    // 335).
    return choice >= 1 && choice <= checkpointCount ? checkpoints[choice - 1] : glm::vec2(0.0f);
}

void OnBackslash(Editor& editor)
{
    if (Objects::GameStateManager::Get()->Current() == PauseMenu::levelName)
    {
        editor.cheatsOpen = !editor.cheatsOpen;
    }
}

void DrawWindow(Editor& editor)
{
    // A modal must be opened before it can begin. The check keeps this from reopening it on every
    // frame.
    if (!ImGui::IsPopupOpen("Cheats"))
    {
        ImGui::OpenPopup("Cheats");
    }
    ImGui::SetNextWindowFocus();
    // 500 wide, and as tall as its contents up to the window's height less a margin: with the checkpoints
    // open it needs about 750 pixels, more than a 720-pixel window has, so it scrolls there. It stays centred
    // as it grows and shrinks.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // On a 720-pixel display the height limit is 720 - 2 * 20 = 680.
    ImGui::SetNextWindowSizeConstraints(ImVec2(500.0f, 0.0f), ImVec2(display.x, display.y - 2.0f * margin));
    // The pivot of 0.5 places the window's middle, not its corner, at the middle of the display.
    ImGui::SetNextWindowPos(ImVec2(display.x / 2.0f, display.y / 2.0f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // Passing the flag gives the window a close button that clears cheatsOpen. When this returns
    // false, EndPopup must not be called.
    if (!ImGui::BeginPopupModal("Cheats", &editor.cheatsOpen, fixedFlags))
    {
        return;
    }
    if (ImGui::Button("Mute Music"))
    {
        AudioManager::FadeMusicTo(0.0f);
    }
    // Works on the last item submitted, so it has to come directly after its button, here and in
    // the loops below.
    DialogNavigation::FollowHover();
    ImGui::Spacing();
    ImGui::Checkbox("God Mode", &editor.godMode);
    ImGui::Spacing();
    if (ImGui::CollapsingHeader("Checkpoints"))
    {
        ImGui::Indent();
        ImGui::Indent();
        ImGui::Spacing();
        for (std::int32_t i = 1; i <= checkpointCount; ++i)
        {
            const std::string label = "Checkpoint " + std::to_string(i);
            if (ImGui::Button(label.c_str(), ImVec2(buttonWidth, 0.0f)))
            {
                Choose(editor, i);
            }
            DialogNavigation::FollowHover();
        }
        ImGui::Unindent();
        ImGui::Unindent();
        ImGui::Separator();
        ImGui::Separator();
    }
    const char* const labels[] = {"Lose Screen", "Win Screen", "Credits"};
    for (std::int32_t i = 0; i < 3; ++i)
    {
        ImGui::Spacing();
        if (ImGui::Button(labels[i], ImVec2(buttonWidth, 0.0f)))
        {
            // Gives 9, 10 and 11 for i = 0, 1 and 2. The labels must stay in the same order as the
            // screens array, since only the number is passed on.
            Choose(editor, checkpointCount + 1 + i);
        }
        DialogNavigation::FollowHover();
    }
    ImGui::EndPopup();
}

void DrawConfirmation(Editor& editor)
{
    switch (Dialogs::Confirm(
        "Cheat Confirmation",
        "Are you sure you wish to activate this cheat? You could potentially lose progress!"))
    {
    case Dialogs::Answer::Yes:
        // The flags can be cleared first because Teleport depends only on cheatChoice, which is
        // left as it is.
        editor.cheatPending = false;
        editor.cheatsOpen = false;
        Teleport(editor);
        break;
    case Dialogs::Answer::Cancel:
        editor.cheatPending = false; // the window returns on the next frame
        break;
    // No answer yet: the request stays pending, and the next call asks again.
    case Dialogs::Answer::None:
        break;
    }
}

void Teleport(Editor& editor)
{
    const std::int32_t choice = editor.cheatChoice;
    if (choice >= 1 && choice <= checkpointCount)
    {
        // A player without a transform is neither moved nor marked as teleported.
        Objects::Components::Transform* transform = Objects::GetTransform(editor.player);
        if (transform)
        {
            const glm::vec2 point = CheckpointPosition(choice);
            transform->SetPosition(point.x, point.y);
            editor.player->teleported = true; // no contact from where it was may act on it
        }
        return;
    }
    if (choice > checkpointCount && choice <= choiceCount)
    {
        // Choice 10 becomes index 10 - 8 - 1 = 1, the second screen. The range check above keeps
        // the index between 0 and 2.
        Objects::GameStateManager::Get()->ChangeState(screens[choice - checkpointCount - 1]);
    }
}

} // namespace Vantri::Cheats

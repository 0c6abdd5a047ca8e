/*
 * Draws modal yes/no questions with Dear ImGui and acts on the answer in the frame it is given.
 * Confirm shows the pop-up and reports the click; the two dialogs call it in each frame they are
 * drawn and turn the answer into an action. A question lasts as long as its request does, a flag
 * on the editor or a level name in the session, so each branch that settles one also updates that
 * request.
 */
#include "editor/Dialogs.h"

#include <imgui.h>

#include "editor/DialogNavigation.h"
#include "editor/Editor.h"
#include "objects/GameStateManager.h"
#include "objects/Progress.h"

namespace Vantri::Dialogs
{

namespace
{
constexpr float buttonWidth = 180.0f;
constexpr ImGuiWindowFlags dialogFlags =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize;
} // namespace

Answer Confirm(const char* title, const char* text)
{
    // Opened every frame while requested, so the dialog comes back after another pop-up closes.
    if (!ImGui::IsPopupOpen(title))
    {
        ImGui::OpenPopup(title);
    }
    Answer answer = Answer::None;
    if (ImGui::BeginPopupModal(title, nullptr, dialogFlags))
    {
        ImGui::Spacing();
        ImGui::TextUnformatted(text);
        ImGui::Spacing();
        if (ImGui::Button("Yes", ImVec2(buttonWidth, 0.0f)))
        {
            answer = Answer::Yes;
        }
        // FollowHover and SafeAnswer act on the item drawn last, so these calls have to stay
        // directly behind their own button.
        DialogNavigation::FollowHover();
        ImGui::SameLine();
        if (ImGui::Button("Cancel", ImVec2(buttonWidth, 0.0f)))
        {
            answer = Answer::Cancel;
            ImGui::CloseCurrentPopup();
        }
        DialogNavigation::FollowHover();
        DialogNavigation::SafeAnswer(); // a stray Enter keeps the player where they were
        ImGui::Spacing();
        ImGui::EndPopup();
    }
    return answer;
}

void DrawExitDialog(Editor& editor)
{
    switch (Confirm("Exit?", "Are you sure you want to exit?"))
    {
    case Answer::Yes:
        // Ending the run is passed on as an action, so the guard can put its own question first.
        // If it asks nothing, exitRequested stays true.
        editor.guard.Ask(editor, "before exiting", [] { GameSession::Current().running = false; });
        // Asked about unsaved work instead: that question replaces this one.
        editor.exitRequested = !editor.guard.Asking();
        break;
    case Answer::Cancel:
        editor.exitRequested = false;
        break;
    case Answer::None:
        break;
    }
}

void DrawNewGameDialog()
{
    GameSession& session = GameSession::Current();
    switch (Confirm("Start a new game?", "The game in progress will be lost."))
    {
    case Answer::Yes:
    {
        // The name is both the request and the target level, so it is copied before clear() ends
        // the request and empties it.
        const std::string level = session.newGameLevel;
        session.newGameLevel.clear();
        Progress::Current().Clear();
        Objects::GameStateManager::Get()->ChangeState(level);
        break;
    }
    case Answer::Cancel:
        session.newGameLevel.clear();
        break;
    case Answer::None:
        break;
    }
}

} // namespace Vantri::Dialogs

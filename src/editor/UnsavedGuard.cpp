/*
 * Holds back an action until the question of unsaved changes is settled. Ask stores it in
 * `pending`, Draw shows the question each frame while that is set, and Answer either passes it to
 * Run or drops it. `pending` doubles as the sign that a question is open, and `running` marks the
 * time the action executes.
 */
#include "editor/UnsavedGuard.h"

#include <utility>

#include <imgui.h>

#include "editor/DialogNavigation.h"
#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorFiles.h"
#include "editor/EditorWidgets.h"
#include "editor/LevelRecovery.h"
#include "objects/GameStateManager.h"

namespace Vantri
{

namespace
{
constexpr const char* title = "Unsaved Changes";
constexpr float buttonWidth = 180.0f;
} // namespace

void UnsavedGuard::Ask(Editor& editor, const std::string& what, std::function<void()> action,
                       bool holdGameOnCancel)
{
    // An action passed now is dropped, not queued. This also covers a call made by the running
    // action itself.
    if (running || Asking())
    {
        return;
    }
    if (!EditHistory::Get().IsDirty())
    {
        // Even without a question the action goes through Run, so Running() is true while it
        // executes.
        pending = std::move(action);
        Run();
        return;
    }
    pending = std::move(action);
    holdGame = holdGameOnCancel;
    // Edited meshes are named too: "Save" writes them with the level.
    const bool meshes = !EditHistory::Get().UnsavedMeshes().empty();
    question = "\"" + Objects::GameStateManager::Get()->Current() + "\" has unsaved changes" +
               (meshes ? " (edited meshes too)" : "") + ".\nSave them " + what + "?";
    editor.status.Report(true, "Unsaved changes: Save, Discard or Cancel " + what);
}

void UnsavedGuard::Run()
{
    std::function<void()> action;
    // Emptying `pending` first means Asking() is already false while the action runs.
    action.swap(pending);
    running = true;
    action();
    running = false;
}

void UnsavedGuard::Answer(Editor& editor, Choice choice)
{
    if (!Asking())
    {
        return;
    }
    switch (choice)
    {
    case Choice::Save:
        // After a failed save `pending` stays set, so the designer can try again or choose
        // otherwise.
        if (EditorFiles::SaveWork(editor.status))
        {
            Run();
        }
        break;
    case Choice::Discard:
        // This must come before Run: the action may change the state, and Current() would then
        // name another level.
        LevelRecovery::Discard(Objects::GameStateManager::Get()->Current());
        Run();
        break;
    case Choice::Cancel:
        pending = nullptr;
        if (holdGame)
        {
            editor.playing = false;
            Editor::ApplyHold();
            editor.status.Report(true, "Stayed in \"" + Objects::GameStateManager::Get()->Current() +
                                           "\"; the game is paused (Play or F5 runs it)");
        }
        break;
    }
}

void UnsavedGuard::Draw(Editor& editor)
{
    if (!Asking())
    {
        return;
    }
    if (!ImGui::IsPopupOpen(title))
    {
        ImGui::OpenPopup(title);
    }
    if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove))
    {
        return;
    }
    ImGui::TextUnformatted(question.c_str());
    ImGui::Spacing();
    Choice choice = Choice::Cancel;
    bool answered = false;
    if (EditorWidgets::Button("Save", buttonWidth))
    {
        choice = Choice::Save;
        answered = true;
    }
    DialogNavigation::FollowHover();
    ImGui::SameLine();
    if (EditorWidgets::Button("Discard", buttonWidth))
    {
        choice = Choice::Discard;
        answered = true;
    }
    DialogNavigation::FollowHover();
    ImGui::SameLine();
    if (EditorWidgets::Button("Cancel", buttonWidth))
    {
        choice = Choice::Cancel;
        answered = true;
    }
    DialogNavigation::FollowHover();
    DialogNavigation::SafeAnswer(); // a stray Enter must not discard the designer's work
    if (answered)
    {
        Answer(editor, choice);
    }
    // Answer may leave the question open after a failed save, so the popup closes only once
    // nothing is pending.
    if (!Asking())
    {
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

} // namespace Vantri

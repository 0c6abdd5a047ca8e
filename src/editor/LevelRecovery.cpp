/*
 * Keeps a spare copy of the level being edited and offers it back. `Step` drives both halves: a
 * timer that ends in `Write`, and one look per level that sets `asking`. While that flag is set,
 * `DrawOffer` shows a modal question whose buttons restore, discard or keep the copy, and each
 * clears the flag. `LevelChanged` has to be called on a level switch, or `looked` stays set and
 * the new level's copy goes unnoticed.
 */
#include "editor/LevelRecovery.h"

#include <cstdio>
#include <filesystem>

#include <imgui.h>

#include "editor/DialogNavigation.h"
#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorStatus.h"
#include "editor/EditorWidgets.h"
#include "engine/JsonFile.h"
#include "engine/VideoSettings.h"
#include "objects/GameStateManager.h"

namespace Vantri
{

namespace
{

namespace fs = std::filesystem;

constexpr const char* title = "Restore Unsaved Work?";
constexpr float buttonWidth = 180.0f;

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

std::string LevelRecovery::PathFor(const std::string& name)
{
    const std::string folder = VideoSettings::UserFolder();
    if (folder.empty() || name.empty())
    {
        return "";
    }
    // The folder is joined as it stands, so it must already end in a separator: "u/" and "cave"
    // give "u/Recovery/cave.json".
    return folder + "Recovery/" + name + ".json";
}

void LevelRecovery::Discard(const std::string& name)
{
    const std::string path = PathFor(name);
    std::error_code ignored;
    // With an error code, `remove` does not throw, and it returns false when there was no file, so
    // the message appears only after a real removal.
    if (!path.empty() && fs::remove(path, ignored))
    {
        std::printf("Editor: removed the recovery copy %s\n", path.c_str());
    }
}

bool LevelRecovery::HasNewerCopy(const std::string& name)
{
    const std::string copy = PathFor(name);
    std::error_code error;
    if (copy.empty() || !fs::is_regular_file(copy, error))
    {
        return false;
    }
    const fs::path level = Objects::GameStateManager::Get()->PathOf(name);
    if (!fs::is_regular_file(level, error))
    {
        // With the level's own file gone, the copy counts as newer whatever its date.
        return true;
    }
    const fs::file_time_type copyTime = fs::last_write_time(copy, error);
    const fs::file_time_type levelTime = fs::last_write_time(level, error);
    // Equal times do not count as newer, so a copy as old as the level brings no offer.
    return !error && copyTime > levelTime;
}

bool LevelRecovery::Write(EditorStatus& status)
{
    Objects::GameStateManager* states = Objects::GameStateManager::Get();
    if (states->Current().empty())
    {
        return false; // no level, nothing of it to keep
    }
    const std::string path = PathFor(states->Current());
    if (path.empty())
    {
        status.Report(false, "Autosave skipped: there is no per-user data folder for a recovery copy");
        return false;
    }
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    JsonFile copy;
    copy.SetPath(path);
    copy.root = Objects::GameStateManager::Document();
    // `Save` returns true on failure, so this branch is the error path.
    if (copy.Save())
    {
        status.Report(false, "Autosave failed: could not write " + path + " (" + copy.SaveError() + ")");
        return false;
    }
    status.Report(true, "Autosaved " + Quoted(states->Current()) + " to " + path);
    return true;
}

bool LevelRecovery::Restore(EditorStatus& status)
{
    Objects::GameStateManager* states = Objects::GameStateManager::Get();
    const std::string path = PathFor(states->Current());
    std::string problem = "there is no per-user data folder";
    // An empty path skips the load, and the text set above then serves as the reason.
    if (path.empty() || !states->LoadObjectsFrom(path, &problem))
    {
        // Both stay: the level as its file has it, and the copy for whoever can mend it by hand.
        status.Report(false, "Could not restore " + Quoted(states->Current()) + " from " + path + ": " +
                                 problem + "; the level and the copy are kept");
        return false;
    }
    EditHistory& history = EditHistory::Get();
    // The old steps belong to objects the load has just replaced, so undoing them would no longer
    // make sense.
    history.Clear();
    history.MarkUnsaved(); // restored work is not in the level's file until it is saved
    status.Report(true, "Restored " + Quoted(states->Current()) + " from " + path + " (not saved yet)");
    return true;
}

void LevelRecovery::LevelChanged()
{
    looked = false;
    asking = false;
    unsavedFor = 0.0f;
}

void LevelRecovery::Step(Editor& editor, float seconds)
{
    if (!EditHistory::Get().LevelDirty())
    {
        // A single frame without unsaved changes restarts the count, so the interval must pass
        // unbroken.
        unsavedFor = 0.0f;
    }
    else if ((unsavedFor += seconds) >= interval)
    {
        // Reset before the write and whatever its result: after a failure the next try comes a
        // full interval later, not on the next frame.
        unsavedFor = 0.0f;
        Write(editor.status);
    }
    if (!looked && editor.isOpen && !editor.AnyDialogRequested() && !editor.pauseMenuOpen &&
        !editor.cheatsOpen)
    {
        // Set only once the editor is free to ask, so a busy editor delays the look instead of
        // losing it. From then on the disk is not checked again each frame.
        looked = true;
        asking = HasNewerCopy(Objects::GameStateManager::Get()->Current());
    }
}

void LevelRecovery::DrawOffer(Editor& editor)
{
    if (!asking)
    {
        return;
    }
    if (!ImGui::IsPopupOpen(title))
    {
        // Opens the popup on the first frame of the question, and again if ImGui has closed it
        // while an answer is still due.
        ImGui::OpenPopup(title);
    }
    if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove))
    {
        return;
    }
    const std::string name = Objects::GameStateManager::Get()->Current();
    ImGui::Text("An autosaved copy of \"%s\" is newer than its file.", name.c_str());
    ImGui::TextUnformatted("Restore it?");
    ImGui::Spacing();
    if (EditorWidgets::Button("Restore", buttonWidth))
    {
        Restore(editor.status);
        // Cleared even when the restore failed; the copy is still on disk for another try.
        asking = false;
    }
    DialogNavigation::FollowHover();
    ImGui::SameLine();
    if (EditorWidgets::Button("Discard", buttonWidth))
    {
        Discard(name);
        editor.status.Report(true, "Discarded the autosaved copy of " + Quoted(name));
        asking = false;
    }
    DialogNavigation::FollowHover();
    ImGui::SameLine();
    if (EditorWidgets::Button("Cancel", buttonWidth))
    {
        Cancel();
    }
    DialogNavigation::FollowHover();
    DialogNavigation::SafeAnswer(); // a stray Enter neither replaces the level nor deletes the copy
    // The buttons only clear the flag; the popup is closed here, still between its begin and end
    // as ImGui requires.
    if (!asking)
    {
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

} // namespace Vantri

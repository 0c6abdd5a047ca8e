#pragma once
#include <string>

namespace Vantri
{

class Editor;
class EditorStatus;

/// Autosave and restore. While the level has unsaved changes, every `interval` seconds of UI time the
/// live level is written (atomically) to its recovery copy in the per-user data folder, never over the
/// level file. When a level is next opened in the editor and its copy is newer than its file, the editor
/// offers to restore it ("Restore", "Discard", "Cancel"). A save or a discard removes the copy.
class LevelRecovery
{
public:
    /// Seconds of unsaved changes between two recovery writes.
    static constexpr float interval = 60.0f;

    /// Where the recovery copy of state `name` is kept; empty when there is no per-user data folder.
    static std::string PathFor(const std::string& name);
    /// Removes the recovery copy of state `name`, if there is one.
    static void Discard(const std::string& name);
    /// True when state `name` has a recovery copy newer than its own file (or no file any more).
    static bool HasNewerCopy(const std::string& name);

    /// Counts `seconds` of UI time while the level has unsaved changes and writes the copy every
    /// `interval`; then, while the editor is open and shows nothing else, offers a newer copy once per
    /// level load.
    void Step(Editor& editor, float seconds);
    /// Writes the current level's copy now. True when written.
    static bool Write(EditorStatus& status);
    /// Replaces the world with the current level's copy; the level is then unsaved. True when restored.
    static bool Restore(EditorStatus& status);
    /// A state was switched to or reloaded: its copy is looked for again, and the autosave clock restarts.
    void LevelChanged();

    /// True while the offer to restore waits for an answer.
    bool Asking() const { return asking; }
    /// The offer's "Cancel" (also Escape, B or Start): the copy stays on disk and is offered again when the
    /// level is next opened.
    void Cancel() { asking = false; }
    /// Draws the offer while it waits; needs a UI frame in progress.
    void DrawOffer(Editor& editor);

private:
    float unsavedFor = 0.0f;
    bool looked = false;
    bool asking = false;
};

} // namespace Vantri

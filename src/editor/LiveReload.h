#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "editor/AssetWatcher.h"

namespace Vantri
{

class Editor;

/// Live asset reload while the editor is open: a mesh, model or level file changed on disk by another
/// program (a text editor, the asset generator) is loaded again. Meshes and models go into every object that
/// uses them at once; the level is reloaded at once when it has no unsaved changes, and otherwise only after
/// the designer says so. The program's own saves are not taken for outside changes.
class LiveReload
{
public:
    /// Starts hearing of the program's own saves.
    LiveReload();
    /// Stops hearing of them.
    ~LiveReload();
    LiveReload(const LiveReload&) = delete;
    LiveReload& operator=(const LiveReload&) = delete;

    /// One frame of `seconds`: while the editor window is the one shown, polls the files in use and reloads
    /// what changed; with the editor closed it forgets them, so opening it starts from what is on disk then.
    void Step(Editor& editor, float seconds);
    /// The question "reload the level changed on disk and lose the unsaved changes?", while it is asked;
    /// needs a UI frame in progress.
    void DrawQuestion(Editor& editor);
    /// True while the question waits for an answer (shortcuts wait with it).
    bool Asking() const { return asking; }
    /// The designer's answer to the question: reload the level from its file, or keep it as it is.
    void Answer(Editor& editor, bool reload);

    /// The files the level uses now: its own file, and the model and mesh files of every live object.
    static std::vector<std::string> WatchedPaths();
    /// Loads the model again, from its file, of every live object whose model or one of whose meshes is in
    /// `changed` (paths); returns how many objects were reloaded.
    static std::size_t ReloadModels(const std::vector<std::string>& changed);

private:
    static void OnSaved(const std::string& path);
    /// The level file changed: reloads it now, or asks first when there is work to lose.
    void LevelChanged(Editor& editor);
    static void ReloadLevel(Editor& editor);

    AssetWatcher watcher;
    bool levelWaiting = false; ///< the level file changed and waits until no other dialog is shown
    bool asking = false;
};

} // namespace Vantri

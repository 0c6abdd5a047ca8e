#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Vantri
{

class EditorStatus;

namespace Objects
{
class GameObject;
}

/// Everything the editor writes or reads on the designer's behalf: game states, models and meshes. Each
/// action checks the name first, goes through the atomic saves, and reports its outcome (what was written,
/// or why nothing was) on the status line and standard output. A refused or failed action changes nothing.
class EditorFiles
{
public:
    /// Empty when `name` can be a file name of its own (a state, model or mesh name typed by the designer),
    /// otherwise why not: empty, absolute, "." or "..", a path separator or a character files cannot hold.
    static std::string PlainNameProblem(const std::string& name);
    /// Empty when `name` is a relative name that stays inside its asset folder (subfolders allowed, as the
    /// shipped models use), otherwise why not.
    static std::string FolderNameProblem(const std::string& name);
    /// The mesh names "Save Gameobject As..." gives a model's `count` meshes: `name` for the first, then
    /// `name` with "_1", "_2", ... so that no mesh of the model overwrites another.
    static std::vector<std::string> MeshNamesFor(const std::string& name, std::size_t count);

    /// Writes the live objects into the state `name` (empty: the current state's file), which becomes the
    /// current state; the level then counts as saved and its recovery copy goes. True when written.
    static bool SaveState(EditorStatus& status, const std::string& name);
    /// True when the state `name` can be switched to (a safe name, not the current state, its file exists);
    /// otherwise reports why not.
    static bool CanChangeState(EditorStatus& status, const std::string& name);
    /// Switches to the state `name` when `CanChangeState`; otherwise the current level stays as it is.
    static bool ChangeState(EditorStatus& status, const std::string& name);
    /// Reloads the current state from its file.
    static void ResetState(EditorStatus& status);

    /// Renames `object`'s model to `name` and its meshes as `MeshNamesFor` says, then writes every mesh and
    /// the model. When a write fails the names go back to what they were. True when all was written.
    static bool SaveObjectAs(EditorStatus& status, Objects::GameObject* object, const std::string& name);
    /// Writes `object`'s model under its model name, then each mesh under the mesh's own name (a mesh file
    /// shared by several parts once, from the first part, the one the mesh editor edits).
    static bool SaveModel(EditorStatus& status, Objects::GameObject* object);
    /// Loads the model file `name` into `object`'s model, when that file exists.
    static bool LoadModel(EditorStatus& status, Objects::GameObject* object, const std::string& name);
    /// Reloads the model of every live object from its file, dropping unsaved mesh edits.
    static void ReloadAllModels(EditorStatus& status);
};

} // namespace Vantri

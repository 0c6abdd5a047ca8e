#pragma once
#include <cstddef>
#include <cstdint>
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
    /// current state; the level then counts as saved and its recovery copy goes. True when written; a value
    /// the file could not hold (not a finite number) is left out and named in a warning.
    static bool SaveState(EditorStatus& status, const std::string& name);
    /// Saves all unsaved work: the level under its own name, then the model and meshes of every object whose
    /// mesh was edited. True when all of it was written; stops at the first failure, which it reports.
    static bool SaveWork(EditorStatus& status);
    /// True when `name` is one "Save As..." may write to (typed, plain); otherwise reports why not.
    static bool CanSaveStateAs(EditorStatus& status, const std::string& name);
    /// True when the state `name` has a file already (saving under it would replace that file).
    static bool StateExists(const std::string& name);
    /// True when the state `name` can be switched to (a safe name, not the current state, its file exists);
    /// otherwise reports why not.
    static bool CanChangeState(EditorStatus& status, const std::string& name);
    /// Switches to the state `name` when `CanChangeState`; otherwise the current level stays as it is.
    static bool ChangeState(EditorStatus& status, const std::string& name);
    /// Reloads the current state from its file.
    static void ResetState(EditorStatus& status);
    /// Brings the live world back to the authored level (the file with the designer's unsaved edits, meshes
    /// included, never what the game did), keeping the undo history and what is unsaved. Returns the objects
    /// that now stand for the live objects `keepIds` (the selection), in their order, leaving out any the
    /// authored level does not hold.
    static std::vector<Objects::GameObject*> ResetToAuthored(EditorStatus& status,
                                                             const std::vector<std::int32_t>& keepIds);

    /// Renames `object`'s model to `name` and its meshes as `MeshNamesFor` says, then writes every mesh and
    /// the model. When a write fails the names go back to what they were. True when all was written; the
    /// object's new model name is then a level change of its own, one step to undo.
    static bool SaveObjectAs(EditorStatus& status, Objects::GameObject* object, const std::string& name);
    /// Writes `object`'s model under its model name, then each mesh under the mesh's own name (a mesh file
    /// shared by several parts once, from the first part, the one the mesh editor edits); its mesh then
    /// counts as saved.
    static bool SaveModel(EditorStatus& status, Objects::GameObject* object);
    /// Loads the model file `name` into `object`'s model, when that file exists: a level change, one step to
    /// undo.
    static bool LoadModel(EditorStatus& status, Objects::GameObject* object, const std::string& name);
    /// Reloads the model of every live object from its file, dropping unsaved mesh edits (the meshes then
    /// match their files).
    static void ReloadAllModels(EditorStatus& status);
};

} // namespace Vantri

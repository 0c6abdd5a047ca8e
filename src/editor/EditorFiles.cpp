/*
 * Moves game states, models and meshes between the live objects and their files, for the editor's
 * commands. Names are checked before a file is touched; then GameStateManager, Model or Mesh does
 * the reading or writing, EditHistory is told what changed or now counts as saved, and the outcome
 * goes to the caller's EditorStatus. SaveWork is built on SaveState and SaveModel, and ChangeState
 * on CanChangeState. The functions keep no state of their own: what is unsaved is known to
 * EditHistory, and the current level to GameStateManager. Where a step renames or replaces
 * something, the old values are captured before it, since they cannot be read afterwards.
 */
#include "editor/EditorFiles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include <json/json.h>

#include "editor/EditHistory.h"
#include "editor/EditorStatus.h"
#include "editor/LevelRecovery.h"
#include "editor/MeshSnapshot.h"
#include "editor/ObjectSnapshot.h"
#include "graphics/AssetName.h"
#include "graphics/Mesh.h"
#include "graphics/Model.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"

namespace Vantri
{

namespace
{

using Objects::Components::Model;

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

bool IsFile(const std::string& path)
{
    // This overload reports errors through its argument instead of throwing, so a path that cannot
    // be examined simply counts as no file. A folder of that name does not count either.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

/// The selected object's model, or null with the reason reported.
Model* ModelOf(EditorStatus& status, Objects::GameObject* object, const char* action)
{
    if (!object)
    {
        // `action` completes the sentence, so "load into" gives "Nothing to load into: no object
        // is selected".
        status.Report(false, std::string("Nothing to ") + action + ": no object is selected");
        return nullptr;
    }
    Model* model = Objects::GetModel(object);
    if (!model)
    {
        status.Report(false, std::string("Nothing to ") + action + ": " + object->name + " has no model");
    }
    return model;
}

/// The objects the state file just written holds.
std::size_t SavedObjectCount()
{
    // Reads the document the manager's file object holds, so the count describes a save only once
    // that save has succeeded. The type tests come before the lookup and the count, and a root or
    // list of another kind gives zero.
    const Json::Value& root = Objects::GameStateManager::Get()->File().root;
    return root.isObject() && root["GameObjects"].isArray() ? root["GameObjects"].size() : 0;
}

/// Adds to `found` where `value` holds a number no file can (not finite), each as `where` followed by its
/// path inside it ("position.x").
void CollectNonFinite(const Json::Value& value, const std::string& where, std::vector<std::string>& found)
{
    if (value.isDouble() && !std::isfinite(value.asDouble()))
    {
        found.push_back(where);
        return;
    }
    if (value.isObject())
    {
        for (const std::string& key : value.getMemberNames())
        {
            // `where` must not be empty, because its last character is read. After the prefix "Box
            // (entry 2) " the key "position" is joined without a dot; one level down, "x" is
            // joined with one, giving "Box (entry 2) position.x".
            CollectNonFinite(value[key], where + (where.back() == ' ' ? "" : ".") + key, found);
        }
    }
}

/// The values of the level document `document` that a save leaves out, as "Box (entry 2) position.x".
std::vector<std::string> LeftOutValues(const Json::Value& document)
{
    std::vector<std::string> found;
    // A document without this list yields a null value of size zero, so the loop is skipped and
    // nothing is reported.
    const Json::Value& objects = document["GameObjects"];
    for (Json::ArrayIndex i = 0; i < objects.size(); ++i)
    {
        // Entries are counted from one, so index 1 reads "(entry 2)"; the number tells apart
        // objects that share a name. The trailing space is what CollectNonFinite looks for.
        const std::string where = objects[i]["name"].asString() + " (entry " + std::to_string(i + 1) + ") ";
        CollectNonFinite(objects[i], where, found);
    }
    return found;
}

/// "a, b, c and 2 more".
std::string FirstFew(const std::vector<std::string>& items)
{
    constexpr std::size_t shown = 3;
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < shown; ++i)
    {
        text += (i == 0 ? "" : ", ") + items[i];
    }
    // The test must come before the subtraction, as both sizes are unsigned and would wrap. Three
    // items get no tail; five get " and 2 more".
    if (items.size() > shown)
    {
        text += " and " + std::to_string(items.size() - shown) + " more";
    }
    return text;
}

} // namespace

// The order of the tests decides which reason is shown: "/a" is called absolute, while "a/b" is
// said to hold a separator. The empty test has to be first, because front() needs at least one
// character.
std::string EditorFiles::PlainNameProblem(const std::string& name)
{
    if (name.empty())
    {
        return "the name is empty";
    }
    // The colon test catches a drive prefix such as "C:level", which does not start with a slash.
    if (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
    {
        return "the name is an absolute path";
    }
    if (name == "." || name == "..")
    {
        return "\"" + name + "\" is not a file name";
    }
    if (name.find_first_of("/\\") != std::string::npos)
    {
        return "the name holds a path separator ('/' or '\\')";
    }
    if (!IsSafeAssetName(name))
    {
        return "the name holds a character file names cannot hold";
    }
    return "";
}

// Differs from PlainNameProblem in letting separators through: "props/crate" passes the first two
// tests and is left to IsSafeAssetName to judge. Used for names that refer to existing assets,
// while names for new files go through PlainNameProblem.
std::string EditorFiles::FolderNameProblem(const std::string& name)
{
    if (name.empty())
    {
        return "the name is empty";
    }
    if (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
    {
        return "the name is an absolute path";
    }
    if (!IsSafeAssetName(name))
    {
        return "the name leaves its folder (\"..\") or holds a character file names cannot hold";
    }
    return "";
}

// For "crate" and a count of 3 this gives "crate", "crate_1", "crate_2"; a count of zero gives an
// empty list. Position i belongs to mesh instance i, which SaveObjectAs relies on.
std::vector<std::string> EditorFiles::MeshNamesFor(const std::string& name, std::size_t count)
{
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        names.push_back(i == 0 ? name : name + "_" + std::to_string(i));
    }
    return names;
}

bool EditorFiles::SaveState(EditorStatus& status, const std::string& name)
{
    Objects::GameStateManager* states = Objects::GameStateManager::Get();
    // Settled before the save so that a failure message can name the level even when the caller
    // passed an empty name.
    const std::string shownName = name.empty() ? states->Current() : name;
    if (!name.empty())
    {
        if (const std::string problem = PlainNameProblem(name); !problem.empty())
        {
            status.Report(false, "Game state not saved as " + Quoted(name) + ": " + problem);
            return false;
        }
    }
    else if (states->File().Path().empty())
    {
        status.Report(false, "Game state not saved: no game state is loaded; use Save As... to name one");
        return false;
    }
    // Looked for first: the save itself leaves them out quietly, and the designer must hear of it.
    const std::vector<std::string> leftOut = LeftOutValues(Objects::GameStateManager::Document());
    std::string problem;
    if (!states->Save(name, &problem))
    {
        status.Report(false, "Could not save game state " + Quoted(shownName) + " (" + problem +
                                 "); the old file is unchanged");
        return false;
    }
    // Reached only after a successful write. Doing this earlier would mark the level as saved and
    // drop its recovery copy even though the save could still fail.
    EditHistory::Get().MarkLevelSaved();
    LevelRecovery::Discard(states->Current());
    const std::string saved = "Saved game state " + Quoted(states->Current()) + " (" +
                              std::to_string(SavedObjectCount()) + " objects) to " + states->File().Path();
    if (leftOut.empty())
    {
        status.Report(true, saved);
    }
    else
    {
        // The save still counts as a success and returns true; only the message becomes a warning.
        status.Warn(saved + ", leaving out " + std::to_string(leftOut.size()) +
                    " value(s) that are not finite numbers: " + FirstFew(leftOut));
    }
    return true;
}

// The level goes first, so a mesh that fails leaves the level already saved. With no edited
// meshes, the report made by SaveState stands as it is.
bool EditorFiles::SaveWork(EditorStatus& status)
{
    if (!SaveState(status, ""))
    {
        return false;
    }
    // Taken now because SaveModel reports to the same status and would replace the text before the
    // combined message is built.
    const std::string level = status.Text();
    const bool warned = status.Warned();
    std::vector<std::string> models;
    for (const std::int32_t id : EditHistory::Get().UnsavedMeshes())
    {
        Objects::GameObject* object = Objects::GameObjectManager::Get()->FindById(id);
        // An id whose object is no longer found gives null, which SaveModel refuses with a report.
        // After success both the object and its model are known to exist, so the name can be read
        // below without a test.
        if (!SaveModel(status, object))
        {
            return false; // the mesh's own report says why; the level was saved
        }
        models.push_back(Quoted(Objects::GetModel(object)->modelName));
    }
    if (models.empty())
    {
        return true;
    }
    const std::string meshes = "; also saved the edited mesh(es) of model(s) " + FirstFew(models);
    // A warned text is cut just past its first colon and the space after it before it goes through
    // Warn again; a plain report is passed on whole.
    warned ? status.Warn(level.substr(level.find(':') + 2) + meshes) : status.Report(true, level + meshes);
    return true;
}

bool EditorFiles::CanSaveStateAs(EditorStatus& status, const std::string& name)
{
    // An empty name would mean "the current file" further down: here it is a name not typed yet.
    if (const std::string problem = PlainNameProblem(name); !problem.empty())
    {
        status.Report(false, "Game state not saved as " + Quoted(name) + ": " + problem);
        return false;
    }
    return true;
}

// SaveState does not ask this itself and writes over an existing state, so a caller that wants to
// confirm must ask beforehand.
bool EditorFiles::StateExists(const std::string& name)
{
    return IsFile(Objects::GameStateManager::Get()->PathOf(name));
}

bool EditorFiles::CanChangeState(EditorStatus& status, const std::string& name)
{
    const Objects::GameStateManager* states = Objects::GameStateManager::Get();
    if (const std::string problem = FolderNameProblem(name); !problem.empty())
    {
        status.Report(false, "Game state not changed to " + Quoted(name) + ": " + problem);
        return false;
    }
    // The names are compared as exact text. Switching to the current state is refused rather than
    // treated as a reload, which is ResetState's job.
    if (name == states->Current())
    {
        status.Report(false, Quoted(name) + " is already the current game state; Reset Gamestate reloads it");
        return false;
    }
    const std::string path = states->PathOf(name);
    if (!IsFile(path))
    {
        status.Report(false, "No game state " + Quoted(name) + " (" + path + " does not exist); the level " +
                                 Quoted(states->Current()) + " stays as it is");
        return false;
    }
    return true;
}

// The name and file are checked first, so that a refusal by the manager can be reported with the
// one remaining reason, unsaved changes.
bool EditorFiles::ChangeState(EditorStatus& status, const std::string& name)
{
    if (!CanChangeState(status, name))
    {
        return false;
    }
    if (!Objects::GameStateManager::Get()->ChangeState(name))
    {
        status.Report(false, "Game state not changed to " + Quoted(name) + ": the level has unsaved changes");
        return false;
    }
    status.Report(true, "Changed to game state " + Quoted(name));
    return true;
}

void EditorFiles::ResetState(EditorStatus& status)
{
    Objects::GameStateManager* states = Objects::GameStateManager::Get();
    // A false result is reported as unsaved changes, and nothing else is done here.
    if (!states->Reset())
    {
        status.Report(false,
                      "Game state " + Quoted(states->Current()) + " not reloaded: it has unsaved changes");
        return;
    }
    status.Report(true, "Reloaded game state " + Quoted(states->Current()) + " from its file");
}

// The live objects are replaced, so everything is carried across by old id: mesh edits are
// captured, the manager rebuilds and lists which new object stands for which old id, and the
// meshes, the selection and the history are then matched through that list. Object pointers a
// caller held from before must not be used afterwards.
std::vector<Objects::GameObject*> EditorFiles::ResetToAuthored(EditorStatus& status,
                                                                 const std::vector<std::int32_t>& keepIds)
{
    EditHistory& history = EditHistory::Get();
    history.CommitPending(); // an edit in progress is on an object about to be replaced
    // Unsaved mesh edits live in the objects' own meshes, which the rebuilt objects load afresh.
    std::map<std::int32_t, MeshSnapshot> meshes;
    for (const std::int32_t id : history.UnsavedMeshes())
    {
        if (const Objects::GameObject* object = Objects::GameObjectManager::Get()->FindById(id))
        {
            meshes.emplace(id, MeshSnapshot::Of(*object));
        }
    }
    Objects::GameStateManager* states = Objects::GameStateManager::Get();
    std::vector<Objects::GameStateManager::Rebuilt> rebuilt;
    // Must follow the mesh snapshots above, which need the old objects.
    states->ResetToAuthored(&rebuilt);
    std::map<std::int32_t, Objects::GameObject*> now;
    for (const Objects::GameStateManager::Rebuilt& pair : rebuilt)
    {
        if (const auto mesh = meshes.find(pair.oldId); mesh != meshes.end())
        {
            // The rebuilt object has its mesh from the file; this puts the unsaved edits back on
            // top.
            mesh->second.ApplyTo(*pair.object);
        }
        now[pair.oldId] = pair.object;
    }
    std::vector<Objects::GameObject*> kept;
    // Walking `keepIds` rather than the map keeps the caller's order: for 7, 3, 9 with no rebuilt
    // object for 9, the result holds the objects for 7 and 3.
    for (const std::int32_t id : keepIds)
    {
        if (const auto found = now.find(id); found != now.end())
        {
            kept.push_back(found->second);
        }
    }
    // The history is handed the same pairs, since the ids it recorded belong to the replaced
    // objects.
    history.ObjectsRebuilt(rebuilt);
    status.Report(true, "Reset game state " + Quoted(states->Current()) + " to the level as authored" +
                            (history.IsDirty() ? ", unsaved edits included" : ""));
    return kept;
}

bool EditorFiles::SaveObjectAs(EditorStatus& status, Objects::GameObject* object, const std::string& name)
{
    Model* model = ModelOf(status, object, "save");
    if (!model)
    {
        return false;
    }
    if (const std::string problem = PlainNameProblem(name); !problem.empty())
    {
        status.Report(false, "Model not saved as " + Quoted(name) + ": " + problem);
        return false;
    }
    const auto& instances = model->GetInstances();
    const std::vector<std::string> names = MeshNamesFor(name, instances.size());
    // Renamed first (the model file refers to its meshes by these names), restored if anything fails.
    const std::string oldModelName = model->modelName;
    // Taken before the renaming, so that the change recorded at the end runs from the old model
    // name to the new one.
    const ObjectSnapshot before = ObjectSnapshot::Of(*object);
    std::vector<std::string> oldMeshNames;
    for (const std::unique_ptr<MeshInstance>& instance : instances)
    {
        Mesh* mesh = instance->GetMesh();
        // A part without a mesh still gets an entry, an empty one, so that the index stays the
        // same in `instances`, `names` and `oldMeshNames`.
        oldMeshNames.push_back(mesh ? mesh->GetName() : std::string());
    }
    // Can run at any point of the renaming: a mesh not yet renamed just receives the name it
    // already has. It puts back names in memory and does not touch files.
    const auto restore = [&]
    {
        model->modelName = oldModelName;
        for (std::size_t i = 0; i < instances.size(); ++i)
        {
            if (Mesh* mesh = instances[i]->GetMesh())
            {
                mesh->SetName(oldMeshNames[i]);
            }
        }
    };
    std::string problem;
    for (std::size_t i = 0; i < instances.size(); ++i)
    {
        Mesh* mesh = instances[i]->GetMesh();
        if (!mesh)
        {
            // The skipped part's name goes unused. With three parts and no mesh in the second,
            // "crate" and "crate_2" are written.
            continue;
        }
        mesh->SetName(names[i]);
        if (mesh->Save(names[i], &problem) != 0)
        {
            restore();
            status.Report(false, "Could not save mesh " + Quoted(names[i]) + " (" + problem + "); model " +
                                     Quoted(name) + " was not written");
            return false;
        }
    }
    // The model is written after its meshes, so the new model file does not come to exist before
    // the mesh files it names.
    model->modelName = name;
    if (model->Save(name, &problem) != 0)
    {
        restore();
        status.Report(false, "Could not save model " + Quoted(name) + " (" + problem +
                                 "); the old model file is unchanged");
        return false;
    }
    // The level now names the new model: a change to the level, while the mesh is in its files.
    EditHistory::Get().RecordChange(*object, before, ObjectSnapshot::ModelName);
    EditHistory::Get().MarkMeshSaved(object->id);
    status.Report(true, "Saved model " + Quoted(name) + " with " + std::to_string(instances.size()) +
                            " mesh(es) to " + Model::PathOf(name));
    return true;
}

bool EditorFiles::SaveModel(EditorStatus& status, Objects::GameObject* object)
{
    const Model* model = ModelOf(status, object, "save");
    if (!model)
    {
        return false;
    }
    // Subfolders are allowed here, unlike in SaveObjectAs, because the model keeps the name it was
    // loaded under.
    if (const std::string problem = FolderNameProblem(model->modelName); !problem.empty())
    {
        status.Report(false, "Model " + Quoted(model->modelName) + " not saved: " + problem);
        return false;
    }
    std::string problem;
    if (model->Save(model->modelName, &problem) != 0)
    {
        status.Report(false, "Could not save model " + Quoted(model->modelName) + " (" + problem +
                                 "); the old file is unchanged");
        return false;
    }
    // Parts may share a mesh file; the first part's copy is the one the mesh editor changed, so it is
    // written and the others, loaded from the same file, must not overwrite it.
    std::set<std::string> written;
    for (const std::unique_ptr<MeshInstance>& instance : model->GetInstances())
    {
        const Mesh* mesh = instance->GetMesh();
        // The null test must come first, as the name is read through the pointer. insert() gives
        // false for a name already present: parts using "wheel", "wheel", "body" lead to two
        // files, with "wheel" taken from the first part.
        if (!mesh || !written.insert(mesh->GetName()).second)
        {
            continue;
        }
        if (mesh->Save(mesh->GetName(), &problem) != 0)
        {
            status.Report(false, "Saved model " + Quoted(model->modelName) + " but not its mesh " +
                                     Quoted(mesh->GetName()) + " (" + problem + ")");
            // Leaves before MarkMeshSaved, so the object's mesh still counts as unsaved and a
            // later SaveWork tries it again.
            return false;
        }
    }
    EditHistory::Get().MarkMeshSaved(object->id);
    status.Report(true, "Saved model " + Quoted(model->modelName) + " and " + std::to_string(written.size()) +
                            " mesh file(s)");
    return true;
}

bool EditorFiles::LoadModel(EditorStatus& status, Objects::GameObject* object, const std::string& name)
{
    Model* model = ModelOf(status, object, "load into");
    if (!model)
    {
        return false;
    }
    if (const std::string problem = FolderNameProblem(name); !problem.empty())
    {
        status.Report(false, "Model " + Quoted(name) + " not loaded: " + problem);
        return false;
    }
    // Checked before Load, which changes the model in place, so a mistyped name leaves the object
    // alone.
    if (!IsFile(Model::PathOf(name)))
    {
        status.Report(false, "No model " + Quoted(name) + " (" + Model::PathOf(name) +
                                 " does not exist); the object keeps its model");
        return false;
    }
    const ObjectSnapshot before = ObjectSnapshot::Of(*object);
    const int result = model->Load(name);
    // Whatever was read is on the object now, so even a partial load is a step to undo.
    EditHistory::Get().RecordChange(*object, before, ObjectSnapshot::ModelName);
    // The name is compared as well as the result, because a load that fails can leave the model
    // under another name.
    if (result != 0 || model->modelName != name)
    {
        status.Report(false, "Model " + Quoted(name) + " could not be read fully (see the message above); " +
                                 object->name + " now shows " + Quoted(model->modelName));
        return false;
    }
    EditHistory::Get().MarkMeshSaved(object->id); // its mesh is the new model's, as its files hold it
    status.Report(true, "Loaded model " + Quoted(name) + " into " + object->name);
    return true;
}

// Unlike LoadModel, this takes no snapshots and records no change in the history.
void EditorFiles::ReloadAllModels(EditorStatus& status)
{
    std::size_t count = 0;
    for (Objects::GameObject* object : Objects::GameObjectManager::Get()->Objects())
    {
        if (Model* model = Objects::GetModel(object))
        {
            // A copy: loading may change the name it is given by reference (a failed load shows "Error").
            const std::string name = model->modelName;
            model->Load(name);
            ++count;
        }
    }
    // The meshes match their files again; the level's own changes stay unsaved.
    for (const std::int32_t id : EditHistory::Get().UnsavedMeshes())
    {
        EditHistory::Get().MarkMeshSaved(id);
    }
    status.Report(true, "Reloaded the models of " + std::to_string(count) + " objects from their files");
}

} // namespace Vantri

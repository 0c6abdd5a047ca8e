#include "editor/LiveReload.h"

#include <memory>
#include <set>
#include <utility>

#include "editor/Dialogs.h"
#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorFiles.h"
#include "engine/JsonFile.h"
#include "graphics/Mesh.h"
#include "graphics/MeshInstance.h"
#include "graphics/Model.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"

namespace Vantri
{

namespace
{

/// The one live reloader that hears of the program's own saves (the editor's).
LiveReload* listener = nullptr;

std::string LevelPath()
{
    return AssetWatcher::Key(Objects::GameStateManager::Get()->File().Path());
}

/// "a.json", "a.json and b.json", "a.json and 3 more" for the status line.
std::string ListOf(const std::vector<std::string>& paths)
{
    if (paths.size() == 1)
    {
        return paths[0];
    }
    if (paths.size() == 2)
    {
        return paths[0] + " and " + paths[1];
    }
    return paths[0] + " and " + std::to_string(paths.size() - 1) + " more files";
}

} // namespace

LiveReload::LiveReload()
{
    listener = this;
    JsonFile::SetSavedHook(OnSaved);
}

LiveReload::~LiveReload()
{
    if (listener == this)
    {
        listener = nullptr;
        JsonFile::SetSavedHook(nullptr);
    }
}

void LiveReload::OnSaved(const std::string& path)
{
    // Saved by the editor (a level, a model, a mesh): the designer's own work, already what the game shows.
    if (listener)
    {
        listener->watcher.Acknowledge(path);
    }
}

std::vector<std::string> LiveReload::WatchedPaths()
{
    // Names first: many objects share a few files, and turning a name into a path costs more than a lookup.
    std::set<std::string> modelNames;
    std::set<std::string> meshNames;
    for (const Objects::GameObject* object : Objects::GameObjectManager::Get()->Objects())
    {
        const Objects::Components::Model* model = Objects::GetModel(object);
        if (!model)
        {
            continue;
        }
        modelNames.insert(model->modelName);
        for (const std::unique_ptr<MeshInstance>& instance : model->GetInstances())
        {
            if (const Mesh* mesh = instance->GetMesh())
            {
                meshNames.insert(mesh->GetName());
            }
        }
    }
    std::vector<std::string> paths;
    paths.reserve(modelNames.size() + meshNames.size() + 1);
    if (std::string level = LevelPath(); !level.empty())
    {
        paths.push_back(std::move(level));
    }
    for (const std::string& name : modelNames)
    {
        paths.push_back(AssetWatcher::Key(Objects::Components::Model::PathOf(name)));
    }
    for (const std::string& name : meshNames)
    {
        paths.push_back(AssetWatcher::Key(Mesh::PathOf(name)));
    }
    return paths;
}

std::size_t LiveReload::ReloadModels(const std::vector<std::string>& changed)
{
    std::set<std::string> keys;
    for (const std::string& path : changed)
    {
        keys.insert(AssetWatcher::Key(path));
    }
    const auto uses = [&keys](const Objects::Components::Model& model)
    {
        if (keys.count(AssetWatcher::Key(Objects::Components::Model::PathOf(model.modelName))))
        {
            return true;
        }
        for (const std::unique_ptr<MeshInstance>& instance : model.GetInstances())
        {
            const Mesh* mesh = instance->GetMesh();
            if (mesh && keys.count(AssetWatcher::Key(Mesh::PathOf(mesh->GetName()))))
            {
                return true;
            }
        }
        return false;
    };
    std::size_t count = 0;
    for (Objects::GameObject* object : Objects::GameObjectManager::Get()->Objects())
    {
        Objects::Components::Model* model = Objects::GetModel(object);
        if (model && uses(*model))
        {
            // Each object owns its copy of the meshes, so each one loads the files again.
            const std::string name = model->modelName; // a failed load renames the model it is given
            model->Load(name);
            ++count;
        }
    }
    return count;
}

void LiveReload::Step(Editor& editor, float seconds)
{
    if (!editor.isOpen)
    {
        watcher.Restart();
        levelWaiting = false;
        asking = false;
        return;
    }
    if (levelWaiting && !editor.AnyDialogRequested())
    {
        levelWaiting = false;
        asking = true;
    }
    // While the pause menu or the cheats window hides the editor, changes wait until it shows again.
    if (editor.pauseMenuOpen || editor.cheatsOpen || !watcher.Due(seconds))
    {
        return;
    }
    const std::string level = LevelPath();
    std::vector<std::string> assets;
    bool levelChanged = false;
    for (const std::string& path : watcher.Poll(WatchedPaths()))
    {
        if (path == level)
        {
            levelChanged = true;
        }
        else
        {
            assets.push_back(path);
        }
    }
    if (!assets.empty())
    {
        const std::size_t count = ReloadModels(assets);
        editor.status.Report(true, ListOf(assets) + " changed on disk: reloaded into " +
                                       std::to_string(count) + " object(s)");
    }
    if (levelChanged)
    {
        LevelChanged(editor);
    }
}

void LiveReload::LevelChanged(Editor& editor)
{
    if (asking)
    {
        return; // the question already on screen covers this change too
    }
    if (!EditHistory::Get().IsDirty())
    {
        ReloadLevel(editor);
        return;
    }
    levelWaiting = true;
    // Asked at once unless another dialog is open; two modal dialogs would close each other.
    if (!editor.AnyDialogRequested())
    {
        levelWaiting = false;
        asking = true;
    }
}

void LiveReload::ReloadLevel(Editor& editor)
{
    const std::string path = LevelPath();
    // Cleared first: the steps were made on objects the reload replaces, and the designer has already
    // agreed to lose them, so the unsaved-changes question must not come a second time.
    EditHistory::Get().Clear();
    EditorFiles::ResetState(editor.status);
    editor.status.Report(true, path + " changed on disk: reloaded game state \"" +
                                   Objects::GameStateManager::Get()->Current() + "\"");
}

void LiveReload::DrawQuestion(Editor& editor)
{
    if (!asking)
    {
        return;
    }
    const std::string text = "\"" + Objects::GameStateManager::Get()->Current() +
                             "\" was changed on disk by another program.\nReload it and lose your unsaved "
                             "changes?";
    switch (Dialogs::Confirm("Level Changed on Disk", text.c_str()))
    {
    case Dialogs::Answer::Yes:
        Answer(editor, true);
        break;
    case Dialogs::Answer::Cancel:
        Answer(editor, false);
        break;
    case Dialogs::Answer::None:
        break;
    }
}

void LiveReload::Answer(Editor& editor, bool reload)
{
    if (!asking)
    {
        return;
    }
    asking = false;
    if (reload)
    {
        ReloadLevel(editor);
        return;
    }
    editor.status.Report(true, "Kept the level as it is in the editor; saving it replaces the file "
                               "changed on disk");
}

} // namespace Vantri

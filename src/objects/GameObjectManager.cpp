#include "objects/GameObjectManager.h"

#include "engine/Singleton.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>
#include <unordered_set>

#include "engine/AccessViolation.h"
#include "engine/EventManager.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObject.h"

namespace Vantri::Objects
{

GameObjectManager* GameObjectManager::Get()
{
    return Singleton<GameObjectManager>::Get();
}

bool GameObjectManager::Exists()
{
    return Singleton<GameObjectManager>::Find() != nullptr;
}

void GameObjectManager::Destroy()
{
    Singleton<GameObjectManager>::Destroy();
}

GameObjectManager::~GameObjectManager()
{
    std::vector<GameObject*> doomed;
    doomed.swap(objects);
    live.clear();
    DeleteObjects(doomed, "GameObjectManager::~GameObjectManager()");
}

GameObject* GameObjectManager::Add(GameObject* object)
{
    objects.push_back(object);
    if (object)
    {
        live.insert(object);
    }
    return object;
}

GameObject* GameObjectManager::Insert(GameObject* object, std::size_t index)
{
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(std::min(index, objects.size())), object);
    if (object)
    {
        live.insert(object);
    }
    return object;
}

GameObject* GameObjectManager::FindById(std::int32_t id) const
{
    for (GameObject* object : objects)
    {
        if (object && object->id == id &&
            std::find(pendingDeletes.begin(), pendingDeletes.end(), object) == pendingDeletes.end())
        {
            return object;
        }
    }
    return nullptr;
}

GameObject* GameObjectManager::AddByName(const std::string& name)
{
    return Add(ArchetypeRegistry::Get()->Create(name));
}

void GameObjectManager::Remove(GameObject* object)
{
    pendingDeletes.push_back(object);
}

void GameObjectManager::FlushDeletes()
{
    if (pendingDeletes.empty())
    {
        return;
    }
    std::vector<GameObject*> queue;
    queue.swap(pendingDeletes); // destructors may queue more; those wait for the next flush
    // Distinct live objects only, in queue order: duplicates must never stand in for objects nobody removed.
    std::unordered_set<const GameObject*> seen;
    std::vector<GameObject*> doomed;
    for (GameObject* object : queue)
    {
        if (object && live.count(object) && seen.insert(object).second)
        {
            doomed.push_back(object);
        }
    }
    if (doomed.empty())
    {
        return;
    }
    if (doomed.size() == live.size())
    {
        Clear();
        return;
    }
    Unlist(doomed);
    DeleteObjects(doomed, "GameObjectManager::DeleteObject()");
}

void GameObjectManager::Unlist(const std::vector<GameObject*>& doomed)
{
    for (const GameObject* object : doomed)
    {
        live.erase(object);
    }
    // A few removals (an expired attack, a broken wall) are found from the back, where new objects sit; many
    // take one pass over the list.
    constexpr std::size_t fewRemovals = 8;
    if (doomed.size() <= fewRemovals)
    {
        for (const GameObject* object : doomed)
        {
            const auto found = std::find(objects.rbegin(), objects.rend(), object);
            objects.erase(std::next(found).base());
        }
        return;
    }
    const std::unordered_set<const GameObject*> gone(doomed.begin(), doomed.end());
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&gone](const GameObject* o) { return gone.count(o) > 0; }),
                  objects.end());
}

void GameObjectManager::Update()
{
    // Only a clear made during this pass may stop it; one left over from a load between frames must not.
    cleared = false;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        GameObject* object = objects[i];
        if (!object)
        {
            continue;
        }
        updating = object;
        try
        {
            object->Update();
        }
        catch (const std::exception& error)
        {
            const char* text = error.what();
            std::printf("GameObjectManager::Update() Exception caught: %s\n",
                        text && *text ? text : "Unknown exception");
            if (!cleared) // after a clear the object is no longer ours to queue
            {
                Remove(object);
            }
        }
        updating = nullptr;
        if (updatingCleared)
        {
            updatingCleared = false;
            DeleteObjects({object}, "GameObjectManager::Clear()");
        }
        if (cleared)
        {
            cleared = false;
            break;
        }
    }
    FlushDeletes();
}

void GameObjectManager::Clear()
{
    InstallAccessViolationHandler();
    std::vector<GameObject*> doomed;
    doomed.swap(objects);
    live.clear();
    // Queued pointers die with the world; kept, they could name objects later built at the same address.
    pendingDeletes.clear();
    // Still running its update: deleting it now would pull the stack from under it.
    const auto running = std::find(doomed.begin(), doomed.end(), updating);
    if (updating && running != doomed.end())
    {
        *running = nullptr;
        updatingCleared = true;
        EventManager::Get().DropEventsNaming({updating});
    }
    DeleteObjects(doomed, "GameObjectManager::Clear()");
    cleared = true;
}

void GameObjectManager::AddDeleteObserver(DeleteObserver observer)
{
    if (observer)
    {
        observers.push_back(observer);
    }
}

void GameObjectManager::DeleteObjects(const std::vector<GameObject*>& doomed, const char* where)
{
    // A contact queued this frame must not reach its listener after the object it names is gone.
    std::unordered_set<const void*> named(doomed.begin(), doomed.end());
    named.erase(nullptr);
    EventManager::Get().DropEventsNaming(named);
    for (GameObject* object : doomed)
    {
        DeleteObject(object, where);
    }
}

void GameObjectManager::DeleteObject(GameObject* object, const char* where)
{
    if (!object)
    {
        return;
    }
    for (const DeleteObserver observer : observers)
    {
        observer(object);
    }
    try
    {
        delete object;
    }
    catch (const char* error)
    {
        std::printf("%s Exception caught: %s\n", where, error ? error : "");
    }
}

} // namespace Vantri::Objects

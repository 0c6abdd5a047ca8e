#include "objects/GameObjectManager.h"

#include "engine/Singleton.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <unordered_set>

#include "engine/AccessViolation.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObject.h"

namespace Vantri::Objects
{

namespace
{

} // namespace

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
    for (GameObject* object : doomed)
    {
        DeleteObject(object, "GameObjectManager::~GameObjectManager()");
    }
}

GameObject* GameObjectManager::Add(GameObject* object)
{
    objects.push_back(object);
    return object;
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
    // Count distinct live objects, so duplicates in the queue never stand in for objects nobody removed.
    std::unordered_set<GameObject*> queued(pendingDeletes.begin(), pendingDeletes.end());
    std::unordered_set<GameObject*> live(objects.begin(), objects.end());
    live.erase(nullptr);
    std::vector<GameObject*> doomed;
    for (GameObject* object : pendingDeletes)
    {
        if (object && live.count(object) && queued.erase(object))
        {
            doomed.push_back(object); // first time seen: delete once, in queue order
        }
    }
    pendingDeletes.clear();
    if (doomed.size() == live.size())
    {
        Clear();
        return;
    }
    const std::unordered_set<GameObject*> gone(doomed.begin(), doomed.end());
    objects.erase(
        std::remove_if(objects.begin(), objects.end(), [&gone](GameObject* o) { return gone.count(o) > 0; }),
        objects.end());
    for (GameObject* object : doomed)
    {
        DeleteObject(object, "GameObjectManager::DeleteObject()");
    }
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
            DeleteObject(object, "GameObjectManager::Clear()");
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
    // Queued pointers die with the world; kept, they could name objects later built at the same address.
    pendingDeletes.clear();
    for (GameObject* object : doomed)
    {
        if (object && object == updating)
        {
            // Still running its update: deleting it now would pull the stack from under it.
            updatingCleared = true;
            continue;
        }
        DeleteObject(object, "GameObjectManager::Clear()");
    }
    cleared = true;
}

void GameObjectManager::AddDeleteObserver(DeleteObserver observer)
{
    if (observer)
    {
        observers.push_back(observer);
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

/*
 * Builds a JSON snapshot of the live objects and can write it to a file. Each object's entry comes
 * from `GameStateManager::EntryFor`, then gains what a dump adds, and `WriteWorldDump` saves the
 * finished document through a `JsonFile`.
 */
#include "objects/WorldDump.h"

#include <cstdio>

#include "engine/JsonFile.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "objects/Physics.h"

namespace Vantri::Objects
{

Json::Value DumpWorld(const Json::Value& extra)
{
    // Anything but an object, such as null or an array, is dropped for an empty object, because
    // members are added by name below.
    Json::Value world = extra.isObject() ? extra : Json::Value(Json::objectValue);
    Json::Value& list = world["GameObjects"] = Json::Value(Json::arrayValue);
    for (const GameObject* object : GameObjectManager::Get()->Objects())
    {
        if (!object)
        {
            continue;
        }
        Json::Value entry = GameStateManager::EntryFor(*object);
        if (!object->saved)
        {
            entry["saved"] = false;
        }
        if (const Components::Physics* physics = GetPhysics(object))
        {
            entry["velocity"]["x"] = physics->GetVelocity().x;
            entry["velocity"]["y"] = physics->GetVelocity().y;
        }
        list.append(entry);
    }
    return world;
}

bool WriteWorldDump(const std::string& path, const Json::Value& extra)
{
    JsonFile file;
    file.SetPath(path);
    file.root = DumpWorld(extra);
    // `Save` returns true on failure.
    if (file.Save())
    {
        std::fprintf(stderr, "tindra: could not write the world dump \"%s\"\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace Vantri::Objects

/*
 * Turns the live objects marked as saved into one JSON array, so two snapshots of the world can be
 * compared as plain values.
 */
#include "support/SavedEntries.h"

#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"

namespace Fuzz
{

Json::Value SavedEntries()
{
    using namespace Vantri::Objects;
    Json::Value entries(Json::arrayValue);
    for (const GameObject* object : GameObjectManager::Get()->Objects())
    {
        if (object && object->saved)
        {
            entries.append(GameStateManager::EntryFor(*object));
        }
    }
    return entries;
}

} // namespace Fuzz

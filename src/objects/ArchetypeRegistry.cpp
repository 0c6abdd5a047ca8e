/*
 * Maps type names to template objects and makes new objects by calling a template's Clone. A type
 * has to be registered before Create can find it.
 */
#include "objects/ArchetypeRegistry.h"

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "objects/GameObject.h"

namespace Vantri::Objects
{

ArchetypeRegistry* ArchetypeRegistry::Get()
{
    static ArchetypeRegistry registry;
    return &registry;
}

GameObject* ArchetypeRegistry::Register(GameObject* instance)
{
    if (!instance)
    {
        return nullptr;
    }
    // Archetypes are templates, not things in the world: they must never answer a click.
    EventManager::Get().Unsubscribe<MouseEvent>(instance);
    // The key is the name held at this moment, so it must be set before registering; a later
    // rename does not move the entry.
    archetypes[instance->name] = instance;
    return instance;
}

GameObject* ArchetypeRegistry::Create(const std::string& name) const
{
    const GameObject* archetype = Find(name);
    return archetype ? archetype->Clone() : nullptr;
}

GameObject* ArchetypeRegistry::Find(const std::string& name) const
{
    const auto found = archetypes.find(name);
    return found == archetypes.end() ? nullptr : found->second;
}

} // namespace Vantri::Objects

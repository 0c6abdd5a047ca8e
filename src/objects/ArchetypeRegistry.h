#pragma once
#include <map>
#include <memory>
#include <string>

namespace Vantri::Objects
{

class GameObject;

/// One default instance of every object type, filed by type name; objects are created by cloning them.
/// The instances are owned here and never deleted; they are never updated, drawn, collided or clicked.
class ArchetypeRegistry
{
public:
    /// The process-wide registry, created on first use and kept until the process ends.
    static ArchetypeRegistry* Get();

    /// Files `instance` under its name and takes ownership of it; an instance already filed there is
    /// replaced (and stays allocated). Unsubscribes its click listener. Returns it; null stays null.
    GameObject* Register(GameObject* instance);
    /// A new default object of the type filed under `name` (exact, case-sensitive), owned by the caller;
    /// null for an unknown name or when the arena is exhausted.
    GameObject* Create(const std::string& name) const;

    /// The instance filed under `name`, or null; owned here.
    GameObject* Find(const std::string& name) const;
    /// Every filed instance by name.
    const std::map<std::string, GameObject*>& Archetypes() const { return archetypes; }

private:
    std::map<std::string, GameObject*> archetypes;
};

} // namespace Vantri::Objects

#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "objects/BaseGameObject.h"
#include "objects/Component.h"
#include "objects/ComponentMap.h"

namespace Vantri
{
class BaseEvent;
class MouseEvent;
} // namespace Vantri

namespace Vantri::Objects
{

namespace Components
{
class Transform;
class Physics;
class Collider;
class Model;
class ParticleEmitter;
} // namespace Components

class GameObject;

/// The renderer's per-object draw step (cull, model, outline); null until graphics installs one.
using DrawFunction = void (*)(GameObject& object);
/// Installs the draw step every object's `Draw` uses; null makes drawing do nothing.
void SetDrawFunction(DrawFunction draw);

/// Everything in a level: named variables, components keyed by type, and a click listener.
/// Owned by the game object manager once added; archetype instances by the archetype registry.
class GameObject : public BaseGameObject
{
public:
    /// Takes the next id and subscribes the click listener.
    GameObject();
    /// Unsubscribes the click listener and destroys the components.
    ~GameObject() override;

    /// Updates every component (a string error stops only that component), then draws the object.
    void Update() override;
    /// A new default object of the same concrete type from the arena (constructor defaults, components,
    /// listeners), owned by the caller; null when the arena is exhausted.
    virtual GameObject* Clone() const = 0;
    /// Updates every component; a string error stops only that component.
    void UpdateComponents();
    /// Draws the object through the installed draw step; types with their own look override it.
    virtual void Draw();
    /// Called after a game state file has set the position: the player keeps it as its respawn point,
    /// enemies as the centre of their patrol. Does nothing by default.
    virtual void PlacedByState(float x, float y);

    /// Takes ownership of `component` and files it under its type id, destroying any component of the same
    /// type it replaces. Returns the stored component (null if `component` was null).
    Components::BaseComponent* AddComponent(std::unique_ptr<Components::BaseComponent> component);
    /// Builds T(this, args...) and adds it; returns it (owned by this object).
    template <typename T, typename... Args> T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* const stored = component.get();
        AddComponent(std::move(component));
        return stored;
    }
    /// The component filed under `typeId`, or null; owned by this object.
    Components::BaseComponent* FindComponent(std::uint16_t typeId) const;
    /// Every component by type id, for the editor.
    const ComponentMap& GetComponents() const { return components; }

    /// The float variable `key`, created as 0 when absent; the reference lives as long as the object.
    float& GetFloat(const std::string& key) { return floats[key]; }
    /// The string variable `key`, created empty when absent; the reference lives as long as the object.
    std::string& GetString(const std::string& key) { return strings[key]; }

    bool selected = false;
    std::int32_t layer = 2;
    std::map<std::string, std::string> strings;
    std::map<std::string, float> floats;
    bool saved = true;
    /// The index of this object's entry in the level file it was loaded from; -1 when it came from none.
    std::int32_t levelEntry = -1;
    /// The designer changed it in the editor: a save writes it from its live state, not from the file.
    bool edited = false;
    bool teleported = false;

private:
    static void OnMouseEvent(void* self, BaseEvent* event);
    void HandleClick(const MouseEvent& event);

    // The first type ids are few (transform, physics, collider, model, emitter) and looked up for every
    // object every frame: kept here too, the lookup reads this object alone instead of chasing the map's
    // buckets and nodes, which at tens of thousands of objects are cache misses.
    static constexpr std::size_t directTypes = 8;
    std::array<Components::BaseComponent*, directTypes> direct{};
    ComponentMap components;
};

/// The component of class T on `object` (possibly null), or null. T must be complete where this is used.
template <typename T> T* FindComponentOf(const GameObject* object)
{
    Components::BaseComponent* component =
        object ? object->FindComponent(Components::Component<T>::typeId) : nullptr;
    if (component && typeid(*component) == typeid(T))
    {
        return static_cast<T*>(component); // the usual case, checked without a full dynamic cast
    }
    return dynamic_cast<T*>(component);
}

/// The object's transform, or null (also for a null object); owned by the object.
Components::Transform* GetTransform(const GameObject* object);
/// The object's physics, or null (also for a null object); owned by the object.
Components::Physics* GetPhysics(const GameObject* object);
/// The object's collider, or null (also for a null object); owned by the object.
Components::Collider* GetCollider(const GameObject* object);
/// The object's model, or null (also for a null object); owned by the object. Needs the model header
/// wherever it is called, which is also where the result can be used.
template <typename ModelType = Components::Model> ModelType* GetModel(const GameObject* object)
{
    return FindComponentOf<ModelType>(object);
}
/// The object's particle emitter, or null (also for a null object); owned by the object. Needs the
/// emitter header wherever it is called.
template <typename EmitterType = Components::ParticleEmitter>
EmitterType* GetParticleEmitter(const GameObject* object)
{
    return FindComponentOf<EmitterType>(object);
}

/// A copy of the object's type name, or "" for a null object.
std::string GetName(const GameObject* object);

} // namespace Vantri::Objects

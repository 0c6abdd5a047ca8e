#pragma once
#include <initializer_list>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

/// Small building blocks shared by the platform and scenery types.
namespace Vantri::Objects::SceneryParts
{

/// Gives `object` a transform at (x, y) with the given scale.
void Place(GameObject& object, float x, float y, float scaleX = 1.0f, float scaleY = 1.0f);
/// Gives `object` a resting physics body, falling or not.
void StillBody(GameObject& object, bool gravity);
/// A box collider with an outline drawn in the editor.
Components::ColliderData Outlined(float width, float height, std::int32_t type,
                                  std::initializer_list<glm::vec2> outline,
                                  const glm::vec3& offset = glm::vec3(0.0f));
/// The object's position, or the origin when it has no transform.
glm::vec3 PositionOf(const GameObject* object);

/// Subscribes `object`'s collision handler (T::OnCollision) for its lifetime; T unsubscribes in its
/// destructor.
template <typename T> void ListenForContacts(T* object)
{
    EventManager::Get().Subscribe<CollisionEvent>(object,
                                                  [](void* self, BaseEvent* event)
                                                  {
                                                      if (const auto* contact =
                                                              dynamic_cast<CollisionEvent*>(event))
                                                      {
                                                          static_cast<T*>(self)->OnCollision(*contact);
                                                      }
                                                  });
}

/// A fresh T placed where `source` is, with `source`'s transform and physics values; owned by the caller.
template <typename T> GameObject* CopyPlacement(const GameObject& source)
{
    T* copy = new T();
    if (!copy)
    {
        return nullptr;
    }
    const Components::Transform* from = GetTransform(&source);
    Components::Transform* to = GetTransform(copy);
    if (from && to)
    {
        const glm::vec3 p = from->GetPosition();
        to->Set(from->GetScale().x, from->GetScale().y, from->GetRotation(), p.x, p.y);
    }
    const Components::Physics* fromBody = GetPhysics(&source);
    if (Components::Physics* toBody = GetPhysics(copy); fromBody && toBody)
    {
        toBody->SetVelocity(fromBody->GetVelocity());
        toBody->SetAcceleration(fromBody->GetAcceleration());
        toBody->SetMass(fromBody->GetMass());
        toBody->SetGravity(fromBody->GetGravity());
    }
    return copy;
}

} // namespace Vantri::Objects::SceneryParts

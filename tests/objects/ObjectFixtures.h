#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace ObjectTests
{

using namespace Vantri;
using namespace Vantri::Objects;
using namespace Vantri::Objects::Components;

/// Which components a probe is built with.
struct Kit
{
    bool transform = true;
    bool physics = true;
    bool collider = true;
    ColliderData box{1.0f, 1.0f, SolidType};
    bool saved = true;
    std::string model; ///< default model name; empty for no model
};

/// A kit with only the named components.
inline Kit Parts(bool transform, bool physics, bool collider)
{
    Kit kit;
    kit.transform = transform;
    kit.physics = physics;
    kit.collider = collider;
    return kit;
}

/// A small object type standing in for the game's real ones: a chosen set of components, a hook run in its
/// update, and a log of the ids of destroyed probes.
class Probe : public GameObject
{
public:
    explicit Probe(std::string typeName = "Probe", Kit kit_ = Kit()) : kit(kit_)
    {
        name = std::move(typeName);
        if (kit.transform)
        {
            AddComponent<Transform>();
        }
        if (kit.physics)
        {
            AddComponent<Physics>();
        }
        if (kit.collider)
        {
            AddComponent<Collider>(kit.box);
        }
        if (!kit.model.empty())
        {
            AddComponent<Model>(kit.model);
        }
        saved = kit.saved;
    }
    ~Probe() override { Destroyed().push_back(id); }

    GameObject* Clone() const override { return new Probe(name, kit); }
    void Update() override
    {
        ++updates;
        if (onUpdate)
        {
            onUpdate(*this);
        }
        GameObject::Update();
    }

    /// Ids of every probe destroyed since the last `clear()`.
    static std::vector<std::int32_t>& Destroyed()
    {
        static std::vector<std::int32_t> ids;
        return ids;
    }

    Kit kit;
    int updates = 0;
    std::function<void(Probe&)> onUpdate;
};

/// A probe with a box of the given type, size and motion, placed at (x, y).
inline Probe* MakeBody(std::int32_t type, float x, float y, float width, float height,
                       glm::vec3 velocity = {}, bool gravity = false)
{
    Kit kit;
    kit.box = ColliderData(width, height, type);
    auto* probe = new Probe("Body", kit);
    GetTransform(probe)->SetPosition(x, y);
    GetPhysics(probe)->SetVelocity(velocity);
    GetPhysics(probe)->SetGravity(gravity);
    return probe;
}

/// One delivered collision event, copied out of the queue.
struct Contact
{
    GameObject* object;
    GameObject* other;
    glm::vec3 objectPoint;
    glm::vec3 otherPoint;
    std::int32_t side;

    bool operator==(const Contact& o) const
    {
        return object == o.object && other == o.other && objectPoint == o.objectPoint &&
               otherPoint == o.otherPoint && side == o.side;
    }
};

/// Collects the collision events delivered at the end of a frame, in delivery order.
class ContactLog
{
public:
    ContactLog() { EventManager::Get().Subscribe<CollisionEvent>(this, &ContactLog::OnCollision); }
    ~ContactLog() { EventManager::Get().Unsubscribe<CollisionEvent>(this); }
    ContactLog(const ContactLog&) = delete;
    ContactLog& operator=(const ContactLog&) = delete;

    /// Delivers the queued events and returns what arrived.
    std::vector<Contact> Deliver()
    {
        contacts.clear();
        EventManager::Get().EndFrame();
        return contacts;
    }

private:
    static void OnCollision(void* self, BaseEvent* event)
    {
        const auto* collision = dynamic_cast<CollisionEvent*>(event);
        if (collision)
        {
            static_cast<ContactLog*>(self)->contacts.push_back({collision->object, collision->other,
                                                                collision->objectPoint, collision->otherPoint,
                                                                collision->side});
        }
    }

    std::vector<Contact> contacts;
};

} // namespace ObjectTests

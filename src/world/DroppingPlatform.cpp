/*
 * Makes a ledge fall when the player lands on it and removes it some time later. OnCollision
 * starts the fall and restarts the count, while Update does the counting and queues the removal.
 */
#include "world/DroppingPlatform.h"

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

namespace
{
constexpr int droppingLifetime = 150; // frames after the last time the player stood on it
} // namespace

DroppingPlatform::DroppingPlatform(float x, float y)
{
    name = "DroppingPlatform";
    Place(*this, x, y, 25.0f, 1.0f);
    AddComponent<Model>("DroppingPlatform");
    StillBody(*this, false);
    AddComponent<Collider>(
        Outlined(1.0f, 1.0f, SoftType, {{0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}}));
    ListenForContacts(this);
}

DroppingPlatform::~DroppingPlatform()
{
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
}

GameObject* DroppingPlatform::Clone() const
{
    // The copy keeps this ledge's position but starts at rest, with a fresh count.
    const glm::vec3 p = PositionOf(this);
    return new DroppingPlatform(p.x, p.y);
}

void DroppingPlatform::OnCollision(const CollisionEvent& event)
{
    if (event.other != this || !event.object || event.object->name != "Fox" || event.side != 0)
    {
        return;
    }
    dropping = true;
    // Each further landing contact restarts the count, so removal comes on the 151st update after
    // the last one.
    frameCount = 0;
    if (Physics* physics = GetPhysics(this))
    {
        physics->SetGravity(true);
        // Falls 10 faster than the player: a player at -20 sets the ledge to -30.
        physics->SetVelocity(0.0f, GetVelocity(GetPhysics(event.object)).y - 10.0f);
    }
}

void DroppingPlatform::Update()
{
    GameObject::Update();
    if (dropping && ++frameCount > droppingLifetime)
    {
        GameObjectManager::Get()->Remove(this);
    }
}

} // namespace Vantri::Objects

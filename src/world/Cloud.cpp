/*
 * Runs a cloud through rest, a short wait, a sink and a return to its place. OnCollision starts
 * the cycle when the player lands from above; Update then counts frames for each phase and
 * switches gravity on for the sink and off at its end. The triggered and falling flags are not set
 * together here, and frameCount restarts at each change of phase.
 */
#include "world/Cloud.h"

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/Physics.h"
#include "objects/Transform.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

namespace
{
constexpr float halfGravity = 96.5f;
constexpr int cloudWait = 10;      // frames between landing and sinking
constexpr int cloudSinkTime = 100; // frames spent sinking before it returns
} // namespace

Cloud::Cloud(float x, float y)
{
    name = "Cloud";
    Place(*this, x, y);
    AddComponent<Model>("Cloud");
    StillBody(*this, false);
    AddComponent<Collider>(Outlined(10.0f, 1.0f, SoftType,
                                    {{-5, -0.5f}, {5, -0.5f}, {5, 0.5f}, {1, 0.5f}, {-5, 0}},
                                    glm::vec3(0.0f, 2.5f, 0.0f)));
    ListenForContacts(this);
}

Cloud::~Cloud()
{
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
}

GameObject* Cloud::Clone() const
{
    return new Cloud();
}

void Cloud::OnCollision(const CollisionEvent& event)
{
    // Landings during the wait or the sink are ignored, so restPosition keeps the starting place
    // instead of a point partway down.
    if (event.other != this || !event.object || event.object->name != "Fox" || event.side != 0 || triggered ||
        falling)
    {
        return;
    }
    triggered = true;
    falling = false;
    frameCount = 0;
    restPosition = PositionOf(this);
}

void Cloud::Update()
{
    GameObject::Update();
    Physics* physics = GetPhysics(this);
    if (!physics)
    {
        return;
    }
    if (triggered)
    {
        // Counts 1 to 10 only wait; the eleventh update starts the sink.
        if (++frameCount > cloudWait)
        {
            triggered = false;
            falling = true;
            frameCount = 0;
            physics->SetGravity(true);
            physics->SetAcceleration(0.0f, halfGravity); // sinks at half the world's gravity
        }
    }
    else if (falling && ++frameCount > cloudSinkTime)
    {
        falling = false;
        frameCount = 0;
        physics->SetGravity(false);
        physics->SetAcceleration(0.0f, 0.0f);
        // Clears the speed gained while sinking, which would otherwise carry the cloud away from
        // its restored place.
        physics->SetVelocity(0.0f, 0.0f);
        if (Transform* transform = GetTransform(this))
        {
            transform->SetPosition(restPosition.x, restPosition.y);
        }
    }
}

} // namespace Vantri::Objects

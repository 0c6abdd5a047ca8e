/*
 * Runs a climbing enemy whose vertical velocity decides its direction. Solid contacts reverse that
 * velocity, and the next update derives both the patrol flag and the mirrored drawing from it.
 */
#include "world/SpiderV.h"

#include "engine/Events.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{
const Enemy::Shape shape{"SpiderV", 1.5f, 1.5f, false, 7.0f, 7.0f, 1, 100000.0f, 40.0f, {0.0f, -10.0f, 0.0f}};
constexpr int headingElement = 5; // the drawing's y axis: mirrored while climbing up
} // namespace

SpiderV::SpiderV(float x, float y) : Enemy(x, y)
{
    name = "SpiderV";
    TakeShape(shape);
}

GameObject* SpiderV::Clone() const
{
    return new SpiderV();
}

void SpiderV::Update()
{
    Enemy::Update();
    if (alive)
    {
        // Read after the shared step, so the flag matches the velocity that step leaves behind. A
        // velocity of exactly zero counts as climbing.
        const bool climbing = GetVelocity(GetPhysics(this)).y >= 0.0f;
        movingPositive = climbing;
        MirrorToward(headingElement, climbing ? -1.0f : 1.0f);
        CountCooldown();
    }
}

void SpiderV::OnSolidContact(const CollisionEvent& event)
{
    Physics* physics = GetPhysics(this);
    Transform* transform = GetTransform(this);
    if (!physics || !transform)
    {
        return;
    }
    glm::vec3 v = physics->GetVelocity();
    glm::vec3 p = transform->GetPosition();
    // Each case requires movement into the touched side, so a repeated contact cannot reverse the
    // spider twice. On side 0, -10 becomes 10 and the height is taken from the contact; side
    // contacts reverse v.x but keep the position.
    switch (event.side)
    {
    case 0: // climbed down onto a floor: back up
        if (v.y < 0.0f)
        {
            v.y = -v.y;
            movingPositive = true;
            p.y = event.objectPoint.y;
        }
        break;
    case 1: // climbed up into a ceiling: back down
        if (v.y > 0.0f)
        {
            v.y = -v.y;
            movingPositive = false;
            p.y = event.objectPoint.y;
        }
        break;
    case 2:
        if (v.x > 0.0f)
        {
            v.x = -v.x;
        }
        break;
    case 3:
        if (v.x < 0.0f)
        {
            v.x = -v.x;
        }
        break;
    default:
        break;
    }
    physics->SetVelocity(v);
    transform->SetPosition(p.x, p.y);
}

} // namespace Vantri::Objects

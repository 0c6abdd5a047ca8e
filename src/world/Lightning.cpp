/*
 * Runs an enemy that turns back whenever it meets a solid. Its update does the shared enemy step
 * and then, while still alive, the cooldown count. Solid contacts arrive separately and change
 * velocity, position and scale together.
 */
#include "world/Lightning.h"

#include "engine/Events.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{
const Enemy::Shape shape{"RedAttack", 5.0f, 80.0f,     false,  1.0f,
                         1.0f,        1000, 100000.0f, 100.0f, {0.0f, -10.0f, 0.0f}};
} // namespace

Lightning::Lightning(float x, float y) : Enemy(x, y)
{
    name = "Lightning";
    TakeShape(shape);
}

GameObject* Lightning::Clone() const
{
    return new Lightning();
}

void Lightning::Update()
{
    Enemy::Update();
    if (alive)
    {
        CountCooldown();
    }
}

void Lightning::OnSolidContact(const CollisionEvent& event)
{
    Physics* physics = GetPhysics(this);
    Transform* transform = GetTransform(this);
    if (!physics || !transform)
    {
        return;
    }
    glm::vec3 v = physics->GetVelocity();
    glm::vec3 p = transform->GetPosition();
    const glm::vec3 scale = transform->GetScale();
    const bool vertical = event.side == 0 || event.side == 1;
    // Only a velocity pointing into the touched side counts. On side 0 a bounce turns -10 into 10,
    // so a repeated contact fails this test; without it the second contact would send the bolt
    // back into the solid.
    const bool into = (event.side == 0 && v.y < 0.0f) || (event.side == 1 && v.y > 0.0f) ||
                      (event.side == 2 && v.x > 0.0f) || (event.side == 3 && v.x < 0.0f);
    if (!into)
    {
        return;
    }
    if (vertical)
    {
        v.y = -v.y;
        p.y = event.objectPoint.y;
        transform->SetScaleY(-scale.y);
    }
    else
    {
        v.x = -v.x;
        transform->SetScaleX(-scale.x);
    }
    physics->SetVelocity(v);
    transform->SetPosition(p.x, p.y);
}

} // namespace Vantri::Objects

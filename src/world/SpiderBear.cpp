/*
 * Runs a walking enemy that takes damage from one kind of attack. Its update mirrors the drawing
 * after the shared step, while attack events are filtered by the type of the attacking object.
 */
#include "world/SpiderBear.h"

#include "engine/Events.h"
#include "world/CloseAttack.h"

namespace Vantri::Objects
{

namespace
{
const Enemy::Shape shape{"SpiderBear1", 2.0f, 2.0f,  true,      5.0f,
                         3.0f,          1,    40.0f, 100000.0f, {-10.0f, 0.0f, 0.0f}};
constexpr int facingElement = 0; // the drawing's x axis: mirrored while walking towards +x
} // namespace

SpiderBear::SpiderBear(float x, float y) : Enemy(x, y)
{
    name = "SpiderBear";
    TakeShape(shape);
}

GameObject* SpiderBear::Clone() const
{
    return new SpiderBear();
}

void SpiderBear::Update()
{
    Enemy::Update();
    if (alive)
    {
        MirrorToward(facingElement, movingPositive ? -1.0f : 1.0f);
        CountCooldown();
    }
}

void SpiderBear::OnAttacked(const CollisionEvent& event)
{
    // The cast gives null for a null object or another kind of attack, which then has no effect.
    // The amount comes from the punch itself.
    if (const auto* punch = dynamic_cast<const CloseAttack*>(event.object))
    {
        TakeHit(*punch, punch->damage);
    }
}

} // namespace Vantri::Objects

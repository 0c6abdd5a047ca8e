/*
 * Runs a walking enemy whose drawing follows its direction and which passes player contacts on to
 * the dash check.
 */
#include "world/Spider.h"

namespace Vantri::Objects
{

namespace
{
const Enemy::Shape shape{"Spider", 2.0f, 2.0f, true, 5.0f, 3.0f, 1, 40.0f, 100000.0f, {-10.0f, 0.0f, 0.0f}};
constexpr int facingElement = 0; // the drawing's x axis: mirrored while walking towards +x
} // namespace

Spider::Spider(float x, float y) : Enemy(x, y)
{
    name = "Spider";
    TakeShape(shape);
}

GameObject* Spider::Clone() const
{
    return new Spider();
}

void Spider::Update()
{
    Enemy::Update();
    if (alive)
    {
        // Comes after the shared step, so a change of movingPositive made there shows in the same
        // update.
        MirrorToward(facingElement, movingPositive ? -1.0f : 1.0f);
        CountCooldown();
    }
}

void Spider::OnPlayerContact(const CollisionEvent& event)
{
    HurtByDash(event);
}

} // namespace Vantri::Objects

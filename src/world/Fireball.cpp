/*
 * Sets up a half-second projectile on top of Attack that stops at the first enemy it hits.
 */
#include "world/Fireball.h"

#include "graphics/Model.h"
#include "objects/Physics.h"

namespace Vantri::Objects
{

using namespace Components;

Fireball::Fireball(float x, float y, const glm::vec3& velocity) : Attack(x, y, velocity)
{
    name = "Fireball";
    TakeShape(x, y, velocity, 3.0f, 3.0f, 1.0f, 1.0f);
    AddComponent<Model>("Fireball");
    lifetime = 0.5f;
    damage = 1;
}

void Fireball::OnHitEnemy()
{
    // Enemy::OnCollision skips inactive attacks, so later contacts do no damage.
    active = false;
    if (Physics* physics = GetPhysics(this))
    {
        physics->SetVelocity(0.0f, 0.0f);
    }
}

} // namespace Vantri::Objects

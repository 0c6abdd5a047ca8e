#include "world/Attack.h"

#include "engine/FrameRateController.h"
#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{
/// The concrete attack's look and box: scale, a weightless body and a 1-type attack collider.
void Shape(Attack& attack, float x, float y, const glm::vec3& velocity, float scaleX, float scaleY,
           float width, float height)
{
    TransformData placement;
    placement.SetPosition(x, y);
    placement.SetScale(scaleX, scaleY);
    attack.AddComponent<Transform>(placement);
    PhysicsData body;
    body.velocity = velocity;
    body.gravity = false;
    attack.AddComponent<Physics>(body);
    attack.AddComponent<Collider>(ColliderData(width, height, AttackType));
}
} // namespace

Attack::Attack(float x, float y, const glm::vec3& velocity)
{
    name = "Attack";
    saved = false;
    TransformData placement;
    placement.SetPosition(x, y);
    AddComponent<Transform>(placement);
    PhysicsData body;
    body.velocity = velocity;
    AddComponent<Physics>(body);
}

void Attack::Update()
{
    GameObject::Update();
    lifetime -= FrameRateController::Get()->GetDt();
    if (lifetime <= 0.0f && !OutlivesLifetime())
    {
        GameObjectManager::Get()->Remove(this);
    }
}

Fireball::Fireball(float x, float y, const glm::vec3& velocity) : Attack(x, y, velocity)
{
    name = "Fireball";
    Shape(*this, x, y, velocity, 3.0f, 3.0f, 1.0f, 1.0f);
    AddComponent<Model>("Fireball");
    lifetime = 0.5f;
    damage = 1;
}

CloseAttack::CloseAttack(float x, float y, const glm::vec3& velocity) : Attack(x, y, velocity)
{
    name = "CloseAttack";
    Shape(*this, x, y, velocity, 2.5f, 2.5f, 6.0f, 15.0f);
    AddComponent<Model>("BearStrike");
    lifetime = 20.0f;
    damage = 2;
    layer = 1;
}

Dash::Dash(float x, float y, const glm::vec3& velocity) : Attack(x, y, velocity)
{
    name = "Dash";
    Shape(*this, x, y, velocity, 2.0f, 10.0f, 1.0f, 1.0f);
    lifetime = 0.1f;
    damage = 1;
}

} // namespace Vantri::Objects

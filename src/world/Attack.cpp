/*
 * Builds a moving object that takes itself out of the game once its countdown ends. Contact with
 * an enemy only zeroes the countdown; the removal happens in Update, where OutlivesLifetime can
 * still hold it back. TakeShape lets a derived attack put in its own scale, body and collider.
 */
#include "world/Attack.h"

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/FrameRateController.h"
#include "objects/Collider.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/Transform.h"
#include "world/Enemy.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;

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
    SceneryParts::ListenForContacts(this);
}

Attack::~Attack()
{
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
}

void Attack::OnCollision(const CollisionEvent& event)
{
    // Contacts that list the attack as the second object are ignored. A null other fails the cast
    // and is ignored too.
    if (event.object != this || !dynamic_cast<const Enemy*>(event.other))
    {
        return;
    }
    lifetime = 0.0f; // gone at its next update, unless the player holds it
    OnHitEnemy();
}

void Attack::Update()
{
    GameObject::Update();
    // The lifetime starts at 0, so it must be raised before the first update. With 0.05 left and
    // steps of 0.016, the fourth update takes it below 0.
    lifetime -= FrameRateController::Get()->GetDt();
    if (lifetime <= 0.0f && !OutlivesLifetime())
    {
        GameObjectManager::Get()->Remove(this);
    }
}

void Attack::TakeShape(float x, float y, const glm::vec3& velocity, float scaleX, float scaleY, float width,
                       float height)
{
    TransformData placement;
    placement.SetPosition(x, y);
    placement.SetScale(scaleX, scaleY);
    AddComponent<Transform>(placement);
    PhysicsData body;
    body.velocity = velocity;
    body.gravity = false;
    AddComponent<Physics>(body);
    AddComponent<Collider>(ColliderData(width, height, AttackType));
}

} // namespace Vantri::Objects

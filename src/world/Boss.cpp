/*
 * Runs an enemy through two phases: patrol while alive, then a timed slide that ends in a change
 * of game state. Health at or below 0 starts the slide just once, because StartSliding clears the
 * alive flag that Update tests.
 */
#include "world/Boss.h"

#include <cmath>

#include "engine/FrameRateController.h"
#include "objects/GameStateManager.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{
const Enemy::Shape shape{"Boss", 10.0f, 10.0f, true, 1.0f, 1.0f, 1, 0.0f, 100000.0f, {0.0f, 0.0f, 0.0f}};
constexpr float slideTime = 3.0f;
constexpr float slideSpeed = 70.0f;
const char* const nextStateKey = "next state";
} // namespace

Boss::Boss(float x, float y) : Enemy(x, y)
{
    name = "Boss";
    TakeShape(shape);
    GetString(nextStateKey) = "";
}

GameObject* Boss::Clone() const
{
    auto* boss = new Boss();
    if (boss)
    {
        // The at call would throw on a missing key, so count is asked first and a missing name
        // becomes an empty one.
        boss->GetString(nextStateKey) = strings.count(nextStateKey) ? strings.at(nextStateKey) : "";
    }
    return boss;
}

void Boss::Update()
{
    GameObject::Update();
    if (health <= 0 && alive)
    {
        StartSliding();
    }
    if (alive)
    {
        Patrol(true, true);
        return;
    }
    deathTimer -= FrameRateController::Get()->GetDt();
    if (deathTimer < 0.0f)
    {
        // The slide is over: the boss lies still, and the game moves on (an empty name changes nothing).
        if (Physics* physics = GetPhysics(this))
        {
            physics->SetVelocity(0.0f, 0.0f);
        }
        // Taken as a copy, so the name does not depend on this boss's variables during the state
        // change.
        const std::string next = GetString(nextStateKey);
        GameStateManager::Get()->ChangeState(next);
    }
}

void Boss::StartSliding()
{
    alive = false;
    // Set before the component checks, so a boss without physics or a transform still counts down
    // to the state change.
    deathTimer = slideTime;
    Physics* physics = GetPhysics(this);
    Transform* transform = GetTransform(this);
    if (!physics || !transform)
    {
        return;
    }
    physics->SetGravity(false);
    physics->SetVelocity(knockedRight ? slideSpeed : -slideSpeed, 0.0f);
    if (knockedRight)
    {
        // The fabs makes the result the same from either facing: 10 and -10 both become -10.
        transform->SetScaleX(-std::fabs(transform->GetScale().x)); // it looks where it slides
    }
}

void Boss::OnPlayerContact(const CollisionEvent& event)
{
    HurtByDash(event);
}

} // namespace Vantri::Objects

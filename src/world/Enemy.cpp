/*
 * Carries an enemy from patrol to death. Contacts arrive through OnCollision, which passes them to
 * a reaction for solids, the player or attacks; those reactions change velocity or health. Update
 * then acts on the result: health below 1 starts the tumble, which ends in removal, and otherwise
 * the patrol goes on. The alive flag separates the two stages, and movingPositive is shared by the
 * bounces and the patrol so that they agree on the direction.
 */
#include "world/Enemy.h"

#include <algorithm>

#include "audio/Effects.h"
#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/FrameRateController.h"
#include "engine/Random.h"
#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/ContentRanges.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/PlayerValues.h"
#include "objects/Progress.h"
#include "objects/Transform.h"
#include "world/Attack.h"
#include "world/Breakable.h"
#include "world/PlayerBody.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

namespace
{
constexpr float tumbleTime = 5.0f;     // seconds a dying enemy tumbles before it goes
constexpr float tumbleDegrees = 10.0f; // turned per frame while tumbling
constexpr int cooldownLength = 60;     // frames an enemy stays harmless after touching the player
constexpr float mirrorRate = 32.0f;    // how fast the drawing turns round, per second

// Platforms are recognised by name, so "DroppingPlatform" counts while "Cloud" does not;
// breakables are recognised by type.
bool IsSolid(const GameObject& other)
{
    return other.name.find("Platform") != std::string::npos || dynamic_cast<const Breakable*>(&other);
}
} // namespace

Enemy::Enemy(float x, float y) : home(x, y, 1.0f)
{
    ListenForContacts(this);
}

Enemy::~Enemy()
{
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
    if (earnsCrane)
    {
        // Every enemy gone is a crane earned, even when a level change clears it away.
        CraneCount = ContentRanges::AddOne(CraneCount);
    }
}

void Enemy::TakeShape(const Shape& shape)
{
    Place(*this, 0.0f, 0.0f, shape.scaleX, shape.scaleY);
    AddComponent<Model>(shape.model);
    PhysicsData body;
    body.velocity = shape.startVelocity;
    body.gravity = shape.gravity;
    AddComponent<Physics>(body);
    AddComponent<Collider>(ColliderData(shape.width, shape.height, EnemyType));
    health = shape.health;
    patrolRangeX = shape.patrolRangeX;
    patrolRangeY = shape.patrolRangeY;
    startVelocity = shape.startVelocity;
}

void Enemy::PlacedByState(float x, float y)
{
    home = {x, y, 1.0f};
}

// ---- Contacts -------------------------------------------------------------------------------------

void Enemy::OnCollision(const CollisionEvent& event)
{
    // A dying enemy takes no more hits and no longer bounces, which lets it fall through
    // platforms.
    if (!alive || !event.object || !event.other)
    {
        return;
    }
    if (event.object == this && IsSolid(*event.other))
    {
        OnSolidContact(event);
    }
    // Solids are handled when this enemy is the event's first object, the player and attacks when
    // it is the second.
    if (event.other != this)
    {
        return;
    }
    if (event.object->name == "Fox")
    {
        OnPlayerContact(event);
        // The first touch fixes the contact number; touches during a running cooldown neither
        // extend it nor replace that number. The reaction above has already run by then.
        if (!touchCooldown)
        {
            touchCooldown = true;
            cooldownFrames = 0;
            cooldownContact = event.contact;
        }
    }
    else if (const auto* attack = dynamic_cast<const Attack*>(event.object); attack && attack->active)
    {
        // Spent attacks do not get here: a fireball clears its active flag when it hits an enemy.
        OnAttacked(event);
    }
}

bool Enemy::CoolingDownFor(const CollisionEvent& event) const
{
    // If contact 7 started the cooldown, an event of contact 7 gives false and one of contact 8
    // gives true.
    return touchCooldown && cooldownContact != event.contact;
}

void Enemy::OnPlayerContact(const CollisionEvent& /*event*/) {}

void Enemy::HurtByDash(const CollisionEvent& event)
{
    if (const auto* player = AsPlayer(event.object); player && player->IsDashing())
    {
        --health;
    }
}

void Enemy::OnAttacked(const CollisionEvent& event)
{
    if (const auto* attack = dynamic_cast<const Attack*>(event.object))
    {
        TakeHit(*attack, attack->damage);
    }
}

void Enemy::TakeHit(const GameObject& attacker, int damage)
{
    health -= damage;
    // An attacker at x 10 knocks an enemy at x 20 to the right; with equal x it goes left.
    knockedRight = PositionOf(&attacker).x < PositionOf(this).x;
}

void Enemy::OnSolidContact(const CollisionEvent& event)
{
    Physics* physics = GetPhysics(this);
    Transform* transform = GetTransform(this);
    if (!physics || !transform)
    {
        return;
    }
    glm::vec3 v = physics->GetVelocity();
    glm::vec3 p = transform->GetPosition();
    // Each case acts only while the enemy moves into the surface. At side 2 a speed of 5 becomes
    // -5, and a repeated contact leaves it alone instead of turning the enemy back into the wall.
    switch (event.side)
    {
    case 0: // standing on it
        if (v.y < 0.0f)
        {
            v.y = 0.0f;
            // Lifts the feet to the contact point, so that the enemy does not stay sunk into the
            // ground.
            p.y = event.objectPoint.y;
        }
        break;
    case 1:
        if (v.y > 0.0f)
        {
            v.y = -v.y;
        }
        break;
    case 2:
        if (v.x > 0.0f)
        {
            v.x = -v.x;
            movingPositive = false;
        }
        break;
    case 3:
        if (v.x < 0.0f)
        {
            v.x = -v.x;
            movingPositive = true;
        }
        break;
    default:
        break;
    }
    physics->SetVelocity(v);
    transform->SetPosition(p.x, p.y);
}

// ---- Update ---------------------------------------------------------------------------------------

void Enemy::Update()
{
    GameObject::Update();
    // StartDying clears alive, so this runs once however far health drops below 1.
    if (health < 1 && alive)
    {
        StartDying();
    }
    if (!alive)
    {
        Tumble();
        return;
    }
    Patrol(false, false);
}

void Enemy::RemoveAsBeatenBefore()
{
    // Must be cleared before the object is destroyed, because the destructor reads it to decide on
    // the crane.
    earnsCrane = false;
    GameObjectManager::Get()->Remove(this);
}

void Enemy::StartDying()
{
    alive = false;
    // Recorded under home, not the current position, which shifts with the patrol.
    Progress::Current().Take(name, {home.x, home.y}); // a continued game does not bring it back
    deathTimer = tumbleTime;
    // Knocked away from the last attacker, up into the air, and falling through everything from now on.
    const float vx = knockedRight ? RandomFloat(30.0f, 70.0f) : RandomFloat(-70.0f, -30.0f);
    if (Physics* physics = GetPhysics(this))
    {
        physics->SetVelocity(vx, RandomFloat(50.0f, 80.0f));
        // Flying types may have been built without gravity; they need it now to come down.
        physics->SetGravity(true);
    }
    Effects::PlayOneOf(Effects::BunnyDamaged1, Effects::BunnyDamaged6);
}

void Enemy::Tumble()
{
    if (Transform* transform = GetTransform(this))
    {
        // The turn is a fixed step per update, while the timer below runs in seconds, so the frame
        // rate changes how far the body spins but not how long it lasts.
        transform->SetRotation(transform->GetRotation() + (knockedRight ? tumbleDegrees : -tumbleDegrees));
    }
    deathTimer -= FrameRateController::Get()->GetDt();
    if (deathTimer < 0.0f)
    {
        GameObjectManager::Get()->Remove(this);
    }
}

void Enemy::Patrol(bool toggle, bool evenWithoutBand)
{
    Physics* physics = GetPhysics(this);
    if (!physics)
    {
        return;
    }
    const glm::vec3 d = PositionOf(this) - home;
    glm::vec3 v = physics->GetVelocity();
    // A range of 40 puts the edges at 20 either side of home. Being past an edge counts only while
    // still heading outwards, so an enemy on its way back is not turned again each frame.
    const auto outside = [this](float offset, float range)
    { return (offset > range / 2.0f && movingPositive) || (offset < -range / 2.0f && !movingPositive); };
    const auto turn = [this, toggle](float& speed)
    {
        speed = -speed;
        // For a body standing still the speed stays zero and would read as positive every time,
        // hence the toggle.
        movingPositive = toggle ? !movingPositive : speed >= 0.0f;
    };
    if ((patrolRangeX != 0.0f || evenWithoutBand) && outside(d.x, patrolRangeX))
    {
        turn(v.x);
    }
    if (patrolRangeY != 0.0f && outside(d.y, patrolRangeY))
    {
        turn(v.y);
    }
    physics->SetVelocity(v);
}

void Enemy::CountCooldown()
{
    // Ends on the 60th call after the touch. Enemy::Update does not make this call itself.
    if (touchCooldown && ++cooldownFrames >= cooldownLength)
    {
        touchCooldown = false;
        cooldownFrames = 0;
    }
}

void Enemy::MirrorToward(int element, float target)
{
    const Model* model = GetModel(this);
    MeshInstance* first = model ? model->GetInstance(0) : nullptr;
    if (!first)
    {
        return; // nothing to turn round
    }
    const float step = mirrorRate * FrameRateController::Get()->GetDt();
    float& value = first->affine[element];
    // Clamped so that it stops exactly on the target. At 60 frames per second a step is about
    // 0.53, so turning from -1 to 1 takes four calls.
    value = target < value ? std::max(value - step, target) : std::min(value + step, target);
}

} // namespace Vantri::Objects

// The fox's reactions to what it touches: solids, pickups, enemies, hazards and triggers.
#include "player/Fox.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/Effects.h"
#include "engine/Events.h"
#include "objects/CheckboxValues.h"
#include "objects/ContentRanges.h"
#include "objects/Physics.h"
#include "objects/PlayerValues.h"
#include "objects/Transform.h"
#include "player/Transformation.h"
#include "world/Breakable.h"
#include "world/Enemy.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{

constexpr float mushroomBounce = 193.0f;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// Knocks the fox back and returns true if it did. It stores the new velocity and position itself,
// so a caller that gets true must not land, stop or write back on top of it.
bool Fox::Recoil(const CollisionEvent& event, glm::vec3& velocity, glm::vec3& position)
{
    // Side 0, a contact from above, never recoils. From other sides a dash does unless a recoil is
    // already under way, and a pending hit does in any case.
    if (event.side == 0 || !((dashing && !recoiling) || hurtPending))
    {
        return false;
    }
    hurtPending = false;
    dashing = false;
    recoiling = true;
    // With the default duration of 0.3 the timer restarts at -0.6, while a dash starts it at 0.
    actionTimer = -2.0f * dashDuration;
    Physics* physics = GetPhysics(this);
    if (physics)
    {
        physics->SetGravity(true);
    }
    const float half = 0.5f * dashSpeed;
    // Half of 122.5 is 61.25. A ceiling (1) throws the fox down and away from its facing, a wall
    // on its right (2) up and left, a wall on its left (3) up and right.
    switch (event.side)
    {
    case 1:
        velocity = {facingLeft ? half : -half, -half, 0.0f};
        break;
    case 2:
        velocity = {-half, half, 0.0f};
        break;
    case 3:
        velocity = {half, half, 0.0f};
        break;
    default:
        velocity = {facingLeft ? half : -half, half, 0.0f};
        break;
    }
    position = {event.objectPoint.x, event.objectPoint.y + 0.1f, 1.0f};
    if (physics)
    {
        physics->SetVelocity(velocity);
    }
    if (Transform* transform = GetTransform(this))
    {
        transform->SetPosition(position.x, position.y);
    }
    return true;
}

// Changes only the references and flags; the caller stores velocity and position afterwards.
void Fox::Land(glm::vec3& velocity, glm::vec3& position, const glm::vec3& impact)
{
    grounded = true;
    landed = true;
    doubleJumpReady = true;
    collided = true;
    // Only a fall is stopped, so an upward speed survives the contact.
    if (velocity.y < 0.0f)
    {
        velocity.y = 0.0f;
    }
    position.y = impact.y;
}

void Fox::StopAgainst(int side, glm::vec3& velocity, glm::vec3& position, const glm::vec3& impact,
                      bool stopSideways)
{
    // A wall or a ceiling is a contact, but never ground: only `Land` keeps the fox able to jump.
    switch (side)
    {
    case 1:
        collided = true;
        velocity.y = velocity.y > 0.0f ? 0.0f : velocity.y;
        position.y = impact.y;
        break;
    case 2:
        collided = true;
        // Only speed into the wall is cancelled, so a fox already moving away is not held.
        if (stopSideways && velocity.x > 0.0f)
        {
            velocity.x = 0.0f;
        }
        position.x = impact.x;
        break;
    case 3:
        collided = true;
        if (stopSideways && velocity.x < 0.0f)
        {
            velocity.x = 0.0f;
        }
        position.x = impact.x;
        break;
    default:
        break;
    }
}

void Fox::LoseHeart()
{
    // The "No damage" assist: hits still knock the player back, but cost nothing.
    if (!CheckboxValues["nodamage"])
    {
        --playerHealth;
    }
}

void Fox::TakeEnemyHit(Enemy& enemy, const CollisionEvent& event, glm::vec3& velocity, glm::vec3& position)
{
    // Must be read before `Recoil`, which ends the dash.
    if (dashing)
    {
        --enemy.health; // a dash hurts the enemy instead
    }
    else if (enemy.alive && !enemy.CoolingDownFor(event))
    {
        // Set for every form, the dragon too, so the `Recoil` below can act although the fox is
        // not dashing.
        hurtPending = true;
        switch (transformation)
        {
        case Transformation::Fox:
            Effects::PlayOneOf(Effects::PaperHit1, Effects::PaperTear);
            Effects::PlayOneOf(Effects::FoxDamaged1, Effects::FoxDamaged3);
            LoseHeart();
            break;
        case Transformation::Bear: // the bear's hide takes the hit: it only recoils
            Effects::PlayOneOf(Effects::PaperHit1, Effects::PaperTear);
            Effects::PlayOneOf(Effects::BearDamaged1, Effects::BearDamaged3);
            break;
        case Transformation::Bunny:
            Effects::PlayOneOf(Effects::PaperHit1, Effects::PaperTear);
            Effects::PlayOneOf(Effects::BunnyDamaged1, Effects::BunnyDamaged6);
            LoseHeart();
            break;
        default: // the dragon is not hurt and makes no sound
            break;
        }
    }
    Recoil(event, velocity, position);
}

void Fox::OnCollision(const CollisionEvent& event)
{
    // Only contacts of this fox count, and while `dead` or `teleported` is set they are ignored
    // until `Update` clears the flag.
    if (event.object != this || dead || teleported || !event.other)
    {
        return;
    }
    Transform* transform = GetTransform(this);
    Physics* physics = GetPhysics(this);
    if (!transform || !physics)
    {
        return;
    }
    // `v` and `p` are working copies: the helpers alter them, and they take effect only when
    // `writeBack` or `Recoil` stores them.
    glm::vec3 v = physics->GetVelocity();
    glm::vec3 p = transform->GetPosition();
    const glm::vec3& impact = event.objectPoint;
    const std::string& other = event.other->name;
    const auto writeBack = [&]
    {
        physics->SetVelocity(v);
        transform->SetPosition(p.x, p.y);
    };

    if (Contains(other, "Platform") || dynamic_cast<const Breakable*>(event.other))
    {
        if (Recoil(event, v, p))
        {
            return;
        }
        if (event.side == 0)
        {
            Land(v, p, impact);
            // A dash still running along the ground stays spent, so it cannot be started anew
            // before it ends.
            if (!dashing)
            {
                dashUsed = false;
            }
        }
        else
        {
            StopAgainst(event.side, v, p, impact, true);
        }
        writeBack();
    }
    else if (other == "Gold")
    {
        float& stars = GetFloat("stars");
        // Only the variable grows here; `SyncCounts` carries it to the shared count on the next
        // update, so 4 becomes 5 in both.
        stars = static_cast<float>(ContentRanges::AddOne(ContentRanges::CountOf(stars)));
        Effects::PlayOneOf(Effects::Flower1, Effects::Flower3);
    }
    else if (other == "Crane")
    {
        float& cranes = GetFloat("cranes");
        cranes = static_cast<float>(ContentRanges::AddOne(ContentRanges::CountOf(cranes)));
        Effects::PlayOneOf(Effects::Crane1, Effects::Crane21);
    }
    else if (other == "Heart")
    {
        // There is no upper bound here, so hearts can pass the 5 that a checkpoint or respawn
        // sets.
        ++playerHealth;
        AudioManager::PlayEffect(Effects::Heart);
    }
    else if (auto* enemy = dynamic_cast<Enemy*>(event.other))
    {
        TakeEnemyHit(*enemy, event, v, p);
    }
    else if (other == "Cloud")
    {
        // Landed on from above only; from below or the side the fox passes through.
        if (event.side == 0)
        {
            Land(v, p, impact);
            dashUsed = false;
            writeBack();
        }
    }
    else if (other == "Mushroom")
    {
        // Needs a falling fox: after the bounce the speed is 193, so a contact that lasts another
        // frame does nothing.
        if (event.side == 0 && v.y < 0.0f)
        {
            physics->SetVelocity(v.x, mushroomBounce);
            // These are the flags `Land` sets; calling it would also pin the fox to the contact
            // height.
            grounded = true;
            landed = true;
            doubleJumpReady = true;
            collided = true;
            dashUsed = false;
        }
    }
    else if (other == "Death")
    {
        // Without this flag `Update` would take the fox for untouched and clear `dead` before
        // `RespawnIfDead` could act on it.
        collided = true;
        dead = true;
    }
    else if (other == "Box")
    {
        if (Recoil(event, v, p))
        {
            return;
        }
        if (event.side == 0)
        {
            Land(v, p, impact);
            dashUsed = false;
        }
        else
        {
            StopAgainst(event.side, v, p, impact, false); // pushing keeps the run speed
        }
        writeBack();
    }
    else if (other == "CameraBox")
    {
        cameraBox = event.other;
    }
    else if (other == "Checkpoint")
    {
        playerHealth = 5;
        const std::int32_t id = event.other->id;
        // Standing in two checkpoints at once must not hand the respawn point back and forth every frame.
        const bool inside =
            std::find(checkpointsTouched.begin(), checkpointsTouched.end(), id) != checkpointsTouched.end();
        // Several contacts with one checkpoint between updates add its id once.
        if (std::find(checkpointsTouching.begin(), checkpointsTouching.end(), id) ==
            checkpointsTouching.end())
        {
            checkpointsTouching.push_back(id);
        }
        // Entering B while still inside A can make B the respawn point; on later frames both ids
        // are in `checkpointsTouched`, so neither takes it again.
        if (const Transform* flag = GetTransform(event.other); flag && !inside)
        {
            const glm::vec3 at = flag->GetPosition();
            if (at.x != checkpoint.x && at.y != checkpoint.y)
            {
                checkpoint = at;
                checkpointEffectTimer = 0.0f;
                CheckpointsTaken.emplace_back(at.x, at.y);
                // Comes last because it saves the checkpoint set just above.
                KeepProgress();
            }
        }
    }
}

} // namespace Vantri::Objects

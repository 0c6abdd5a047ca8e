// What the forms can do: changing form, the fox's fireball, the bear's punch, and the bunny's dash and
// double jump.
#include "player/Fox.h"

#include <cmath>
#include <cstdio>

#include "audio/AudioManager.h"
#include "audio/Effects.h"
#include "objects/Collider.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/Transform.h"
#include "player/Transformation.h"
#include "world/Attack.h"

namespace Vantri::Objects
{

using namespace Components;

void Fox::SetTransformation(int form)
{
    if (transformation == Transformation::Bear && form != Transformation::Bear)
    {
        RemovePunch();
    }
    transformation = form;
}

// With no live punch this does nothing, so callers need not check first; after a removal the
// pointer is cleared so that no later step uses it.
void Fox::RemovePunch()
{
    if (GameObject* held = LivePunch())
    {
        GameObjectManager::Get()->Remove(held);
        punch = nullptr;
    }
}

void Fox::DashMove()
{
    // A dash needs a held direction and, once made, is spent until a contact such as a landing
    // clears `dashUsed`.
    if (dashUsed || !(rightHeld || leftHeld || upHeld || downHeld))
    {
        return;
    }
    AudioManager::PlayEffect(Effects::ThumpDirt1);
    dashUsed = true;
    dashing = true;
    actionTimer = 0.0f;
    Physics* physics = GetPhysics(this);
    if (!physics)
    {
        return;
    }
    // Gravity goes off so the dash keeps a straight line; `Recoil` is one place that turns it back
    // on.
    physics->SetGravity(false);
    // With opposite directions held, up wins over down and right over left.
    float vy = upHeld ? dashSpeed : downHeld ? -dashSpeed : 0.0f;
    float vx = rightHeld ? dashSpeed : leftHeld ? -dashSpeed : 0.0f;
    // With a dash speed of 122.5, up and right give about (107.5, 58.7), whose length is again
    // 122.5.
    if ((upHeld || downHeld) && (rightHeld || leftHeld))
    {
        // A diagonal dash leans toward the horizontal: 0.5 radians, not 45 degrees.
        vy *= std::sin(0.5f);
        vx *= std::cos(0.5f);
    }
    physics->SetVelocity(vx, vy);
}

void Fox::DoubleJump(Physics& physics)
{
    if (!doubleJumpReady || transformation != Transformation::Bunny)
    {
        return;
    }
    // The vertical speed is replaced, not added to, so the jump is as strong while falling as
    // while rising.
    physics.SetVelocityY(jumpSpeed);
    AudioManager::PlayEffect(Effects::Paper2);
    doubleJumpReady = false;
}

void Fox::Attack()
{
    Transform* transform = GetTransform(this);
    const Collider* collider = GetCollider(this);
    if (!transform || !collider)
    {
        return;
    }
    const glm::vec3 p = transform->GetPosition();
    const glm::vec3 scale = transform->GetScale();
    const float w = collider->GetWidth();
    const float h = collider->GetHeight();

    const char* type = nullptr;
    const char* failure = nullptr;
    glm::vec3 at = p;
    if (transformation == Transformation::Bear)
    {
        // `punch` can hold just one object, so the old punch goes before a new one replaces it;
        // otherwise it would stay in the level unsteered.
        RemovePunch();
        type = "CloseAttack";
        failure = "Error in generating punch\n";
        // With width 20 and scale 1 this is 10 units ahead; a negative x scale turns the offset to
        // the other side.
        at = p + glm::vec3(0.5f * w * scale.x, 0.0f, 0.0f);
    }
    else if (transformation == Transformation::Bunny)
    {
        type = "Dash";
        failure = "Error in generating dash\n";
        at = p + glm::vec3(w * scale.x, 0.0f, 0.0f);
    }
    else
    {
        type = "Fireball";
        failure = "Error in generating fireball\n";
        at = p + glm::vec3(0.5f * w * scale.x, -0.25f * h * scale.y, 0.0f);
    }

    GameObject* spawned = GameObjectManager::Get()->AddByName(type);
    auto* attack = dynamic_cast<Objects::Attack*>(spawned);
    if (!attack)
    {
        // An object made under that name but of another class is taken out again, so a failed
        // attack leaves nothing behind.
        if (spawned)
        {
            GameObjectManager::Get()->Remove(spawned);
        }
        std::printf("%s", failure);
        return;
    }
    Transform* attackTransform = GetTransform(attack);
    Physics* attackPhysics = GetPhysics(attack);
    if (attackTransform)
    {
        attackTransform->SetPosition(at.x, at.y);
    }
    const glm::vec3 velocity = GetVelocity(GetPhysics(this));
    if (transformation == Transformation::Bear)
    {
        if (attackPhysics)
        {
            attackPhysics->SetVelocity(velocity);
        }
        if (attackTransform && facingLeft)
        {
            // Taking the absolute value first makes the result face left whichever sign the scale
            // had.
            attackTransform->SetScaleX(-std::fabs(attackTransform->GetScale().x));
        }
        punch = attack;
        // Kept beside the pointer for `LivePunch` to compare.
        punchId = attack->id;
    }
    else if (transformation == Transformation::Bunny)
    {
        if (attackPhysics)
        {
            attackPhysics->SetVelocity(velocity);
        }
    }
    else
    {
        if (attackPhysics)
        {
            attackPhysics->SetVelocity(facingLeft ? -200.0f : 200.0f, 0.0f);
        }
        if (attackTransform && facingLeft)
        {
            attackTransform->SetScaleX(-std::fabs(attackTransform->GetScale().x));
        }
        Effects::PlayOneOf(Effects::PaperFlip1, Effects::PaperFlip4);
    }
}

// The id is read only after `IsLive` accepts the pointer, so a deleted object is not touched.
GameObject* Fox::LivePunch()
{
    // The editor may delete the punch while the bear holds it; a pointer to it must not outlive it. The id
    // tells a new object that took the old one's memory from the punch.
    if (punch && !(GameObjectManager::Get()->IsLive(punch) && punch->id == punchId))
    {
        punch = nullptr;
    }
    return punch;
}

void Fox::PlacePunch()
{
    if (!LivePunch())
    {
        return;
    }
    Transform* transform = GetTransform(this);
    Transform* punchTransform = GetTransform(punch);
    const Collider* collider = GetCollider(this);
    if (!transform || !punchTransform || !collider)
    {
        return;
    }
    const glm::vec3 p = transform->GetPosition();
    // The same offset as in `Attack`, applied again on each update so the punch follows the fox.
    punchTransform->SetPosition(p.x + 0.5f * collider->GetWidth() * transform->GetScale().x, p.y);
    const float sx = std::fabs(punchTransform->GetScale().x);
    punchTransform->SetScaleX(facingLeft ? -sx : sx);
}

} // namespace Vantri::Objects

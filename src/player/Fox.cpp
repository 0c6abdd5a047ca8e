// The fox's life cycle and the order of its frame: input, then each update's steps in turn. How it moves
// lives in FoxMovement.cpp, what each form can do in FoxAbilities.cpp, and what it touches in
// FoxContacts.cpp.
#include "player/Fox.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/Effects.h"
#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/FrameRateController.h"
#include "engine/MathTools.h"
#include "graphics/Camera.h"
#include "graphics/Letters.h"
#include "graphics/Model.h"
#include "graphics/ParticleEmitter.h"
#include "objects/Collider.h"
#include "objects/ContentRanges.h"
#include "objects/GameSession.h"
#include "objects/Physics.h"
#include "objects/PlayerValues.h"
#include "objects/Transform.h"
#include "player/Transformation.h"
#include "player/TransformationGraph.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{

constexpr float deathHeight = -5000.0f;

// Passing the column as a function lets one set of input rules serve both keys and controller
// slots.
bool Is(std::int32_t code, int action, BindingColumn column)
{
    return code == column(action);
}

ColliderData FoxCollider()
{
    // The corners lie between -10 and 10 on both axes, matching the 20 by 20 size; the flat
    // underside is only 7.5 wide, from x -2 to 5.5.
    ColliderData data(20.0f, 20.0f, PlayerType);
    const float outline[][2] = {{10, 2}, {2, 10}, {-10, 10}, {-8, 0}, {-2, -10}, {5.5f, -10}};
    for (const auto& point : outline)
    {
        data.AddVertex(point[0], point[1]);
    }
    return data;
}

} // namespace

Fox::Fox(float x, float y)
{
    name = "Fox";
    TransformData placement;
    placement.SetPosition(x, y);
    AddComponent<Transform>(placement);
    AddComponent<ParticleEmitter>();
    AddComponent<Model>("Fox");
    PhysicsData body;
    body.gravity = true;
    AddComponent<Physics>(body);
    AddComponent<Collider>(FoxCollider());

    Camera::Get()->SetPosition(x, y);
    TransformationGraph::Get()->player = this;
    GameSession::Current().player = this;
    // The variables and the shared counts are zeroed together; if the counts kept an older fox's
    // numbers, `SyncCounts` would raise the new variables to them.
    GetFloat("cranes") = 0.0f;
    GetFloat("stars") = 0.0f;
    CraneCount = 0;
    StarCount = 0;
    CheckpointsTaken.clear();
}

Fox::~Fox()
{
    // The subscriptions were made with this object's address, so they must end before the fox is
    // gone.
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
    EventManager::Get().Unsubscribe<KeyEvent>(this);
    EventManager::Get().Unsubscribe<ControllerEvent>(this);
    // Nobody may keep steering a fox that is gone.
    if (TransformationGraph* graph = TransformationGraph::Find(); graph && graph->player == this)
    {
        // A newer fox may have registered since, as `Clone` makes one, so only a pointer still
        // naming this fox is cleared.
        graph->player = nullptr;
    }
    if (GameSession& session = GameSession::Current(); session.player == this)
    {
        session.player = nullptr;
    }
}

GameObject* Fox::Clone() const
{
    const glm::vec3 position = GetTransform(this)->GetPosition();
    auto* fox = new Fox(position.x, position.y);
    if (fox)
    {
        fox->Listen();
        // The constructor zeroed the new fox's counts; copying the variables restores them, and
        // its next `SyncCounts` brings the shared counts up to the same numbers.
        fox->floats = floats;
        fox->strings = strings;
    }
    return fox;
}

void Fox::Listen()
{
    EventManager::Get().Subscribe<CollisionEvent>(this, OnCollisionEvent);
    EventManager::Get().Subscribe<KeyEvent>(this, OnKeyEvent);
    EventManager::Get().Subscribe<ControllerEvent>(this, OnControllerEvent);
}

void Fox::PlacedByState(float x, float y)
{
    checkpoint = {x, y, 1.0f};
    StartGameUnlessResuming(x, y);
}

void Fox::OnCollisionEvent(void* self, BaseEvent* event)
{
    if (const auto* contact = dynamic_cast<CollisionEvent*>(event))
    {
        static_cast<Fox*>(self)->OnCollision(*contact);
    }
}

void Fox::OnKeyEvent(void* self, BaseEvent* event)
{
    if (const auto* keys = dynamic_cast<KeyEvent*>(event))
    {
        for (const auto& [key, state] : keys->keys)
        {
            static_cast<Fox*>(self)->HandleInput(key, state, ControlBindings::KeyFor);
        }
    }
}

void Fox::OnControllerEvent(void* self, BaseEvent* event)
{
    if (const auto* pad = dynamic_cast<ControllerEvent*>(event))
    {
        for (int slot = 0; slot < ControllerEvent::buttonCount; ++slot)
        {
            static_cast<Fox*>(self)->HandleInput(slot, pad->GetButton(slot), ControlBindings::ButtonFor);
        }
    }
}

// ---- Input ----------------------------------------------------------------------------------------

void Fox::HandleInput(std::int32_t code, ButtonState state, BindingColumn column)
{
    // A press made in a menu or dialog over the level (A, Space, W in the pause menu) is not the fox's;
    // letting go still is, so nothing stays held.
    if (state == Pressed && GameSession::Current().uiTookInput)
    {
        return;
    }
    // Running.
    if (Is(code, MoveRight, column) && state == Pressed)
    {
        rightHeld = true;
    }
    else if (Is(code, MoveLeft, column) && state == Pressed)
    {
        leftHeld = true;
    }
    else if (state == Released)
    {
        // A release clears just the flag its own code stands for: letting go of left while right
        // is held leaves `rightHeld` set.
        rightHeld = Is(code, MoveRight, column) ? false : rightHeld;
        leftHeld = Is(code, MoveLeft, column) ? false : leftHeld;
        abilityHeld = Is(code, Ability, column) ? false : abilityHeld;
    }

    // Up and down; a released ability lets go of the bear's punch.
    bool pressedSteps = false;
    // The key for up is also the jump key, so one press of it sets `upHeld` here and still reaches
    // the jump test at the end.
    if (Is(code, MoveUp, column) && state == Pressed)
    {
        upHeld = true;
        pressedSteps = true;
    }
    else if (Is(code, MoveDown, column) && state == Pressed)
    {
        downHeld = true;
        pressedSteps = true;
    }
    else if (state == Released || state == Up)
    {
        if (state == Released)
        {
            upHeld = Is(code, MoveUp, column) ? false : upHeld;
            downHeld = Is(code, MoveDown, column) ? false : downHeld;
        }
        // `Up` counts as well as `Released`, so the punch also ends if only the resting state is
        // reported.
        if (Is(code, Ability, column) && transformation == Transformation::Bear && punch)
        {
            RemovePunch();
        }
    }
    else if (state == Pressed)
    {
        pressedSteps = true;
    }

    if (pressedSteps)
    {
        if (Is(code, Ability, column))
        {
            if (transformation == Transformation::Bunny)
            {
                abilityHeld = true;
                // The dash comes before `Attack` because `Attack` copies the fox's velocity to the
                // spawned object: a fresh dash to the right hands on (122.5, 0), not the running
                // speed.
                DashMove();
            }
            Attack();
        }
    }
    if (state == Pressed && Is(code, Jump, column))
    {
        JumpIfAble();
    }
}

// ---- Update ---------------------------------------------------------------------------------------

void Fox::Update()
{
    const float dt = FrameRateController::Get()->GetDt();
    // Contacts gathered since the last update become the previous set, and the emptied list
    // collects the next ones; `OnCollision` uses the previous set to tell entering a checkpoint
    // from standing in it.
    checkpointsTouched.swap(checkpointsTouching);
    checkpointsTouching.clear();
    moveTimer += dt;
    checkpointEffectTimer += dt;
    DrawCheckpointLabel();
    ResumeIfAsked();
    CountLevelTotals();
    SyncCounts();
    KeepCountsLive(dt);
    if (!GameSession::Current().editorOpen)
    {
        SteerCamera();
    }
    UpdateComponents();
    if (!GetModel(this))
    {
        return;
    }

    // Contacts set these flags between updates. `OnCollision` ignores a dead fox, so after a
    // respawn no contact is noted and the next update ends the death here.
    if (!collided)
    {
        dead = false;
    }
    // Only ground under the fox keeps it standing: a wall touched in the air must never give a jump.
    if (!landed)
    {
        grounded = false;
    }
    // Cleared only after being read above, so that the next update sees just the contacts that
    // come after this point.
    collided = false;
    landed = false;
    teleported = false;

    Move(dt);
    if (transformation == Transformation::Dragon)
    {
        Fly();
    }
    Draw();
    AnimateTurn(dt);
    RespawnIfDead();
    // Last, so the punch sits beside the fox's final position, including after a respawn.
    PlacePunch();
}

void Fox::DrawCheckpointLabel()
{
    if (checkpointEffectTimer > checkpointEffectDuration)
    {
        return;
    }
    const glm::vec3 p = GetTransform(this)->GetPosition();
    // With a duration of 2 the label climbs for the first 4/3 seconds and then rests: at 2/3
    // seconds `rise` is 0.5 and it stands 20 above the fox.
    const float rise = std::min(checkpointEffectTimer / (2.0f / 3.0f * checkpointEffectDuration), 1.0f);
    const Matrix4 matrix = Multiply(Translation4(p.x, p.y + 10.0f + 20.0f * rise), Scale4(5.0f));
    DrawText("Checkpoint", matrix, AlignCentre, false);
}

// The larger number wins for each count: a variable of 2 against a count of 5 becomes 5, while a
// variable of 7 lifts the count to 7.
void Fox::SyncCounts()
{
    float& cranes = GetFloat("cranes");
    float& stars = GetFloat("stars");
    // The variables may hold any number (the editor sets them too): each becomes a count within range.
    if (ContentRanges::CountOf(cranes) < CraneCount)
    {
        cranes = static_cast<float>(CraneCount);
    }
    if (ContentRanges::CountOf(stars) < StarCount)
    {
        stars = static_cast<float>(StarCount);
    }
    CraneCount = ContentRanges::CountOf(cranes);
    StarCount = ContentRanges::CountOf(stars);
}

void Fox::RespawnIfDead()
{
    Transform* transform = GetTransform(this);
    if (transform->GetPosition().y < deathHeight || playerHealth <= 0)
    {
        dead = true;
    }
    if (!dead)
    {
        return;
    }
    CountFall();
    // Health must be refilled here, or the test above would kill the fox again on the next update.
    playerHealth = 5;
    AudioManager::PlayEffect(Effects::PaperHit1);
    transform->SetPosition(checkpoint.x, checkpoint.y);
    cameraBox = nullptr;
    Camera::Get()->SetPosition(checkpoint.x, checkpoint.y);
    if (Physics* physics = GetPhysics(this))
    {
        // Without this the fox would reappear with the speed of its fall.
        physics->SetVelocity(0.0f, 0.0f);
    }
}

} // namespace Vantri::Objects

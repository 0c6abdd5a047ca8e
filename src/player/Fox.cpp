#include "player/Fox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/AudioManager.h"
#include "audio/Effects.h"
#include "editor/Editor.h"
#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/FrameRateController.h"
#include "engine/MathTools.h"
#include "engine/Random.h"
#include "graphics/Camera.h"
#include "graphics/Letters.h"
#include "graphics/Model.h"
#include "graphics/ObjectDrawing.h"
#include "graphics/ParticleEmitter.h"
#include "objects/Collider.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/Transform.h"
#include "player/PlayerValues.h"
#include "player/Transformation.h"
#include "player/TransformationGraph.h"
#include "world/Attack.h"
#include "world/CameraBox.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{

constexpr float deathHeight = -5000.0f;
constexpr float movementTick = 1.0f / 60.0f;
// How far from the view's centre the fox may get, as a share of the view's size: sideways 0.4 keeps a
// 20-unit fox whole inside the 256-wide view; up and down 0.25 also leaves room to see where it falls.
constexpr float viewMarginX = 0.4f;
constexpr float viewMarginY = 0.25f;

bool Is(std::int32_t code, int action, BindingColumn column)
{
    return code == column(action);
}

ColliderData FoxCollider()
{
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
    Editor::Get()->player = this;
    GetFloat("cranes") = 0.0f;
    GetFloat("stars") = 0.0f;
    CraneCount = 0;
    StarCount = 0;
    CheckpointsTaken.clear();
}

Fox::~Fox()
{
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
    EventManager::Get().Unsubscribe<KeyEvent>(this);
    EventManager::Get().Unsubscribe<ControllerEvent>(this);
    // Nobody may keep steering a fox that is gone.
    if (TransformationGraph* graph = TransformationGraph::Find(); graph && graph->player == this)
    {
        graph->player = nullptr;
    }
    if (Editor* editor = Editor::Find(); editor && editor->player == this)
    {
        editor->player = nullptr;
    }
}

GameObject* Fox::Clone() const
{
    const glm::vec3 position = GetTransform(this)->GetPosition();
    auto* fox = new Fox(position.x, position.y);
    if (fox)
    {
        fox->Listen();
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

void Fox::SetTransformation(int form)
{
    if (transformation == Transformation::Bear && form != Transformation::Bear)
    {
        RemovePunch();
    }
    transformation = form;
}

void Fox::RemovePunch()
{
    if (punch)
    {
        GameObjectManager::Get()->Remove(punch);
        punch = nullptr;
    }
}

// ---- Input ----------------------------------------------------------------------------------------

void Fox::HandleInput(std::int32_t code, ButtonState state, BindingColumn column)
{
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
        rightHeld = Is(code, MoveRight, column) ? false : rightHeld;
        leftHeld = Is(code, MoveLeft, column) ? false : leftHeld;
        abilityHeld = Is(code, Ability, column) ? false : abilityHeld;
    }

    // Up and down; a released ability lets go of the bear's punch.
    bool pressedSteps = false;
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

void Fox::DashMove()
{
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
    physics->SetGravity(false);
    float vy = upHeld ? dashSpeed : downHeld ? -dashSpeed : 0.0f;
    float vx = rightHeld ? dashSpeed : leftHeld ? -dashSpeed : 0.0f;
    if ((upHeld || downHeld) && (rightHeld || leftHeld))
    {
        // A diagonal dash leans toward the horizontal: 0.5 radians, not 45 degrees.
        vy *= std::sin(0.5f);
        vx *= std::cos(0.5f);
    }
    physics->SetVelocity(vx, vy);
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
        RemovePunch();
        type = "CloseAttack";
        failure = "Error in generating punch\n";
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
            attackTransform->SetScaleX(-std::fabs(attackTransform->GetScale().x));
        }
        punch = attack;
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

void Fox::JumpIfAble()
{
    Physics* physics = GetPhysics(this);
    if (!physics || dashing || recoiling)
    {
        return;
    }
    const bool canJump = transformation == Transformation::Fox || transformation == Transformation::Bunny;
    if (grounded)
    {
        if (canJump)
        {
            physics->SetVelocityY(jumpSpeed);
            AudioManager::PlayEffect(Effects::Paper1);
        }
    }
    else if (doubleJumpReady && transformation == Transformation::Bunny)
    {
        physics->SetVelocityY(jumpSpeed);
        AudioManager::PlayEffect(Effects::Paper2);
        doubleJumpReady = false;
    }
}

// ---- Update ---------------------------------------------------------------------------------------

void Fox::Update()
{
    const float dt = FrameRateController::Get()->GetDt();
    moveTimer += dt;
    checkpointEffectTimer += dt;
    DrawCheckpointLabel();
    SyncCounts();
    if (!Editor::Get()->IsOpen())
    {
        SteerCamera();
    }
    UpdateComponents();
    if (!GetModel(this))
    {
        return;
    }

    if (!collided)
    {
        dead = false;
    }
    // Only ground under the fox keeps it standing: a wall touched in the air must never give a jump.
    if (!landed)
    {
        grounded = false;
    }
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
    PlacePunch();
}

void Fox::DrawCheckpointLabel()
{
    if (checkpointEffectTimer > checkpointEffectDuration)
    {
        return;
    }
    const glm::vec3 p = GetTransform(this)->GetPosition();
    const float rise = std::min(checkpointEffectTimer / (2.0f / 3.0f * checkpointEffectDuration), 1.0f);
    const Matrix4 matrix = Multiply(Translation4(p.x, p.y + 10.0f + 20.0f * rise), Scale4(5.0f));
    DrawText("Checkpoint", matrix, AlignCentre, false);
}

void Fox::SyncCounts()
{
    float& cranes = GetFloat("cranes");
    float& stars = GetFloat("stars");
    if (static_cast<int>(cranes) < CraneCount)
    {
        cranes = static_cast<float>(CraneCount);
    }
    if (static_cast<int>(stars) < StarCount)
    {
        stars = static_cast<float>(StarCount);
    }
    CraneCount = static_cast<int>(cranes);
    StarCount = static_cast<int>(stars);
}

void Fox::SteerCamera()
{
    Camera* camera = Camera::Get();
    if (CameraBox* box = TouchedCameraBox())
    {
        const float zoom = box->GetZoom();
        camera->Follow(box->GetCameraX(), box->GetCameraY(), 0.05f);
        camera->ZoomTowards(zoom * 256.0f, zoom * 144.0f, 0.05f);
        cameraBox = nullptr;
        return;
    }
    cameraBox = nullptr;
    const glm::vec3 p = GetTransform(this)->GetPosition();
    const glm::vec4& c = camera->GetPosition();
    // The sum of the coordinates is compared, not the distance: a cheap "far away" test.
    if (std::fabs((p.x + p.y) - (c.x + c.y)) >= camera->GetWidth() / 2.0f)
    {
        camera->SetPosition(p.x, p.y);
    }
    KeepInView(*camera, p);
    camera->Follow(p.x, p.y, 0.05f);
    camera->ZoomTowards(256.0f, 144.0f, 0.05f);
}

CameraBox* Fox::TouchedCameraBox() const
{
    if (!cameraBox)
    {
        return nullptr;
    }
    // The box was touched at the end of an earlier frame; the editor may have deleted it since.
    const std::vector<GameObject*>& live = GameObjectManager::Get()->Objects();
    const bool alive = std::find(live.begin(), live.end(), cameraBox) != live.end();
    return alive ? dynamic_cast<CameraBox*>(cameraBox) : nullptr;
}

void Fox::KeepInView(Camera& camera, const glm::vec3& p) const
{
    // A fast fall outruns the camera's easing (and the sum test misses a fall to the side): drag the view
    // along so the whole fox stays inside it.
    const glm::vec4& c = camera.GetPosition();
    const float marginX = viewMarginX * camera.GetWidth();
    const float marginY = viewMarginY * camera.GetHeight();
    camera.SetPosition(std::clamp(c.x, p.x - marginX, p.x + marginX),
                       std::clamp(c.y, p.y - marginY, p.y + marginY));
}

void Fox::Turn(bool left)
{
    if (left != facingLeft)
    {
        facingLeft = left;
        Effects::PlayOneOf(Effects::PaperFlip1, Effects::PaperFlip4);
    }
}

void Fox::Move(float dt)
{
    Physics* physics = GetPhysics(this);
    if (!physics)
    {
        return;
    }
    if (dashing)
    {
        actionTimer += dt;
        if (actionTimer > dashDuration || (actionTimer > dashMinimum && !abilityHeld))
        {
            dashing = false;
            physics->SetGravity(true);
        }
        return;
    }
    if (recoiling)
    {
        actionTimer += dt;
        if (actionTimer > 0.5f * dashMinimum)
        {
            recoiling = false;
            physics->SetGravity(true);
        }
        return;
    }
    if (moveTimer < movementTick)
    {
        return;
    }
    moveTimer = 0.0f;
    glm::vec3 v = physics->GetVelocity();
    if (rightHeld)
    {
        v.x = maxSpeed;
        Turn(false);
    }
    else if (leftHeld)
    {
        v.x = -maxSpeed;
        Turn(true);
    }
    else
    {
        v.x *= grounded ? groundFriction : airFriction;
    }
    physics->SetVelocity(v);
}

void Fox::Fly()
{
    Physics* physics = GetPhysics(this);
    if (!physics)
    {
        return;
    }
    physics->SetGravity(false);
    float vx = 0.0f;
    if (leftHeld)
    {
        vx = -maxSpeed;
        Turn(true);
    }
    else if (rightHeld)
    {
        vx = maxSpeed;
        Turn(false);
    }
    const float vy = upHeld ? maxSpeed : downHeld ? -maxSpeed : 0.0f;
    physics->SetVelocity(vx, vy);
}

void Fox::Draw()
{
    const float dt = FrameRateController::Get()->GetDt();
    bobClock += 2.0f * dt;
    Transform* transform = GetTransform(this);
    if (!transform)
    {
        return;
    }
    const glm::vec3 v = GetVelocity(GetPhysics(this));
    const glm::vec3 scale = transform->GetScale();
    float degrees = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    if (grounded)
    {
        // Sway and hop twice a second, in proportion to the run speed.
        const float k = std::fabs(v.x) / 70.0f;
        const float phase = 2.0f * 3.1415927f * bobClock;
        degrees = 10.0f * std::sin(phase) * k;
        offsetX = 2.0f * std::sin(phase) * k / std::fabs(scale.x);
        offsetY = 2.0f * std::fabs(std::cos(phase)) * k / std::fabs(scale.y);
    }
    else
    {
        degrees = AirTilt(v.y, jumpSpeed);
    }

    const glm::vec3 p = transform->GetPosition();
    const Camera* camera = Camera::Get();
    const glm::vec4& c = camera->GetPosition();
    if (std::fabs(p.x - c.x) > camera->GetWidth() + std::fabs(scale.x) ||
        std::fabs(p.y - c.y) > camera->GetHeight() + std::fabs(scale.y))
    {
        return;
    }
    const Matrix3 matrix =
        Multiply(transform->GetMatrix(), Multiply(Rotation(degrees), Translation(offsetX, offsetY)));
    DrawModelWith(*this, Expand(matrix));
}

float Fox::AirTilt(float vy, float jumpSpeed)
{
    if (jumpSpeed == 0.0f)
    {
        return 0.0f;
    }
    // A long fall would turn the fox upside down; past 45 degrees it no longer reads as a tilt.
    constexpr float maxTilt = 45.0f;
    return std::clamp(-20.0f * vy / jumpSpeed, -maxTilt, maxTilt);
}

void Fox::AnimateTurn(float dt)
{
    Transform* transform = GetTransform(this);
    if (!transform)
    {
        return;
    }
    const float* scales = TransformationGraph::Get()->formScales;
    const int form = std::clamp(transformation, 1, 4) - 1;
    float sx = transform->GetScale().x;
    if (!facingLeft)
    {
        if (sx < 0.9999f)
        {
            sx += 32.0f * dt;
        }
        if (sx > 1.0f)
        {
            sx = scales[form];
        }
    }
    else
    {
        if (sx > -0.9999f)
        {
            sx -= 32.0f * dt;
        }
        if (sx < -1.0f)
        {
            sx = -scales[form];
        }
    }
    if (std::fabs(sx) < 0.01f)
    {
        sx = facingLeft ? -0.01f : 0.01f; // never a zero scale: the matrix must stay invertible
    }
    transform->SetScaleX(sx);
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
    playerHealth = 5;
    AudioManager::PlayEffect(Effects::PaperHit1);
    transform->SetPosition(checkpoint.x, checkpoint.y);
    cameraBox = nullptr;
    Camera::Get()->SetPosition(checkpoint.x, checkpoint.y);
    if (Physics* physics = GetPhysics(this))
    {
        physics->SetVelocity(0.0f, 0.0f);
    }
}

void Fox::PlacePunch()
{
    if (!punch)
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
    punchTransform->SetPosition(p.x + 0.5f * collider->GetWidth() * transform->GetScale().x, p.y);
    const float sx = std::fabs(punchTransform->GetScale().x);
    punchTransform->SetScaleX(facingLeft ? -sx : sx);
}

} // namespace Vantri::Objects

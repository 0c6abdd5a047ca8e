// How the fox moves: running, jumping, flying as the dragon, turning round, the camera following it, and the
// sway and tilt that show it.
#include "player/Fox.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/Effects.h"
#include "engine/FrameRateController.h"
#include "engine/MathTools.h"
#include "graphics/Camera.h"
#include "graphics/Model.h"
#include "graphics/ObjectDrawing.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/Transform.h"
#include "player/Transformation.h"
#include "player/TransformationGraph.h"
#include "world/CameraBox.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{

// Running speed is set on a 60 Hz tick, whatever the frame rate.
constexpr float movementTick = 1.0f / 60.0f;
// How far from the view's centre the fox may get, as a share of the view's size: sideways 0.4 keeps a
// 20-unit fox whole inside the 256-wide view; up and down 0.25 also leaves room to see where it falls.
constexpr float viewMarginX = 0.4f;
constexpr float viewMarginY = 0.25f;

} // namespace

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

void Fox::Turn(bool left)
{
    if (left != facingLeft)
    {
        facingLeft = left;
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
    else
    {
        DoubleJump(*physics);
    }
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
    return GameObjectManager::Get()->IsLive(cameraBox) ? dynamic_cast<CameraBox*>(cameraBox) : nullptr;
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

} // namespace Vantri::Objects

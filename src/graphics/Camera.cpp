#include "graphics/Camera.h"

#include "engine/Singleton.h"

#include <cmath>

#include <SDL.h>

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/FrameRateController.h"
#include "graphics/EditorLink.h"
#include "input/InputManager.h"

namespace Vantri
{

namespace
{

/// One frame at 60 frames per second, the unit `Follow` rates are given in.
constexpr float referenceFrame = 0.016666668f;
constexpr float edgeMargin = 20.0f;
// The edges are fixed for the 1280 x 720 window the game was laid out for, also in full screen.
constexpr float rightEdge = 1260.0f;
constexpr float bottomEdge = 700.0f;

/// True when the editor is open with its mouse camera controls switched on.
bool MouseControlsActive()
{
    const EditorLink* editor = EditorLink::Installed();
    return editor && editor->IsOpen() && editor->CameraMouseControls();
}

} // namespace

Camera* Camera::Get()
{
    return Singleton<Camera>::Get();
}

void Camera::Destroy()
{
    Singleton<Camera>::Destroy();
}

Camera::Camera()
{
    // up is right turned a quarter about z, with rounding noise snapped to exact zeros.
    up = glm::vec4(-right.y, right.x, 0.0f, 0.0f);
    if (std::fabs(up.x) < 0.0001f)
    {
        up.x = 0.0f;
    }
    if (std::fabs(up.y) < 0.0001f)
    {
        up.y = 0.0f;
    }
    EventManager::Get().Subscribe<MouseEvent>(this, &Camera::OnMouseEvent);
}

Camera::~Camera()
{
    EventManager::Get().Unsubscribe<MouseEvent>(this);
}

void Camera::SetPosition(float x, float y)
{
    position.x = x;
    position.y = y;
}

void Camera::Reset()
{
    width = defaultWidth;
    height = defaultHeight;
    position.x = 0.0f;
    position.y = 0.0f;
}

void Camera::Follow(float x, float y, float rate)
{
    const float d = FrameRateController::Get()->GetDt() / referenceFrame;
    const glm::vec4 start = position;
    position.x += (x - start.x) * rate * d;
    position.y += (y - start.y) * rate * d;
}

void Camera::ZoomTowards(float targetWidth, float targetHeight, float t)
{
    Resize((1.0f - t) * width + targetWidth * t, targetHeight * t + (1.0f - t) * height);
}

void Camera::ZoomIn()
{
    Resize(width / 1.05f, height / 1.05f);
}

void Camera::ZoomOut()
{
    Resize(width / 0.952381f, height / 0.952381f);
}

void Camera::Resize(float newWidth, float newHeight)
{
    // A view that is not finite, or has no size or a negative one, would stay so for good (every later
    // zoom blends from it): such a size is never taken.
    const auto usable = [](float size) { return std::isfinite(size) && size >= minimumSize; };
    if (usable(newWidth) && usable(newHeight))
    {
        width = newWidth;
        height = newHeight;
    }
}

Matrix4 Camera::GetView() const
{
    // The placement has orthonormal axes, so its inverse is the transposed axes and the turned-back
    // translation.
    Matrix4 view;
    const glm::vec4 axes[3] = {right, up, glm::vec4(0.0f, 0.0f, 1.0f, 0.0f)};
    for (int r = 0; r < 3; ++r)
    {
        view[4 * r + 0] = axes[r].x;
        view[4 * r + 1] = axes[r].y;
        view[4 * r + 2] = axes[r].z;
        view[4 * r + 3] = -(axes[r].x * position.x + axes[r].y * position.y + axes[r].z * position.z);
    }
    return view;
}

Matrix4 Camera::GetProjection() const
{
    Matrix4 projection;
    projection[0] = 1.0f / width;
    projection[3] = 0.5f;
    projection[5] = 1.0f / height;
    projection[7] = 0.5f;
    return projection;
}

Matrix4 Camera::GetViewProjection() const
{
    return Multiply(GetProjection(), GetView());
}

void Camera::EdgeScroll()
{
    if (!MouseControlsActive())
    {
        return;
    }
    int x = 0;
    int y = 0;
    // The input manager's pointer is the one the UI sees too, scripted or real.
    if (const InputManager* input = InputManager::Find())
    {
        input->GetMousePosition(x, y);
    }
    else
    {
        SDL_GetMouseState(&x, &y);
    }
    EdgeScroll(x, y);
}

void Camera::EdgeScroll(int x, int y)
{
    if (!MouseControlsActive())
    {
        return;
    }
    const float speed = EditorLink::Installed()->CameraMoveSpeed();
    if (static_cast<float>(x) < edgeMargin)
    {
        position.x -= speed;
    }
    else if (static_cast<float>(x) > rightEdge)
    {
        position.x += speed;
    }
    // Window y grows downwards, world y upwards.
    if (static_cast<float>(y) < edgeMargin)
    {
        position.y += speed;
    }
    else if (static_cast<float>(y) > bottomEdge)
    {
        position.y -= speed;
    }
}

void Camera::OnMouseEvent(void* object, BaseEvent* event)
{
    Camera* camera = static_cast<Camera*>(object);
    const MouseEvent* mouse = static_cast<const MouseEvent*>(event);
    if (!MouseControlsActive() || EditorLink::Installed()->MouseOverUi())
    {
        return;
    }
    if (mouse->wheel == 1)
    {
        camera->ZoomIn();
    }
    else if (mouse->wheel == -1)
    {
        camera->ZoomOut();
    }
    if (mouse->buttons[1] == Pressed)
    {
        camera->Reset();
    }
}

} // namespace Vantri

#pragma once
#include <glm/vec4.hpp>

#include "engine/Allocator.h"
#include "engine/MathTools.h"

namespace Vantri
{

class BaseEvent;

/// Which part of the world is on screen: a position, fixed unrotated axes and a view size in world units.
/// The process-wide camera lives in the arena from `Get` until `Destroy`.
class Camera : public Pallo::Allocator<Camera>
{
public:
    static constexpr float defaultWidth = 256.0f;
    static constexpr float defaultHeight = 144.0f;

    /// The camera, created (with its mouse listener) on first use.
    static Camera* Get();
    /// Unsubscribes and frees the camera; the next `Get` makes a fresh one.
    static void Destroy();

    /// A camera at the origin with a 256 x 144 view, listening to mouse events for the editor.
    Camera();
    /// Stops listening to mouse events.
    ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    /// The world point at the centre of the view (x, y used; w is 1).
    const glm::vec4& GetPosition() const { return position; }
    /// The view's x axis in the world (fixed).
    const glm::vec4& GetRight() const { return right; }
    /// The view's y axis in the world (fixed).
    const glm::vec4& GetUp() const { return up; }
    /// View width in world units.
    float GetWidth() const { return width; }
    /// View height in world units.
    float GetHeight() const { return height; }

    /// Moves the view along world x (editor keys).
    void MoveX(float dx) { position.x += dx; }
    /// Moves the view along world y (editor keys).
    void MoveY(float dy) { position.y += dy; }
    /// Sets x and y; z and w stay.
    void SetPosition(float x, float y);
    /// Back to the 256 x 144 view at x = y = 0.
    void Reset();
    /// Eases toward (x, y) by `rate` per 60th of a second of frame time; no movement while paused.
    void Follow(float x, float y, float rate);
    /// Blends the view size toward the target by t (not scaled by frame time).
    void ZoomTowards(float targetWidth, float targetHeight, float t);
    /// Shrinks the view by 1.05 on both axes.
    void ZoomIn();
    /// Grows the view by about 1.05 on both axes (divides by 0.952381).
    void ZoomOut();

    /// World to camera space: the inverse of the camera's placement.
    Matrix4 GetView() const;
    /// Camera space to draw space: the view rectangle onto 0..1 on both axes.
    Matrix4 GetProjection() const;
    /// Projection times view, the matrix every world-space draw starts from.
    Matrix4 GetViewProjection() const;

    /// The editor's edge scrolling with the input manager's mouse position (SDL's without a manager).
    void EdgeScroll();
    /// Edge scrolling for a mouse at window pixel (x, y); does nothing unless the editor asks for it.
    void EdgeScroll(int x, int y);
    /// Wheel zoom and right-click reset for the editor, from one mouse event.
    static void OnMouseEvent(void* camera, BaseEvent* event);

private:
    /// The smallest width or height the view takes: below it the projection stops being invertible.
    static constexpr float minimumSize = 1e-3f;
    /// Takes the new size only when both sides are finite and at least `minimumSize`.
    void Resize(float newWidth, float newHeight);

    glm::vec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 right{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 up{0.0f, 1.0f, 0.0f, 0.0f};
    float width = defaultWidth;
    float height = defaultHeight;
};

} // namespace Vantri

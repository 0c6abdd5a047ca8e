/*
 * Draws a game object's model part by part, and its collider's outline while it is selected.
 * DrawGameObject settles where the object is and whether it can be seen, then hands its expanded
 * transform matrix to DrawModelWith, which others can call with a matrix of their own to bypass
 * the culling.
 */
#include "graphics/ObjectDrawing.h"

#include <cmath>

#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace Vantri
{

namespace
{

const Colour colliderBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Colour outlineYellow{1.0f, 1.0f, 0.0f, 1.0f};

// Draws the box sides in blue, then the vertex polygon in yellow, both through the model's matrix
// so they follow the drawn object.
void DrawColliderOutline(GraphicsManager& graphics, const Objects::Components::Collider& collider,
                         const Matrix4& matrix)
{
    const float left = collider.Left();
    const float right = collider.Right();
    const float top = collider.Top();
    const float bottom = collider.Bottom();
    graphics.DrawWorldLine({left, top}, {right, top}, colliderBlue, matrix);
    graphics.DrawWorldLine({right, top}, {right, bottom}, colliderBlue, matrix);
    graphics.DrawWorldLine({right, bottom}, {left, bottom}, colliderBlue, matrix);
    graphics.DrawWorldLine({left, bottom}, {left, top}, colliderBlue, matrix);
    const std::vector<glm::vec3>& points = collider.GetVertices();
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const glm::vec3& a = points[i];
        // The modulo closes the polygon: with 4 points, the last one (3) joins back to 0.
        const glm::vec3& b = points[(i + 1) % points.size()];
        graphics.DrawWorldLine({a.x, a.y}, {b.x, b.y}, outlineYellow, matrix);
    }
}

} // namespace

bool IsCulled(float x, float y, float scaleX, float scaleY)
{
    const Camera* camera = Camera::Get();
    // Sizes and scales count by magnitude, so a mirrored object with a negative scale keeps its
    // margin. With a view 16 wide and a scale of 2, x is culled beyond 18 from the camera; exactly
    // 18 still draws.
    const glm::vec4& c = camera->GetPosition();
    // The margin is the whole view, not half of it, so objects just off screen still draw.
    return std::fabs(x - c.x) > std::fabs(camera->GetWidth()) + std::fabs(scaleX) ||
           std::fabs(y - c.y) > std::fabs(camera->GetHeight()) + std::fabs(scaleY);
}

void DrawGameObject(Objects::GameObject& object)
{
    GraphicsManager* graphics = GraphicsManager::Find();
    const auto* model = Objects::GetModel(&object);
    if (!graphics || !model)
    {
        return;
    }
    Objects::Components::Transform* transform = Objects::GetTransform(&object);
    if (!transform)
    {
        // With no position there is nothing to cull by, so the parts draw with a default matrix;
        // this path returns before any collider outline.
        for (const auto& instance : model->GetInstances())
        {
            graphics->DrawMeshInstance(*instance, Matrix4(), object.layer, object.selected);
        }
        return;
    }
    const glm::vec3 position = transform->GetPosition();
    const glm::vec3 scale = transform->GetScale();
    if (IsCulled(position.x, position.y, scale.x, scale.y))
    {
        return;
    }
    DrawModelWith(object, Expand(transform->GetMatrix()));
}

void DrawModelWith(Objects::GameObject& object, const Matrix4& matrix)
{
    GraphicsManager* graphics = GraphicsManager::Find();
    const auto* model = Objects::GetModel(&object);
    if (!graphics || !model)
    {
        return;
    }
    for (const auto& instance : model->GetInstances())
    {
        graphics->DrawMeshInstance(*instance, matrix, object.layer, object.selected);
    }
    if (object.selected)
    {
        if (const auto* collider = Objects::GetCollider(&object))
        {
            DrawColliderOutline(*graphics, *collider, matrix);
        }
    }
}

} // namespace Vantri

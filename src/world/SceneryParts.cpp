/*
 * Supplies the steps that scenery constructors share: each helper fills a plain data value first
 * and then adds the finished component, or hands the collider data back for the caller to add.
 */
#include "world/SceneryParts.h"

namespace Vantri::Objects::SceneryParts
{

using namespace Components;

void Place(GameObject& object, float x, float y, float scaleX, float scaleY)
{
    TransformData placement;
    placement.SetPosition(x, y);
    placement.SetScale(scaleX, scaleY);
    object.AddComponent<Transform>(placement);
}

void StillBody(GameObject& object, bool gravity)
{
    PhysicsData body;
    body.gravity = gravity;
    object.AddComponent<Physics>(body);
}

ColliderData Outlined(float width, float height, std::int32_t type, std::initializer_list<glm::vec2> outline,
                      const glm::vec3& offset)
{
    ColliderData data(width, height, type, offset);
    for (const glm::vec2& point : outline)
    {
        // Points are added in the caller's order; an empty list adds none.
        data.AddVertex(point.x, point.y);
    }
    return data;
}

glm::vec3 PositionOf(const GameObject* object)
{
    const Transform* transform = GetTransform(object);
    // The fallback has z = 1, and callers need no null check.
    return transform ? transform->GetPosition() : glm::vec3(0.0f, 0.0f, 1.0f);
}

} // namespace Vantri::Objects::SceneryParts

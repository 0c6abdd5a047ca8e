/*
 * Copies a collider's starting values into the component and bounds-checks reads of its outline.
 */
#include "objects/Collider.h"

namespace Vantri::Objects::Components
{

ColliderData::ColliderData(float width_, float height_, std::int32_t type_, const glm::vec3& offset_)
    : offset(offset_), width(width_), height(height_), type(type_)
{
}

// Leaves isPolygon unchanged; adding points alone does not make IsPolygon true.
void ColliderData::AddVertex(float x, float y)
{
    vertices.emplace_back(x, y, 1.0f);
}

Collider::Collider(GameObject* owner_, const ColliderData& data)
    : Component(owner_, "Collider"), offset(data.offset), width(data.width), height(data.height),
      vertices(data.vertices), type(data.type), isPolygon(data.isPolygon)
{
}

glm::vec3 Collider::GetVertex(int i) const
{
    // With four points, 0 to 3 are valid; -1 and 4 get the fallback.
    if (i < 0 || i >= GetVertexCount())
    {
        return {0.0f, 0.0f, 1.0f};
    }
    return vertices[static_cast<std::size_t>(i)];
}

} // namespace Vantri::Objects::Components

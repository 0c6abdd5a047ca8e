#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "objects/Component.h"

namespace Vantri::Objects::Components
{

/// Collision types; 1..8 index the physics world's pair tables, 0 and 9 never take part.
enum ColliderType : std::int32_t
{
    NeverCollides = 0, ///< menu widgets and counters
    BoxType = 1,
    PlayerType = 2,
    SolidType = 3, ///< platforms and breakable walls
    EnemyType = 4,
    SoftType = 5, ///< clouds, dropping platforms, mushrooms, death zones, timed state changes
    AttackType = 6,
    UnusedType = 7,
    PickupType = 8, ///< collectables, checkpoints, camera boxes, the win trigger
    NoPhysics = 9,  ///< the record's default: no part in physics at all
};

/// How a collider starts: box centre offset and size in unscaled object units, an optional outline and a
/// type.
struct ColliderData
{
    /// Zero box, no outline, type 9.
    ColliderData() = default;
    /// A box without outline.
    ColliderData(float width, float height, std::int32_t type, const glm::vec3& offset = glm::vec3(0.0f));
    /// Appends the outline point (x, y).
    void AddVertex(float x, float y);

    glm::vec3 offset{0.0f, 0.0f, 0.0f};
    float width = 0.0f;
    float height = 0.0f;
    std::vector<glm::vec3> vertices;
    std::int32_t type = NoPhysics;
    bool isPolygon = false;
};

/// An axis-aligned box and a collision type; the outline polygon is only drawn, never collided.
class Collider : public Component<Collider>
{
public:
    /// Copies every field of `data`.
    Collider(GameObject* owner, const ColliderData& data = ColliderData());

    /// Box centre relative to the position, in unscaled units.
    const glm::vec3& GetOffset() const { return offset; }
    /// Moves the box centre relative to the position.
    void SetOffset(const glm::vec3& vector) { offset = vector; }
    /// Moves the box centre to (x, y) relative to the position.
    void SetOffset(float x, float y) { offset = {x, y, 0.0f}; }
    /// Unscaled box width.
    float GetWidth() const { return width; }
    /// Sets the unscaled box width.
    void SetWidth(float value) { width = value; }
    /// Unscaled box height.
    float GetHeight() const { return height; }
    /// Sets the unscaled box height.
    void SetHeight(float value) { height = value; }
    /// The collision type (`ColliderType`).
    std::int32_t GetType() const { return type; }
    /// Changes the collision type; the next physics step uses it.
    void SetType(std::int32_t value) { type = value; }
    /// True when the type gave an outline polygon.
    bool IsPolygon() const { return isPolygon; }

    /// Number of outline points.
    int GetVertexCount() const { return static_cast<int>(vertices.size()); }
    /// Outline point i, or (0, 0, 1) when i is out of range.
    glm::vec3 GetVertex(int i) const;
    /// The outline points in object space.
    const std::vector<glm::vec3>& GetVertices() const { return vertices; }

    /// Local left edge: offset.x minus half the width.
    float Left() const { return offset.x - width / 2.0f; }
    /// Local right edge: offset.x plus half the width.
    float Right() const { return offset.x + width / 2.0f; }
    /// Local bottom edge: offset.y minus half the height.
    float Bottom() const { return offset.y - height / 2.0f; }
    /// Local top edge: offset.y plus half the height.
    float Top() const { return offset.y + height / 2.0f; }

    /// The offset for the editor to write.
    glm::vec3& OffsetRef() { return offset; }
    /// The width for the editor to write.
    float& WidthRef() { return width; }
    /// The height for the editor to write.
    float& HeightRef() { return height; }
    /// The type for the editor to write.
    std::int32_t& TypeRef() { return type; }

private:
    glm::vec3 offset{0.0f, 0.0f, 0.0f};
    float width = 0.0f;
    float height = 0.0f;
    std::vector<glm::vec3> vertices;
    std::int32_t type = NoPhysics;
    bool isPolygon = false;
};

} // namespace Vantri::Objects::Components

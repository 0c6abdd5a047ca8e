#pragma once
#include <cstddef>
#include <map>
#include <string>

#include <glm/vec2.hpp>

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// Everything the editor lets a designer change on one object, copied by value: its type, transform,
/// physics, collider box, model name and variables. Undo puts an object back from one of these, and a
/// deleted object is rebuilt from one; only the parts a step changed are ever written back, so what the
/// game itself moved meanwhile stays where the game put it.
class ObjectSnapshot
{
public:
    /// The groups of values a change can touch, one bit each.
    enum Part : unsigned
    {
        Position = 1u << 0,
        Scale = 1u << 1,
        Rotation = 1u << 2,
        Gravity = 1u << 3,
        Mass = 1u << 4,
        Velocity = 1u << 5,
        Acceleration = 1u << 6,
        ColliderOffset = 1u << 7,
        ColliderSize = 1u << 8,
        ModelName = 1u << 9,
        Floats = 1u << 10,
        Strings = 1u << 11,
        All = (1u << 12) - 1u,
    };

    /// The values of `object` as they are now.
    static ObjectSnapshot Of(const Objects::GameObject& object);
    /// The parts whose values differ between this snapshot and `other` (exact comparison).
    unsigned Differences(const ObjectSnapshot& other) const;
    /// Writes the `parts` of this snapshot into `object` (parts of components it lacks are skipped); a
    /// position is set as a hand move, so an enemy patrols around it.
    void ApplyTo(Objects::GameObject& object, unsigned parts) const;
    /// About how much memory the snapshot holds, for the history's budget.
    std::size_t Bytes() const;

    std::string type;
    bool hasTransform = false;
    bool hasPhysics = false;
    bool hasCollider = false;
    bool hasModel = false;
    glm::vec2 position{0.0f};
    glm::vec2 scale{1.0f};
    float rotation = 0.0f;
    bool gravity = false;
    float mass = 0.0f;
    glm::vec2 velocity{0.0f};
    glm::vec2 acceleration{0.0f};
    glm::vec2 colliderOffset{0.0f};
    glm::vec2 colliderSize{0.0f};
    std::string modelName;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    bool saved = true;
};

} // namespace Vantri

/*
 * Builds a component from its starting values and reads velocity by value, because the null
 * fallback is a temporary zero vector.
 */
#include "objects/Physics.h"

namespace Vantri::Objects::Components
{

Physics::Physics(GameObject* owner_, const PhysicsData& data)
    : Component(owner_, "Physics"), mass(data.mass), velocity(data.velocity), acceleration(data.acceleration),
      gravity(data.gravity)
{
}

glm::vec3 GetVelocity(const Physics* physics)
{
    return physics ? physics->GetVelocity() : glm::vec3(0.0f);
}

} // namespace Vantri::Objects::Components

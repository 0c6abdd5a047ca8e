#pragma once
#include <glm/vec3.hpp>

#include "objects/Component.h"

namespace Vantri::Objects::Components
{

/// How a physics component starts. Velocity and acceleration are vectors (third component 0).
struct PhysicsData
{
    float mass = 1.0f;
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
    glm::vec3 acceleration{0.0f, 0.0f, 0.0f};
    bool gravity = false;
};

/// Velocity, acceleration and the gravity switch of an object; the physics world integrates them.
class Physics : public Component<Physics>
{
public:
    /// Copies every field of `data`.
    Physics(GameObject* owner, const PhysicsData& data = PhysicsData());

    /// Nothing to do each frame: the physics world moves the object.
    void Update() override {}

    /// Units per second.
    const glm::vec3& GetVelocity() const { return velocity; }
    /// Units per second squared.
    const glm::vec3& GetAcceleration() const { return acceleration; }
    /// True when gravity pulls this object down.
    bool GetGravity() const { return gravity; }
    /// Carried for clones and tools; motion ignores it.
    float GetMass() const { return mass; }

    /// Replaces the velocity.
    void SetVelocity(const glm::vec3& vector) { velocity = vector; }
    /// Replaces the velocity with (x, y).
    void SetVelocity(float x, float y) { velocity = {x, y, 0.0f}; }
    /// Replaces the horizontal speed only.
    void SetVelocityX(float x) { velocity.x = x; }
    /// Replaces the vertical speed only.
    void SetVelocityY(float y) { velocity.y = y; }
    /// Replaces the acceleration.
    void SetAcceleration(const glm::vec3& vector) { acceleration = vector; }
    /// Replaces the acceleration with (x, y).
    void SetAcceleration(float x, float y) { acceleration = {x, y, 0.0f}; }
    /// Switches gravity on or off for this object.
    void SetGravity(bool on) { gravity = on; }
    /// Replaces the mass.
    void SetMass(float value) { mass = value; }

    /// The velocity for the editor to write.
    glm::vec3& VelocityRef() { return velocity; }
    /// The acceleration for the editor to write.
    glm::vec3& AccelerationRef() { return acceleration; }
    /// The gravity switch for the editor to write.
    bool& GravityRef() { return gravity; }

private:
    float mass = 1.0f;
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
    glm::vec3 acceleration{0.0f, 0.0f, 0.0f};
    bool gravity = false;
};

/// The velocity of `physics`, or the zero vector when it is null.
glm::vec3 GetVelocity(const Physics* physics);

} // namespace Vantri::Objects::Components

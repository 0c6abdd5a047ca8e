#pragma once
#include <glm/vec3.hpp>

#include "objects/GameObject.h"

namespace Vantri
{
class CollisionEvent;
}

namespace Vantri::Objects
{

/// A short-lived hit the player spawns: it flies with the player's velocity, carries a damage value and
/// removes itself when its lifetime runs out. Never saved with a level.
class Attack : public GameObject
{
public:
    /// An attack named "Attack" at (x, y) with a transform and a physics component moving at `velocity`,
    /// listening for contacts.
    Attack(float x, float y, const glm::vec3& velocity);
    /// Stops listening.
    ~Attack() override;

    /// Generic update, then the lifetime counts down; at 0 the attack removes itself (unless it stays).
    void Update() override;
    /// Touching an enemy ends the attack's lifetime and calls `OnHitEnemy`; the enemy takes the damage.
    void OnCollision(const CollisionEvent& event);
    /// What touching an enemy does to the attack itself.
    virtual void OnHitEnemy() {}
    /// True for attacks the player removes instead of their lifetime.
    virtual bool OutlivesLifetime() const { return false; }

    float lifetime = 0.0f;
    int damage = 0;
    bool active = true;

protected:
    /// Replaces the base components with the concrete attack's: scale, a weightless body moving at
    /// `velocity` and an attack-type box of `width` x `height`.
    void TakeShape(float x, float y, const glm::vec3& velocity, float scaleX, float scaleY, float width,
                   float height);
};

} // namespace Vantri::Objects

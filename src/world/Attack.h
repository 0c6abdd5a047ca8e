#pragma once
#include <glm/vec3.hpp>

#include "objects/GameObject.h"

namespace Vantri::Objects
{

/// A short-lived hit the player spawns: it flies with the player's velocity, carries a damage value and
/// removes itself when its lifetime runs out. Never saved with a level.
class Attack : public GameObject
{
public:
    /// An attack named "Attack" at (x, y) with a transform and a physics component moving at `velocity`.
    Attack(float x, float y, const glm::vec3& velocity);

    /// Generic update, then the lifetime counts down; at 0 the attack removes itself (unless it stays).
    void Update() override;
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

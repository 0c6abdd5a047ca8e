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
};

/// The fox's and dragon's projectile.
class Fireball : public Attack
{
public:
    Fireball(float x = 0.0f, float y = 0.0f, const glm::vec3& velocity = glm::vec3(0.0f));
    GameObject* Clone() const override { return new Fireball(); }
    /// A fireball stops hurting once it has hit something.
    void OnHitEnemy() override { active = false; }
};

/// The bear's punch: held in front of the bear until the player lets go.
class CloseAttack : public Attack
{
public:
    CloseAttack(float x = 0.0f, float y = 0.0f, const glm::vec3& velocity = glm::vec3(0.0f));
    GameObject* Clone() const override { return new CloseAttack(); }
    bool OutlivesLifetime() const override { return true; }
};

/// The bunny's invisible dash hit.
class Dash : public Attack
{
public:
    Dash(float x = 0.0f, float y = 0.0f, const glm::vec3& velocity = glm::vec3(0.0f));
    GameObject* Clone() const override { return new Dash(); }
};

} // namespace Vantri::Objects

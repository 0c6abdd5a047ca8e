#pragma once
#include "world/Attack.h"

namespace Vantri::Objects
{

/// The fox's and dragon's projectile.
class Fireball : public Attack
{
public:
    Fireball(float x = 0.0f, float y = 0.0f, const glm::vec3& velocity = glm::vec3(0.0f));
    GameObject* Clone() const override { return new Fireball(); }
    /// A fireball stops where it hit an enemy and hurts nobody else.
    void OnHitEnemy() override;
};

} // namespace Vantri::Objects

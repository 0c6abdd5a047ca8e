#pragma once
#include "world/Attack.h"

namespace Vantri::Objects
{

/// The bear's punch: held in front of the bear until the player lets go.
class CloseAttack : public Attack
{
public:
    CloseAttack(float x = 0.0f, float y = 0.0f, const glm::vec3& velocity = glm::vec3(0.0f));
    GameObject* Clone() const override { return new CloseAttack(); }
    bool OutlivesLifetime() const override { return true; }
};

} // namespace Vantri::Objects

#pragma once
#include "world/Attack.h"

namespace Vantri::Objects
{

/// The bunny's invisible dash hit.
class Dash : public Attack
{
public:
    Dash(float x = 0.0f, float y = 0.0f, const glm::vec3& velocity = glm::vec3(0.0f));
    GameObject* Clone() const override { return new Dash(); }
};

} // namespace Vantri::Objects

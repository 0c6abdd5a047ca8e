/*
 * Sets up a brief one-damage hit on top of Attack and adds no model here.
 */
#include "world/Dash.h"

namespace Vantri::Objects
{

using namespace Components;

Dash::Dash(float x, float y, const glm::vec3& velocity) : Attack(x, y, velocity)
{
    name = "Dash";
    TakeShape(x, y, velocity, 2.0f, 10.0f, 1.0f, 1.0f);
    lifetime = 0.1f;
    damage = 1;
}

} // namespace Vantri::Objects

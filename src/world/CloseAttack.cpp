/*
 * Builds the bear's punch on top of Attack, which receives the position and velocity first, and
 * gives it its model.
 */
#include "world/CloseAttack.h"

#include "graphics/Model.h"

namespace Vantri::Objects
{

using namespace Components;

CloseAttack::CloseAttack(float x, float y, const glm::vec3& velocity) : Attack(x, y, velocity)
{
    name = "CloseAttack";
    TakeShape(x, y, velocity, 2.5f, 2.5f, 6.0f, 15.0f);
    AddComponent<Model>("BearStrike");
    lifetime = 20.0f;
    damage = 2;
    layer = 1;
}

} // namespace Vantri::Objects

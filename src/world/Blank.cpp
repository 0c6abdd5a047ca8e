/*
 * Makes an object that is given only a name and a placement; its clone takes over the position.
 */
#include "world/Blank.h"

#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

Blank::Blank(float x, float y)
{
    name = "Blank";
    Place(*this, x, y);
}

GameObject* Blank::Clone() const
{
    const glm::vec3 p = PositionOf(this);
    return new Blank(p.x, p.y);
}

} // namespace Vantri::Objects

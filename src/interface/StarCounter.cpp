/*
 * Supplies Counter with its number, read from StarCount at each call and not stored here, and with
 * a fixed icon scale.
 */
#include "interface/StarCounter.h"

#include "objects/PlayerValues.h"

namespace Vantri::Objects
{

StarCounter::StarCounter(float x, float y) : Counter("StarCounter", x, y, "Gold") {}

GameObject* StarCounter::Clone() const
{
    const glm::vec3 p = Position();
    auto* copy = new StarCounter(p.x, p.y);
    if (copy)
    {
        CopyAlignmentTo(*copy);
    }
    return copy;
}

int StarCounter::Count() const
{
    return StarCount;
}

glm::vec2 StarCounter::IconScale() const
{
    return {0.035f, 0.06f};
}

} // namespace Vantri::Objects

/*
 * Supplies the crane icon, its size and the current CraneCount to the shared Counter, which asks
 * for the count at each update and does all the drawing.
 */
#include "interface/CraneCounter.h"

#include "objects/PlayerValues.h"

namespace Vantri::Objects
{

CraneCounter::CraneCounter(float x, float y) : Counter("CraneCounter", x, y, "Crane") {}

GameObject* CraneCounter::Clone() const
{
    const glm::vec3 p = Position();
    auto* copy = new CraneCounter(p.x, p.y);
    if (copy)
    {
        CopyAlignmentTo(*copy);
    }
    return copy;
}

int CraneCounter::Count() const
{
    return CraneCount;
}

glm::vec2 CraneCounter::IconScale() const
{
    return {0.006f, 0.008f};
}

} // namespace Vantri::Objects

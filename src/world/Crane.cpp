/*
 * Shapes the shared pick-up as a crane at scale 1 with a seven-point outline.
 */
#include "world/Crane.h"

namespace Vantri::Objects
{

Crane::Crane(float x, float y)
{
    TakeShape("Crane", x, y, 1.0f, 10.0f, 10.0f,
              {{5, 5}, {-2, 5}, {-5, 2}, {-5, -3}, {-3, -5}, {2, -5}, {5, -3}});
}

GameObject* Crane::Clone() const
{
    return new Crane();
}

} // namespace Vantri::Objects

#include "world/Gold.h"

namespace Vantri::Objects
{

Gold::Gold(float x, float y)
{
    // A 2 x 2 box at scale 5: 10 x 10 in the world, the star's points on the unit circle.
    TakeShape("Gold", x, y, 5.0f, 2.0f, 2.0f,
              {{0.0f, 1.0f}, {-0.95f, 0.31f}, {-0.59f, -0.81f}, {0.59f, -0.81f}, {0.95f, 0.31f}});
}

GameObject* Gold::Clone() const
{
    return new Gold();
}

} // namespace Vantri::Objects

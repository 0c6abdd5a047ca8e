/*
 * Shapes the heart pick-up: a 6 by 4 box at scale 1.5 covers 9 by 6.
 */
#include "world/Heart.h"

namespace Vantri::Objects
{

Heart::Heart(float x, float y)
{
    TakeShape("Heart", x, y, 1.5f, 6.0f, 4.0f, {{3, 2}, {-3, 2}, {-3, 0}, {0, -2}, {3, 0}});
}

GameObject* Heart::Clone() const
{
    return new Heart();
}

void Heart::OnPlayerTouch() {}

} // namespace Vantri::Objects

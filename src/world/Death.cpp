#include "world/Death.h"

#include "objects/Collider.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{
// Resolved against the player, so a fall into it reports the side it came from.
const Item::Shape shape{"Death", 20.0f, 20.0f, "Death", 1.0f, 1.0f, SoftType, true};
} // namespace

Death::Death(float x, float y) : Trigger(shape, x, y) {}

GameObject* Death::Clone() const
{
    return new Death();
}

} // namespace Vantri::Objects

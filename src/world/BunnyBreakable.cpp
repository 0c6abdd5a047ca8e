/*
 * Gives Breakable's wall a pink tint and a hit table under which fireball, punch and dash all
 * break it.
 */
#include "world/BunnyBreakable.h"

#include "world/SceneryParts.h"

namespace Vantri::Objects
{

namespace
{
// The pink of the bunny's ears.
const glm::vec3 kindTint{1.0f, 0.7f, 0.8f};
// The empty last entry is zero-initialised to Silent, false, false, so an attack of another class
// makes no sound and changes nothing.
constexpr Breakable::HitTable hitTable{{Breakable::HitRule::Success, true, true},
                                       {Breakable::HitRule::Success, true, false},
                                       {Breakable::HitRule::Success, true, true},
                                       {}};
} // namespace

BunnyBreakable::BunnyBreakable(float x, float y) : Breakable("BunnyBreakable", x, y, kindTint) {}

GameObject* BunnyBreakable::Clone() const
{
    const glm::vec3 p = SceneryParts::PositionOf(this);
    return new BunnyBreakable(p.x, p.y);
}

void BunnyBreakable::OnBreakableHit(const CollisionEvent& event)
{
    React(event, hitTable);
}

} // namespace Vantri::Objects

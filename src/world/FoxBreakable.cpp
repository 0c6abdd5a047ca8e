/*
 * Supplies the tint and hit table that make a Breakable the fox's kind of wall, and hands each hit
 * to the shared React together with that table.
 */
#include "world/FoxBreakable.h"

#include "world/SceneryParts.h"

namespace Vantri::Objects
{

namespace
{
// The fox's own orange.
const glm::vec3 kindTint{0.97f, 0.55f, 0.2f};
// Entries are matched by position, so their order matters; the last one keeps its defaults.
constexpr Breakable::HitTable hitTable{{Breakable::HitRule::Success, true, true},
                                       {Breakable::HitRule::Success, true, false},
                                       {Breakable::HitRule::Failure, false, true},
                                       {}};
} // namespace

FoxBreakable::FoxBreakable(float x, float y) : Breakable("FoxBreakable", x, y, kindTint) {}

GameObject* FoxBreakable::Clone() const
{
    const glm::vec3 p = SceneryParts::PositionOf(this);
    return new FoxBreakable(p.x, p.y);
}

void FoxBreakable::OnBreakableHit(const CollisionEvent& event)
{
    React(event, hitTable);
}

} // namespace Vantri::Objects

/*
 * Supplies a tint and a constant hit table, and leaves building the wall and reacting to hits to
 * Breakable.
 */
#include "world/BearBreakable.h"

#include "world/SceneryParts.h"

namespace Vantri::Objects
{

namespace
{
// The bear's brown.
const glm::vec3 kindTint{0.66f, 0.42f, 0.27f};
// A fireball gets Failure, false, true: the failure sound plays, the wall stays and the fireball
// goes. Only the second entry, the punch, has breaks set.
constexpr Breakable::HitTable hitTable{{Breakable::HitRule::Failure, false, true},
                                       {Breakable::HitRule::Success, true, false},
                                       {Breakable::HitRule::Failure, false, true},
                                       {Breakable::HitRule::Failure, false, true}};
} // namespace

BearBreakable::BearBreakable(float x, float y) : Breakable("BearBreakable", x, y, kindTint) {}

GameObject* BearBreakable::Clone() const
{
    const glm::vec3 p = SceneryParts::PositionOf(this);
    return new BearBreakable(p.x, p.y);
}

void BearBreakable::OnBreakableHit(const CollisionEvent& event)
{
    React(event, hitTable);
}

} // namespace Vantri::Objects

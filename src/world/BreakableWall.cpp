#include "world/BreakableWall.h"

#include "world/SceneryParts.h"

namespace Vantri::Objects
{

namespace
{
// Slate grey: no form's colour, because every form but the bunny gets through.
const glm::vec3 kindTint{0.62f, 0.66f, 0.74f};
constexpr Breakable::HitTable hitTable{{Breakable::HitRule::Success, true, true},
                                       {Breakable::HitRule::Success, true, false},
                                       {Breakable::HitRule::Failure, false, true},
                                       {}};
} // namespace

BreakableWall::BreakableWall(float x, float y) : Breakable("BreakableWall", x, y, kindTint) {}

GameObject* BreakableWall::Clone() const
{
    const glm::vec3 p = SceneryParts::PositionOf(this);
    return new BreakableWall(p.x, p.y);
}

void BreakableWall::OnBreakableHit(const CollisionEvent& event)
{
    React(event, hitTable);
}

} // namespace Vantri::Objects

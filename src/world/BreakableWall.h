#pragma once
#include "world/Breakable.h"

namespace Vantri::Objects
{

/// The plain wall: fireballs and punches break it, the bunny's dash does not; slate grey, the colour of
/// no form, since it stops only the bunny.
class BreakableWall : public Breakable
{
public:
    /// A grey wall at (x, y) that fireballs and punches break and dashes do not.
    BreakableWall(float x = 0.0f, float y = 0.0f);
    /// A new BreakableWall at this one's position; owned by the caller.
    GameObject* Clone() const override;
    /// Applies this kind's row of the hit table.
    void OnBreakableHit(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

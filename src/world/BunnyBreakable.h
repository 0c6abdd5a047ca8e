#pragma once
#include "world/Breakable.h"

namespace Vantri::Objects
{

/// A wall every attack breaks, the bunny's dash included; bunny-pink paper.
class BunnyBreakable : public Breakable
{
public:
    /// A pink wall at (x, y) that every attack breaks.
    BunnyBreakable(float x = 0.0f, float y = 0.0f);
    /// A new BunnyBreakable at this one's position; owned by the caller.
    GameObject* Clone() const override;
    /// Applies this kind's row of the hit table.
    void OnBreakableHit(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

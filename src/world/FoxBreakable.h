#pragma once
#include "world/Breakable.h"

namespace Vantri::Objects
{

/// A wall the fox's fireball (or the bear's punch) breaks; fox-orange paper.
class FoxBreakable : public Breakable
{
public:
    /// An orange wall at (x, y) that fireballs and punches break and dashes do not.
    FoxBreakable(float x = 0.0f, float y = 0.0f);
    /// A new FoxBreakable at this one's position; owned by the caller.
    GameObject* Clone() const override;
    /// Applies this kind's row of the hit table.
    void OnBreakableHit(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

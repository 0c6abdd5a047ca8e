#pragma once
#include "world/Breakable.h"

namespace Vantri::Objects
{

/// A wall only the bear's punch breaks; bear-brown paper.
class BearBreakable : public Breakable
{
public:
    /// A brown wall at (x, y) that only the punch breaks; any other attack fails and vanishes.
    BearBreakable(float x = 0.0f, float y = 0.0f);
    /// A new BearBreakable at this one's position; owned by the caller.
    GameObject* Clone() const override;
    /// Applies this kind's row of the hit table.
    void OnBreakableHit(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

#pragma once
#include "world/Breakable.h"

namespace Vantri::Objects
{

/// A wall only the bear's punch breaks; bear-brown paper.
class BearBreakable : public Breakable
{
public:
    BearBreakable(float x = 0.0f, float y = 0.0f);
    /// A new BearBreakable at this one's position; owned by the caller.
    GameObject* Clone() const override;
    void OnBreakableHit(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

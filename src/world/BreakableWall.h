#pragma once
#include "world/Breakable.h"

namespace Vantri::Objects
{

/// A wall any attack but the bunny's dash breaks; plain stone-grey paper says "anyone".
class BreakableWall : public Breakable
{
public:
    BreakableWall(float x = 0.0f, float y = 0.0f);
    /// A new BreakableWall at this one's position; owned by the caller.
    GameObject* Clone() const override;
    void OnBreakableHit(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

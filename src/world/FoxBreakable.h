#pragma once
#include "world/Breakable.h"

namespace Vantri::Objects
{

/// A wall the fox's fireball (or the bear's punch) breaks; fox-orange paper.
class FoxBreakable : public Breakable
{
public:
    FoxBreakable(float x = 0.0f, float y = 0.0f);
    /// A new FoxBreakable at this one's position; owned by the caller.
    GameObject* Clone() const override;
    void OnBreakableHit(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

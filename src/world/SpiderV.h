#pragma once
#include "world/Enemy.h"

namespace Vantri::Objects
{

/// A spider that climbs up and down a 40-unit band, turning its head the way it goes.
class SpiderV : public Enemy
{
public:
    /// A climbing spider whose patrol centre is (x, y); the transform starts at the origin until placed.
    SpiderV(float x = 0.0f, float y = 0.0f);
    /// A new climbing spider at the origin; owned by the caller.
    GameObject* Clone() const override;
    /// The patrol, then heading the way it climbs and counting down its touch cooldown.
    void Update() override;
    /// Turns back from floors and ceilings, and off walls.
    void OnSolidContact(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

#pragma once
#include "world/Enemy.h"

namespace Vantri::Objects
{

/// A small spider that walks a 40-unit band, turns round to face where it goes and is hurt by any attack
/// and by a dashing player.
class Spider : public Enemy
{
public:
    /// A spider whose patrol centre is (x, y); the transform starts at the origin until a level places it.
    Spider(float x = 0.0f, float y = 0.0f);
    /// A new spider at the origin; owned by the caller.
    GameObject* Clone() const override;
    /// The patrol, then facing the way it walks and counting down its touch cooldown.
    void Update() override;
    /// A dashing player takes one health.
    void OnPlayerContact(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

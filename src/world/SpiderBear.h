#pragma once
#include "world/Enemy.h"

namespace Vantri::Objects
{

/// A spider with a bear's hide: it walks like a spider, but only the bear's punch hurts it.
class SpiderBear : public Enemy
{
public:
    /// A spider bear whose patrol centre is (x, y); the transform starts at the origin until placed.
    SpiderBear(float x = 0.0f, float y = 0.0f);
    /// A new spider bear at the origin; owned by the caller.
    GameObject* Clone() const override;
    /// The patrol, then facing the way it walks and counting down its touch cooldown.
    void Update() override;
    /// Only a punch takes health; fireballs and dashes glance off.
    void OnAttacked(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

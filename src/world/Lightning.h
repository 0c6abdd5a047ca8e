#pragma once
#include "world/Enemy.h"

namespace Vantri::Objects
{

/// A tall bolt that slides up and down 50 units around its home; with its thousand health it is, in
/// practice, something to get past rather than to beat.
class Lightning : public Enemy
{
public:
    /// A bolt whose patrol centre is (x, y); the transform starts at the origin until a level places it.
    Lightning(float x = 0.0f, float y = 0.0f);
    /// A new bolt at the origin; owned by the caller.
    GameObject* Clone() const override;
    /// The patrol, then counting down its touch cooldown.
    void Update() override;
    /// Bounces off solids, flipping its drawing along the axis it bounced on.
    void OnSolidContact(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

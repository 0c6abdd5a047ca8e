#pragma once
#include "world/Item.h"

namespace Vantri::Objects
{

/// A springy mushroom: the player's handler bounces a player landing on it; the mushroom squeaks.
class Mushroom : public Item
{
public:
    Mushroom(float x = 0.0f, float y = 0.0f);

    /// A default mushroom at the origin; owned by the caller.
    GameObject* Clone() const override;
    /// A landing from above plays one of the six squeaks, then none for the next 50 updates.
    void OnPlayerTouch(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

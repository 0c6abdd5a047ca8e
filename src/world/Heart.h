#pragma once
#include "world/Collectable.h"

namespace Vantri::Objects
{

/// A paper heart to collect; the player gains one health.
class Heart : public Collectable
{
public:
    Heart(float x = 0.0f, float y = 0.0f);

    /// A default heart at the origin; owned by the caller.
    GameObject* Clone() const override;
    /// Nothing of its own: the player's handler adds the health.
    void OnPlayerTouch() override;
};

} // namespace Vantri::Objects

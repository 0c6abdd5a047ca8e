#pragma once
#include "world/Collectable.h"

namespace Vantri::Objects
{

/// A gold paper star to collect; the player counts it in "stars".
class Gold : public Collectable
{
public:
    Gold(float x = 0.0f, float y = 0.0f);

    /// A default gold at the origin; owned by the caller.
    GameObject* Clone() const override;
};

} // namespace Vantri::Objects

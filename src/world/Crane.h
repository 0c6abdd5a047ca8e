#pragma once
#include "world/Collectable.h"

namespace Vantri::Objects
{

/// An origami crane to collect; the player counts it in "cranes".
class Crane : public Collectable
{
public:
    Crane(float x = 0.0f, float y = 0.0f);

    /// A default crane at the origin; owned by the caller.
    GameObject* Clone() const override;
};

} // namespace Vantri::Objects

#pragma once
#include "world/Trigger.h"

namespace Vantri::Objects
{

/// A trigger that kills the player on touch; the player's own handler does the dying and respawning.
class Death : public Trigger
{
public:
    Death(float x = 0.0f, float y = 0.0f);

    /// A default death zone at the origin; owned by the caller.
    GameObject* Clone() const override;
};

} // namespace Vantri::Objects

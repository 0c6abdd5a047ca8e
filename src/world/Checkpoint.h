#pragma once
#include "world/Trigger.h"

namespace Vantri::Objects
{

/// A trigger where the player respawns after touching it; with "change state" set, touching it also
/// switches to that game state.
class Checkpoint : public Trigger
{
public:
    Checkpoint(float x = 0.0f, float y = 0.0f);

    /// A checkpoint at the origin with this one's "change state"; owned by the caller.
    GameObject* Clone() const override;
    /// Switches to "change state" when the player touched it and the value is not empty.
    void OnPlayerTouch(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

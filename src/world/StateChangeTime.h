#pragma once
#include "world/Trigger.h"

namespace Vantri::Objects
{

/// A countdown that switches to the game state "statechange" "timechange" seconds after the editor
/// closes; "timeleft" is what remains. The open editor, or an empty target, holds it at the start.
class StateChangeTime : public Trigger
{
public:
    StateChangeTime(float x = 0.0f, float y = 0.0f);

    /// A countdown at the origin with this one's "timeleft", "timechange" and "statechange"; owned by the
    /// caller.
    GameObject* Clone() const override;
    /// The trigger's update, then one step of the countdown; may switch the game state, which deletes this
    /// object once the update returns.
    void Update() override;
};

} // namespace Vantri::Objects

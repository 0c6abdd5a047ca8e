#pragma once
#include "objects/GameObject.h"

namespace Vantri
{
class BaseEvent;
}

namespace Vantri::Objects
{

/// Lets a player skip a screen (the studio's splash): any key, mouse button or controller button pressed
/// switches to the game state "changeGamestate". Invisible; the editor's keys, the open editor and the UI's
/// dialogs do not count.
class ContinueOnInput : public GameObject
{
public:
    /// Not listening: only clones (the ones in a level) do.
    ContinueOnInput(float x = 0.0f, float y = 0.0f);
    /// Stops listening.
    ~ContinueOnInput() override;

    /// A listening copy at this one's position with its target; owned by the caller.
    GameObject* Clone() const override;
    /// Switches state once an input has arrived; the switch deletes this object after the update.
    void Update() override;

    /// True once a press that counts has arrived.
    bool pressed = false;

private:
    static void OnInput(void* self, BaseEvent* event);
};

} // namespace Vantri::Objects

/*
 * Waits for a key, mouse or controller press and then switches to the configured game state. The
 * work is split in two: OnInput, called by the event manager, only sets a flag, and Update later
 * acts on it. Only objects made by Clone are subscribed, so one built directly does nothing until
 * its flag is set from elsewhere.
 */
#include "interface/ContinueOnInput.h"

#include <SDL.h>

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "interface/WidgetClicks.h"
#include "objects/GameStateManager.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

namespace
{
const char* const targetKey = "changeGamestate";

/// A key that means something of its own everywhere: the editor's toggle and full screen.
bool IsGlobalKey(std::int32_t key)
{
    return key == SDLK_BACKQUOTE || key == SDLK_F11;
}

// The event's dynamic type selects the test, and other event types never count. A key event can
// carry several keys: one newly pressed ordinary key is enough, even if F11 is in the same event,
// while F11 alone is not.
bool CountsAsPress(const BaseEvent* event)
{
    if (const auto* keys = dynamic_cast<const KeyEvent*>(event))
    {
        for (const auto& [key, state] : keys->keys)
        {
            if (state == Pressed && !IsGlobalKey(key))
            {
                return true;
            }
        }
        return false;
    }
    if (const auto* mouse = dynamic_cast<const MouseEvent*>(event))
    {
        // Only the mouse buttons with index 0 and 1 are tested.
        return mouse->IsPressed(0) || mouse->IsPressed(1);
    }
    if (const auto* pad = dynamic_cast<const ControllerEvent*>(event))
    {
        for (int i = 0; i < ControllerEvent::buttonCount; ++i)
        {
            if (pad->IsPressed(i))
            {
                return true;
            }
        }
    }
    return false;
}
} // namespace

ContinueOnInput::ContinueOnInput(float x, float y)
{
    name = "ContinueOnInput";
    GetString(targetKey) = "";
    Components::TransformData data;
    data.SetPosition(x, y);
    AddComponent<Components::Transform>(data);
}

ContinueOnInput::~ContinueOnInput()
{
    // These calls must cover each event type that Clone subscribes, or the event manager could
    // call OnInput on a deleted object.
    EventManager::Get().Unsubscribe<KeyEvent>(this);
    EventManager::Get().Unsubscribe<ControllerEvent>(this);
    // Our own mouse listener; the object's click test is removed by the object's destructor.
    EventManager::Get().Unsubscribe<MouseEvent>(this);
}

GameObject* ContinueOnInput::Clone() const
{
    const Components::Transform* transform = GetTransform(this);
    const glm::vec3 p = transform ? transform->GetPosition() : glm::vec3(0.0f);
    auto* copy = new ContinueOnInput(p.x, p.y);
    if (copy)
    {
        const auto target = strings.find(targetKey);
        copy->GetString(targetKey) = target == strings.end() ? std::string() : target->second;
        EventManager::Get().Subscribe<KeyEvent>(copy, OnInput);
        EventManager::Get().Subscribe<MouseEvent>(copy, OnInput);
        EventManager::Get().Subscribe<ControllerEvent>(copy, OnInput);
    }
    return copy;
}

void ContinueOnInput::OnInput(void* self, BaseEvent* event)
{
    // Whether widgets take clicks is checked when the press arrives, so a press ignored here is
    // not remembered for later.
    if (CountsAsPress(event) && WidgetsTakeClicks())
    {
        static_cast<ContinueOnInput*>(self)->pressed = true;
    }
}

void ContinueOnInput::Update()
{
    UpdateComponents();
    if (pressed)
    {
        // Several presses before this update share the one flag and so cause a single switch.
        pressed = false;
        const std::string target = GetString(targetKey); // a copy: the switch deletes this object
        GameStateManager::Get()->ChangeState(target);
    }
}

} // namespace Vantri::Objects

#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Event.h"

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// The keys the input manager tracks and their state this frame.
class KeyEvent : public Event<KeyEvent>
{
public:
    /// Records the state of one key.
    void Add(std::int32_t key, ButtonState state) { keys.emplace_back(key, state); }
    /// True if `key` went down this frame.
    bool IsPressed(std::int32_t key) const { return Has(key, Pressed); }
    /// True if `key` has been down since an earlier frame.
    bool IsHeld(std::int32_t key) const { return Has(key, Held); }

    std::vector<std::pair<std::int32_t, ButtonState>> keys;

private:
    bool Has(std::int32_t key, ButtonState state) const
    {
        for (const auto& [code, s] : keys)
        {
            if (code == key && s == state)
            {
                return true;
            }
        }
        return false;
    }
};

/// Mouse position in window pixels, one wheel notch and the left (0) and right (1) buttons.
class MouseEvent : public Event<MouseEvent>
{
public:
    bool IsPressed(int i) const { return i >= 0 && i < 2 && buttons[i] == Pressed; }
    bool IsReleased(int i) const { return i >= 0 && i < 2 && buttons[i] == Released; }
    /// Ignores indices other than 0 and 1.
    void SetButton(int i, ButtonState state)
    {
        if (i >= 0 && i < 2)
        {
            buttons[i] = state;
        }
    }

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t wheel = 0;
    ButtonState buttons[2] = {Up, Up};
};

/// A view of the input manager's live controller state; the arrays are not copied.
class ControllerEvent : public Event<ControllerEvent>
{
public:
    static constexpr int buttonCount = 24;
    static constexpr int axisCount = 6;

    ButtonState GetButton(int i) const
    {
        return buttons && axes && i >= 0 && i < buttonCount ? buttons[i] : Up;
    }
    bool IsPressed(int i) const
    {
        return buttons && axes && i >= 0 && i < buttonCount && buttons[i] == Pressed;
    }

    const ButtonState* buttons = nullptr;
    const std::int32_t* axes = nullptr;
};

/// One side of a contact, seen from `object`.
class CollisionEvent : public Event<CollisionEvent>
{
public:
    CollisionEvent() : contact(++contactsSent) {}

    bool NamesAnyOf(const std::unordered_set<const void*>& objects) const override
    {
        return objects.count(object) > 0 || objects.count(other) > 0;
    }

    Objects::GameObject* object = nullptr;
    Objects::GameObject* other = nullptr;
    glm::vec3 objectPoint{0.0f, 0.0f, 1.0f};
    glm::vec3 otherPoint{0.0f, 0.0f, 1.0f};
    /// 0 bottom, 1 top, 2 right, 3 left, 4 none.
    std::int32_t side = 4;
    /// Tells this event from every other, also from a later one at the same address: listeners that share
    /// a decision about one contact compare it.
    std::uint64_t contact;

private:
    static inline std::uint64_t contactsSent = 0;
};

/// Raised for every object whose collider box is under the pressed left button.
class GameObjectClickedEvent : public Event<GameObjectClickedEvent>
{
public:
    GameObjectClickedEvent() : Event(Immediate) {}
    bool NamesAnyOf(const std::unordered_set<const void*>& objects) const override
    {
        return objects.count(object) > 0;
    }
    Objects::GameObject* object = nullptr;
};

namespace Events::Updates
{
/// The input manager's update hook; never sent by the frame loop itself.
class Early : public Event<Early>
{
};
} // namespace Events::Updates

} // namespace Vantri

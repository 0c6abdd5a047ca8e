#pragma once
#include <cstdint>
#include <vector>

#include "interface/HeldRepeat.h"
#include "interface/MenuFocus.h"

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// The keyboard and controller focus of a menu screen (a state with buttons, sliders or checkboxes and no
/// player). Up and Down (arrow keys, W/S, d-pad, left stick) move the focus through the screen's widgets in
/// screen order, wrapping; Enter, Space or A presses the focused button or ticks the focused box; Left and
/// Right (also A/D, d-pad, stick) move the focused slider a step; Escape or B presses the screen's button
/// back to the main menu. Directions repeat while held. Hovering a widget with the mouse focuses it. The
/// focused widget shows a paper arrow at its left. Acts only while the game has the input.
class MenuNavigator
{
public:
    /// A stick must lean this far before a menu takes it as a direction: menus want a firm push, not drift.
    static constexpr std::int32_t stickDeadZone = 16000;

    /// The one navigator of this process.
    static MenuNavigator& Current();

    /// A screen (re)loaded: the first widget takes the focus, and input already held does nothing until it
    /// is let go.
    void ScreenOpened();
    /// The per-frame step, after the objects' updates: reads the input, moves the focus, acts on the
    /// focused widget, and draws the marker.
    void Update();
    /// True when `object` has the focus on the screen shown now.
    bool IsFocused(const Objects::GameObject* object) const;
    /// The focused widget, or null when no menu screen has the focus.
    Objects::GameObject* Focused() const { return active ? focused : nullptr; }

private:
    /// What the player asks this frame.
    struct Requests
    {
        int move = 0;  ///< focus steps, negative upwards
        int slide = 0; ///< slider steps, negative to the left
        bool press = false;
        bool back = false;
    };

    /// Which of the navigation inputs are down now.
    struct Held
    {
        bool up = false;
        bool down = false;
        bool left = false;
        bool right = false;
        bool next = false;
        bool press = false;
        bool back = false;
        bool shift = false;
    };

    /// The screen's widgets in screen order with their boxes, or none outside a menu screen.
    void CollectWidgets(std::vector<Objects::GameObject*>& widgets, std::vector<MenuFocus::Box>& boxes) const;
    static Held Sample();
    Requests ReadInput(float dt);
    void RestartInput();
    /// Focuses the widget under the mouse when the mouse has moved or pressed since the last frame.
    void FollowMouse(const std::vector<Objects::GameObject*>& widgets,
                     const std::vector<MenuFocus::Box>& boxes);
    /// Acts on the focused widget; true when that may have changed the screen.
    bool Act(const Requests& requests, const std::vector<Objects::GameObject*>& widgets);
    void DrawMarker(const MenuFocus::Box& box) const;

    Objects::GameObject* focused = nullptr;
    bool active = false;
    bool restart = true;
    HeldRepeat up;
    HeldRepeat down;
    HeldRepeat left;
    HeldRepeat right;
    HeldRepeat next;
    // Pressing and going back act once per press: a held Enter must not press button after button.
    HeldRepeat press{false};
    HeldRepeat back{false};
    int lastMouseX = -1;
    int lastMouseY = -1;
};

} // namespace Vantri

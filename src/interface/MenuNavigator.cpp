/*
 * Runs one frame of menu control: gathers the widgets and their boxes, turns input into requests,
 * moves the focus, acts on it and draws the marker. The widget list is rebuilt each frame and the
 * kept focus is looked up in it before use, so when the focused widget has gone the focus returns
 * to the first. The mouse is followed before key steps are applied, so a step in the same frame
 * starts from the hovered widget. ScreenOpened only resets the focus and asks for a restart, which
 * waits for the next Update that finds widgets.
 */
#include "interface/MenuNavigator.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/FrameRateController.h"
#include "graphics/GraphicsManager.h"
#include "input/InputManager.h"
#include "interface/Button.h"
#include "interface/Checkbox.h"
#include "interface/Slider.h"
#include "objects/Collider.h"
#include "objects/GameObjectManager.h"
#include "objects/GameSession.h"
#include "objects/Transform.h"

namespace Vantri
{

namespace
{
constexpr std::int32_t markerLayer = 5;
const char* const backTarget = "MainMenu";

bool Down(ButtonState state)
{
    return state == Pressed || state == Held;
}

bool KeyDown(const InputManager& input, std::initializer_list<SDL_Keycode> keys)
{
    return std::any_of(keys.begin(), keys.end(),
                       [&input](SDL_Keycode key) { return Down(input.KeyState(key)); });
}

bool PadHeld(const InputManager& input, int slot)
{
    return Down(input.ControllerState(slot));
}

// The object must have a transform and a collider; CollectWidgets tests for both first. The scale
// loses its sign so that a mirrored widget's edges don't swap.
MenuFocus::Box BoxOf(const Objects::GameObject& object)
{
    const auto* transform = Objects::GetTransform(&object);
    const auto* collider = Objects::GetCollider(&object);
    const glm::vec3 p = transform->GetPosition();
    const glm::vec3 s = transform->GetScale();
    const float sx = std::fabs(s.x);
    const float sy = std::fabs(s.y);
    // A slider's end caps stand half its height out of its box.
    const float caps = dynamic_cast<const Objects::Slider*>(&object) ? sy / 2.0f : 0.0f;
    return {p.x + collider->Left() * sx - caps, p.x + collider->Right() * sx + caps,
            p.y + collider->Bottom() * sy, p.y + collider->Top() * sy};
}

bool IsWidget(const Objects::GameObject* object)
{
    return dynamic_cast<const Objects::Button*>(object) || dynamic_cast<const Objects::Checkbox*>(object);
}
} // namespace

MenuNavigator& MenuNavigator::Current()
{
    static MenuNavigator navigator;
    return navigator;
}

void MenuNavigator::ScreenOpened()
{
    // With no focus kept, the next Update finds no match and falls back to index 0.
    focused = nullptr;
    restart = true;
}

bool MenuNavigator::IsFocused(const Objects::GameObject* object) const
{
    // Compares addresses only; nothing is read through either pointer.
    return active && object && object == focused;
}

void MenuNavigator::CollectWidgets(std::vector<Objects::GameObject*>& widgets,
                                   std::vector<MenuFocus::Box>& boxes) const
{
    widgets.clear();
    boxes.clear();
    // A level's keys run the player; only a screen without one is a menu.
    const GameSession& session = GameSession::Current();
    if (session.player || session.Input() != InputOwner::Game || !Objects::GameObjectManager::Exists())
    {
        return;
    }
    std::vector<Objects::GameObject*> found;
    std::vector<MenuFocus::Box> foundBoxes;
    for (Objects::GameObject* object : Objects::GameObjectManager::Get()->Objects())
    {
        if (IsWidget(object) && Objects::GetTransform(object) && Objects::GetCollider(object))
        {
            found.push_back(object);
            foundBoxes.push_back(BoxOf(*object));
        }
    }
    // Both lists are filled from the same index, so boxes[i] stays the box of widgets[i], as
    // FollowMouse and the marker need.
    for (std::size_t i : MenuFocus::ScreenOrder(foundBoxes))
    {
        widgets.push_back(found[i]);
        boxes.push_back(foundBoxes[i]);
    }
}

MenuNavigator::Held MenuNavigator::Sample()
{
    Held held;
    const InputManager* input = InputManager::Find();
    if (!input)
    {
        return held;
    }
    const std::int32_t stickX = input->Axis(0);
    const std::int32_t stickY = input->Axis(1);
    // The stick's vertical axis grows downwards, so up is the negative side: -16000 counts, -15999
    // doesn't.
    held.up = KeyDown(*input, {SDLK_UP, SDLK_w}) || PadHeld(*input, PadUp) || stickY <= -stickDeadZone;
    held.down = KeyDown(*input, {SDLK_DOWN, SDLK_s}) || PadHeld(*input, PadDown) || stickY >= stickDeadZone;
    held.left = KeyDown(*input, {SDLK_LEFT, SDLK_a}) || PadHeld(*input, PadLeft) || stickX <= -stickDeadZone;
    held.right =
        KeyDown(*input, {SDLK_RIGHT, SDLK_d}) || PadHeld(*input, PadRight) || stickX >= stickDeadZone;
    held.next = KeyDown(*input, {SDLK_TAB});
    held.shift = KeyDown(*input, {SDLK_LSHIFT, SDLK_RSHIFT});
    held.press = KeyDown(*input, {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) || PadHeld(*input, PadA);
    held.back = KeyDown(*input, {SDLK_ESCAPE}) || PadHeld(*input, PadB);
    return held;
}

void MenuNavigator::RestartInput()
{
    // An input found up here restarts as released, so its next press steps at once; one found down
    // has to be let go first.
    const Held held = Sample();
    up.Restart(held.up);
    down.Restart(held.down);
    left.Restart(held.left);
    right.Restart(held.right);
    next.Restart(held.next);
    press.Restart(held.press);
    back.Restart(held.back);
}

MenuNavigator::Requests MenuNavigator::ReadInput(float dt)
{
    const Held held = Sample();
    Requests requests;
    const int tabs = next.Advance(held.next, dt);
    // Opposite directions cancel: Up and Down pressed in one frame give 1 - 1 = 0. Shift only sets
    // the sign of a Tab step, so changing it while Tab is held turns the repeats round.
    requests.move = down.Advance(held.down, dt) - up.Advance(held.up, dt) + (held.shift ? -tabs : tabs);
    requests.slide = right.Advance(held.right, dt) - left.Advance(held.left, dt);
    requests.press = press.Advance(held.press, dt) > 0;
    requests.back = back.Advance(held.back, dt) > 0;
    return requests;
}

void MenuNavigator::FollowMouse(const std::vector<Objects::GameObject*>& widgets,
                                const std::vector<MenuFocus::Box>& boxes)
{
    const InputManager* input = InputManager::Find();
    if (!input)
    {
        return;
    }
    const InputManager::Pointer& pointer = input->GetPointer();
    const bool moved = pointer.x != lastMouseX || pointer.y != lastMouseY;
    // Stored even when no widget is hit, so each movement is judged once.
    lastMouseX = pointer.x;
    lastMouseY = pointer.y;
    if (!moved)
    {
        return; // a still mouse leaves the keyboard's choice alone
    }
    float mx = 0.0f;
    float my = 0.0f;
    input->GetMouseWorldPosition(mx, my);
    for (std::size_t i = 0; i < widgets.size(); ++i)
    {
        const MenuFocus::Box& box = boxes[i];
        // Where boxes overlap, the first in screen order wins; over empty space the focus stays
        // where it was.
        if (mx >= box.left && mx <= box.right && my >= box.bottom && my <= box.top)
        {
            focused = widgets[i];
            return;
        }
    }
}

bool MenuNavigator::Act(const Requests& requests, const std::vector<Objects::GameObject*>& widgets)
{
    if (requests.back)
    {
        for (Objects::GameObject* widget : widgets)
        {
            auto* button = dynamic_cast<Objects::Button*>(widget);
            // The first match ends the search. Without one, the focused widget still gets this
            // frame's other requests.
            if (button && !dynamic_cast<Objects::Slider*>(widget) && button->Target() == backTarget)
            {
                button->Press();
                return true;
            }
        }
    }
    // Sliders are handled before the button test and return either way, so a press request on a
    // focused slider does nothing.
    if (auto* slider = dynamic_cast<Objects::Slider*>(focused))
    {
        if (requests.slide != 0)
        {
            slider->Nudge(requests.slide);
        }
        return false;
    }
    if (auto* box = dynamic_cast<Objects::Checkbox*>(focused); box && requests.press)
    {
        box->Toggle();
        // Ticking a box reports no screen change, so the marker is still drawn this frame.
        return false;
    }
    if (auto* button = dynamic_cast<Objects::Button*>(focused); button && requests.press)
    {
        button->Press();
        return true;
    }
    return false;
}

void MenuNavigator::Update()
{
    std::vector<Objects::GameObject*> widgets;
    std::vector<MenuFocus::Box> boxes;
    CollectWidgets(widgets, boxes);
    // An empty list also makes Focused and IsFocused report nothing, though the pointer is kept
    // for when the menu comes back.
    active = !widgets.empty();
    if (!active)
    {
        // Whatever is held while a dialog or the editor has the input is not for the screen beneath.
        restart = true;
        return;
    }
    if (restart)
    {
        restart = false;
        // Must come before ReadInput below, or a key held since the last screen could step in this
        // very frame.
        RestartInput();
        // The mouse's place when the screen opens is not a move onto a widget.
        if (const InputManager* input = InputManager::Find())
        {
            lastMouseX = input->GetPointer().x;
            lastMouseY = input->GetPointer().y;
        }
    }
    const FrameRateController* clock = FrameRateController::Get();
    // With no clock the time step is 0: fresh presses still count, but held directions don't
    // repeat.
    const Requests requests = ReadInput(clock ? clock->GetDt() : 0.0f);
    FollowMouse(widgets, boxes);
    // Searched by address without reading the old object, which may have been destroyed since the
    // last frame.
    const auto at = std::find(widgets.begin(), widgets.end(), focused);
    std::size_t index = at == widgets.end() ? 0 : static_cast<std::size_t>(at - widgets.begin());
    // On the last of 3 widgets, index 2, a move of 1 wraps to 0.
    index = MenuFocus::Step(index, widgets.size(), requests.move);
    focused = widgets[index];
    if (Act(requests, widgets))
    {
        return; // the screen may be gone, and the focus with it
    }
    DrawMarker(boxes[index]);
}

void MenuNavigator::DrawMarker(const MenuFocus::Box& box) const
{
    GraphicsManager* graphics = GraphicsManager::Find();
    if (!graphics)
    {
        return;
    }
    // A folded paper arrow pointing at the widget from its left: its shape says "this one" without colour.
    constexpr float height = 8.0f;
    constexpr float width = 6.0f;
    constexpr float gap = 1.5f;
    // A slider's box includes its end caps, so the arrow clears those too.
    const float tipX = box.left - gap;
    const float midY = (box.bottom + box.top) / 2.0f;
    const Matrix4 at = Translation4(tipX, midY);
    const Colour lit{0.94f, 0.48f, 0.35f, 1.0f};
    const Colour fold{0.85f, 0.27f, 0.17f, 1.0f};
    const Colour edge{0.42f, 0.29f, 0.18f, 1.0f};
    const glm::vec2 tip{0.0f, 0.0f};
    const glm::vec2 top{-width, height / 2.0f};
    const glm::vec2 bottom{-width, -height / 2.0f};
    // Lies 3.6 of the 6 units behind the tip; both triangles share the edge from tip to notch,
    // which forms the fold.
    const glm::vec2 notch{-width * 0.6f, 0.0f};
    graphics->DrawTriangle(top, tip, notch, lit, at, markerLayer, false, true, edge);
    graphics->DrawTriangle(notch, tip, bottom, fold, at, markerLayer, false, true, edge);
}

} // namespace Vantri

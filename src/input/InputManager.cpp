/*
 * Turns SDL's event queue into per-frame key, mouse and controller states and sends them on as
 * game events. Each Update first ages the states left by the previous frame, then drains the queue
 * through HandleEvent, and last has RaiseEvents send what the frame left behind. The order
 * matters: a state set while draining stays as it is until the next Update, which gives presses
 * and releases a frame in which they can be seen. Scripted input travels through the same queue,
 * and once it moves the pointer the real mouse is ignored.
 */
#include "input/InputManager.h"

#include "engine/Singleton.h"

#include <cstdio>

#include "engine/EventManager.h"
#include "engine/FrameRateController.h"
#include "engine/ScreenView.h"
#include "input/InputRecorder.h"
#include "input/InputScript.h"

namespace Vantri
{

namespace
{

/// Controller button (SDL numbering) to slot; -1 for the guide button and anything unknown.
int SlotOfControllerButton(int sdlButton)
{
    // The position in this table is SDL's button number, so the entries must keep SDL's order.
    // Button 5 gives -1, button 6 gives PadStart, and 15 or more falls outside and gives -1.
    static constexpr int slots[] = {PadA,
                                    PadB,
                                    PadX,
                                    PadY,
                                    PadBack,
                                    -1,
                                    PadStart,
                                    PadLeftStick,
                                    PadRightStick,
                                    PadLeftShoulder,
                                    PadRightShoulder,
                                    PadUp,
                                    PadDown,
                                    PadLeft,
                                    PadRight};
    return sdlButton >= 0 && sdlButton < int(std::size(slots)) ? slots[sdlButton] : -1;
}

/// A direction slot derived from one axis and the side of the threshold that presses it.
struct AxisSlot
{
    int axis;
    int slot;
    bool negative; // pressed at or below -threshold rather than at or above +threshold
    std::int32_t threshold;
};

// A stick axis has two rows, one for each side, so a single jump from far left to far right
// releases one slot and presses the other. Axes 2 and 5 are the triggers and have one row each.
constexpr AxisSlot axisSlots[] = {
    {0, LeftStickLeft, true, InputManager::DeadZone},
    {0, LeftStickRight, false, InputManager::DeadZone},
    {1, LeftStickUp, true, InputManager::DeadZone},
    {1, LeftStickDown, false, InputManager::DeadZone},
    {2, LeftTrigger, false, InputManager::TriggerThreshold},
    {3, RightStickLeft, true, InputManager::DeadZone},
    {3, RightStickRight, false, InputManager::DeadZone},
    {4, RightStickUp, true, InputManager::DeadZone},
    {4, RightStickDown, false, InputManager::DeadZone},
    {5, RightTrigger, false, InputManager::TriggerThreshold},
};

// The threshold itself counts as pressed: were it 8000, a negative slot would be down at -8000 and
// up at -7999.
bool Beyond(const AxisSlot& s, std::int32_t value)
{
    return s.negative ? value <= -s.threshold : value >= s.threshold;
}

// Released counts as not down, so an axis that comes back in the same frame can press its slot
// again.
bool IsDown(ButtonState state)
{
    return state == Pressed || state == Held;
}

bool IsPointerEvent(const SDL_Event& event)
{
    return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
           event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
}

/// True for a pointer event an input script made.
bool IsScripted(const SDL_Event& event)
{
    // Each kind of pointer event keeps its device id in its own member of the SDL union, hence one
    // read per kind.
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        return event.motion.which == InputScript::scriptedMouseId;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.which == InputScript::scriptedMouseId;
    case SDL_MOUSEWHEEL:
        return event.wheel.which == InputScript::scriptedMouseId;
    default:
        return false;
    }
}

/// SDL reads every pending key from the system before we see the first of them, and its modifier state is
/// then the one after the last; a script's keys never reach that state at all. Setting it from each key
/// event as it is handled gives the UI the modifiers of that key's moment, typed or scripted.
void MirrorModifiers(const SDL_Event& event)
{
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
    {
        return;
    }
    // Bits outside this mask, such as Caps Lock, keep SDL's value. With Caps Lock and Shift set, a
    // key event carrying only Ctrl leaves Caps Lock and Ctrl.
    constexpr int held = KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_GUI;
    SDL_SetModState(static_cast<SDL_Keymod>((SDL_GetModState() & ~held) | (event.key.keysym.mod & held)));
}

void PrintPressedSlots(void*, BaseEvent* event)
{
    const auto* pad = dynamic_cast<ControllerEvent*>(event);
    if (!pad)
    {
        return;
    }
    for (int slot = 0; slot < ControllerSlotCount; ++slot)
    {
        if (pad->IsPressed(slot))
        {
            std::printf("button %d pressed\n", slot);
        }
    }
}

} // namespace

InputManager* InputManager::Get()
{
    return Singleton<InputManager>::Get();
}

InputManager* InputManager::Find()
{
    return Singleton<InputManager>::Find();
}

void InputManager::Destroy()
{
    Singleton<InputManager>::Destroy();
}

InputManager::InputManager()
{
    // SDL starts its joystick subsystem along with this one, which the device count below relies
    // on.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_NumJoysticks() > 0)
    {
        joystick = SDL_JoystickOpen(0);
        if (joystick)
        {
            std::printf("Joystick connected: %s\nnum axis: %d\nnum buttons: %d\n", SDL_JoystickName(joystick),
                        SDL_JoystickNumAxes(joystick), SDL_JoystickNumButtons(joystick));
        }
    }
    // Axis motion is read from joystick events but buttons from controller events, so a controller
    // is opened as well. It may be the same device as the joystick above; SDL counts the opens,
    // and the destructor closes each handle once.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
    {
        if (SDL_IsGameController(i))
        {
            controller = SDL_GameControllerOpen(i);
            break;
        }
    }
    for (ButtonState& state : buttons)
    {
        state = Up;
    }
    EventManager::Get().Subscribe<ControllerEvent>(this, PrintPressedSlots);
}

InputManager::~InputManager()
{
    if (controller)
    {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    if (joystick)
    {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
    }
    // An event that was built but not yet sent still belongs to this object.
    delete mouseEvent;
    mouseEvent = nullptr;
    EventManager::Get().Unsubscribe<ControllerEvent>(this);
}

void InputManager::Update()
{
    // Has to come before the polling loop, so that the script's events for this frame are handled
    // in this frame.
    InputScript::Current().PushEventsOfFrame();

    // A released key stays in the map for the rest of its frame and is dropped here at the next
    // Update, after which KeyState answers Up. Taking the iterator from erase keeps the loop
    // valid.
    for (auto it = keys.begin(); it != keys.end();)
    {
        it = it->second == Released ? keys.erase(it) : std::next(it);
    }
    // Runs before new events are read. A button that goes down in frame 10 and up in frame 20
    // reads Pressed in 10, Held from 11, Released in 20 and Up from 21.
    AdvanceButtons();
    pointer.pressed = 0;
    // Once a script has the pointer, SDL's own position would overwrite the scripted one.
    if (!pointer.scripted)
    {
        SDL_GetMouseState(&pointer.x, &pointer.y);
    }

    keyboardActivity = false;
    controllerActivity = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (pointer.scripted && IsPointerEvent(event) && !IsScripted(event))
        {
            continue; // one pointer at a time: a scripted run is not steered by whatever the real mouse does
        }
        // What the game takes in is what a replay must give it back: recorded here, after the filter.
        if (InputRecorder::Current().IsOpen())
        {
            InputRecorder::Current().Record(FrameRateController::Get()->frameCount, event);
        }
        // Must precede the observer, which may ask SDL for the modifiers while it handles this
        // key.
        MirrorModifiers(event);
        if (eventObserver)
        {
            eventObserver(event);
        }
        HandleEvent(event);
    }

    // A key that went down in this frame must still read Pressed when RaiseEvents runs, so the
    // step to Held waits for a frame without key events.
    if (!keyboardActivity)
    {
        for (auto& [key, state] : keys)
        {
            if (state == Pressed)
            {
                state = Held;
            }
        }
    }
    RaiseEvents();
}

void InputManager::AdvanceButtons()
{
    const auto advance = [](ButtonState& state)
    {
        if (state == Pressed)
        {
            state = Held;
        }
        else if (state == Released)
        {
            state = Up;
        }
    };
    for (ButtonState& state : mouseButtons)
    {
        advance(state);
    }
    for (ButtonState& state : buttons)
    {
        advance(state);
    }
}

void InputManager::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        if (exitRequest)
        {
            exitRequest();
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        FollowPointer(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Comes first because the mouse event built next copies the pointer's position.
        FollowPointer(event);
        HandleMouseButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        // A real wheel event never hands the pointer back: the flag is only ever raised here.
        pointer.scripted = pointer.scripted || IsScripted(event);
        NewMouseEvent()->wheel = event.wheel.y == -1 ? -1 : event.wheel.y == 1 ? 1 : 0;
        break;
    case SDL_JOYAXISMOTION:
        HandleAxis(event.jaxis.axis, event.jaxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        HandleControllerButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break; // the UI's alone
    }
}

// The first key-down adds the key as Pressed; a repeat sent by the system finds it in the map and
// makes it Held.
void InputManager::HandleKey(SDL_Keycode key, bool down)
{
    keyboardActivity = true;
    if (!down)
    {
        // Adds the key if it is missing, so a release is reported even when its press was never
        // seen.
        keys[key] = Released;
        return;
    }
    const auto found = keys.find(key);
    if (found == keys.end())
    {
        keys.emplace(key, Pressed);
    }
    else
    {
        found->second = Held;
    }
}

void InputManager::FollowPointer(const SDL_Event& event)
{
    // Pushed (scripted) events never reach SDL's own mouse state, so the events themselves are followed.
    const bool motion = event.type == SDL_MOUSEMOTION;
    pointer.x = motion ? event.motion.x : event.button.x;
    pointer.y = motion ? event.motion.y : event.button.y;
    // For the real mouse only the position is taken; the button masks below are kept for scripted
    // input.
    if (!IsScripted(event))
    {
        return;
    }
    pointer.scripted = true;
    if (motion)
    {
        return;
    }
    // SDL numbers buttons from 1, so button 1 gives mask 1 and button 3 gives mask 4.
    const Uint32 mask = SDL_BUTTON(event.button.button);
    if (event.type == SDL_MOUSEBUTTONDOWN)
    {
        pointer.held |= mask;
        pointer.pressed |= mask; // a click shorter than a frame still shows as down for that frame
    }
    else
    {
        // The bit in `pressed` is left alone, so a press and release within one frame remain
        // visible until the next Update.
        pointer.held &= ~mask;
    }
}

void InputManager::HandleMouseButton(const SDL_MouseButtonEvent& button)
{
    MouseEvent* mouse = NewMouseEvent();
    const ButtonState state = button.state == SDL_PRESSED ? Pressed : Released;
    // Other buttons still produce a mouse event with the position, but no button state.
    const int index = button.button == SDL_BUTTON_LEFT ? 0 : button.button == SDL_BUTTON_RIGHT ? 1 : -1;
    if (index >= 0)
    {
        mouse->SetButton(index, state);
        mouseButtons[index] = state;
    }
}

// Starts a fresh event at the current pointer position. The result stays owned by this object
// until RaiseEvents sends it, so callers fill it in but must not delete it.
MouseEvent* InputManager::NewMouseEvent()
{
    delete mouseEvent; // only the frame's last mouse event is raised
    mouseEvent = new MouseEvent();
    if (mouseEvent)
    {
        mouseEvent->x = pointer.x;
        mouseEvent->y = pointer.y;
    }
    return mouseEvent;
}

void InputManager::HandleAxis(int axis, std::int32_t value)
{
    if (axis < 0 || axis >= ControllerEvent::axisCount)
    {
        return;
    }
    controllerActivity = true;
    // Kept between frames: a stick held still sends no further motion, and RaiseEvents reads its
    // last value from here.
    axes[axis] = value;
    for (const AxisSlot& slot : axisSlots)
    {
        if (slot.axis != axis)
        {
            continue;
        }
        ButtonState& state = buttons[slot.slot];
        // The state changes only when the axis crosses the threshold. Further motion beyond it
        // leaves the slot alone, so AdvanceButtons can take it from Pressed to Held.
        const bool beyond = Beyond(slot, value);
        if (IsDown(state) && !beyond)
        {
            state = Released;
        }
        else if (!IsDown(state) && beyond)
        {
            state = Pressed;
        }
    }
}

void InputManager::HandleControllerButton(int sdlButton, bool down)
{
    const int slot = SlotOfControllerButton(sdlButton);
    if (slot < 0)
    {
        return;
    }
    // Set for releases too, so that listeners are sent the frame in which a button comes up.
    controllerActivity = true;
    buttons[slot] = down ? Pressed : Released;
}

void InputManager::RaiseEvents()
{
    // Letters typed into a name field must not also run the fox or fire the editor's shortcuts.
    const bool typing = keyboardCaptured && keyboardCaptured();
    // While typing, only the sending stops; the map is still kept up to date and KeyState goes on
    // answering from it.
    if (!keys.empty() && !typing)
    {
        if (auto* keyEvent = new KeyEvent())
        {
            for (const auto& [key, state] : keys)
            {
                keyEvent->Add(key, state);
            }
            EventManager::Get().Send(keyEvent);
        }
    }
    if (mouseEvent)
    {
        EventManager::Get().Send(mouseEvent);
        // Cleared without deleting, as the event has been handed over; otherwise the next
        // NewMouseEvent would delete it.
        mouseEvent = nullptr;
    }
    const bool stickOut = [this]
    {
        // The triggers, axes 2 and 5, are left out: one that rests at a strongly negative value
        // would otherwise count as a stick held out.
        for (int axis : {0, 1, 3, 4})
        {
            if (axes[axis] >= DeadZone || axes[axis] <= -DeadZone)
            {
                return true;
            }
        }
        return false;
    }();
    // A stick held out is sent again every frame, even when SDL reports nothing new, so movement
    // driven by it continues.
    if (controllerActivity || stickOut)
    {
        if (auto* pad = new ControllerEvent())
        {
            // The event carries a full copy of all slots and axes, not just those that changed.
            pad->buttons = buttons;
            pad->axes = axes;
            EventManager::Get().Send(pad);
        }
    }
}

ButtonState InputManager::KeyState(SDL_Keycode key) const
{
    const auto found = keys.find(key);
    return found == keys.end() ? Up : found->second;
}

void InputManager::GetMousePosition(int& x, int& y) const
{
    x = pointer.x;
    y = pointer.y;
}

void InputManager::GetMouseWorldPosition(float& x, float& y) const
{
    // Worked out at each call from the view current at that moment, so a still pointer can yield a
    // new world position when the view changes.
    const glm::vec3 world = ScreenToWorld(float(pointer.x), float(pointer.y), CurrentScreenView());
    x = world.x;
    y = world.y;
}

} // namespace Vantri

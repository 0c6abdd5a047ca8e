#include "input/InputManager.h"

#include "engine/Singleton.h"

#include <cstdio>

#include "engine/EventManager.h"
#include "input/InputScript.h"
#include "objects/ScreenView.h"

namespace Vantri
{

namespace
{

/// Controller button (SDL numbering) to slot; -1 for the guide button and anything unknown.
int SlotOfControllerButton(int sdlButton)
{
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

bool Beyond(const AxisSlot& s, std::int32_t value)
{
    return s.negative ? value <= -s.threshold : value >= s.threshold;
}

bool IsDown(ButtonState state)
{
    return state == Pressed || state == Held;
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

void InputManager::Destroy()
{
    Singleton<InputManager>::Destroy();
}

InputManager::InputManager()
{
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
    delete mouseEvent;
    mouseEvent = nullptr;
    EventManager::Get().Unsubscribe<ControllerEvent>(this);
}

void InputManager::Update()
{
    InputScript::Current().PushEventsOfFrame();

    for (auto it = keys.begin(); it != keys.end();)
    {
        it = it->second == Released ? keys.erase(it) : std::next(it);
    }
    AdvanceButtons();
    SDL_GetMouseState(&mouseX, &mouseY);

    keyboardActivity = false;
    controllerActivity = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (eventObserver)
        {
            eventObserver(event);
        }
        HandleEvent(event);
    }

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
        // Pushed (scripted) motion never reaches SDL's own mouse state, so follow the events themselves.
        mouseX = event.motion.x;
        mouseY = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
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

void InputManager::HandleKey(SDL_Keycode key, bool down)
{
    keyboardActivity = true;
    if (!down)
    {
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

void InputManager::HandleMouseButton(const SDL_MouseButtonEvent& button)
{
    mouseX = button.x;
    mouseY = button.y;
    MouseEvent* mouse = NewMouseEvent();
    const ButtonState state = button.state == SDL_PRESSED ? Pressed : Released;
    const int index = button.button == SDL_BUTTON_LEFT ? 0 : button.button == SDL_BUTTON_RIGHT ? 1 : -1;
    if (index >= 0)
    {
        mouse->SetButton(index, state);
        mouseButtons[index] = state;
    }
}

MouseEvent* InputManager::NewMouseEvent()
{
    delete mouseEvent; // only the frame's last mouse event is raised
    mouseEvent = new MouseEvent();
    if (mouseEvent)
    {
        mouseEvent->x = mouseX;
        mouseEvent->y = mouseY;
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
    axes[axis] = value;
    for (const AxisSlot& slot : axisSlots)
    {
        if (slot.axis != axis)
        {
            continue;
        }
        ButtonState& state = buttons[slot.slot];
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
    controllerActivity = true;
    buttons[slot] = down ? Pressed : Released;
}

void InputManager::RaiseEvents()
{
    if (!keys.empty())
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
        mouseEvent = nullptr;
    }
    const bool stickOut = [this]
    {
        for (int axis : {0, 1, 3, 4})
        {
            if (axes[axis] >= DeadZone || axes[axis] <= -DeadZone)
            {
                return true;
            }
        }
        return false;
    }();
    if (controllerActivity || stickOut)
    {
        if (auto* pad = new ControllerEvent())
        {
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
    x = mouseX;
    y = mouseY;
}

void InputManager::GetMouseWorldPosition(float& x, float& y) const
{
    const glm::vec3 world =
        Objects::ScreenToWorld(float(mouseX), float(mouseY), Objects::CurrentScreenView());
    x = world.x;
    y = world.y;
}

} // namespace Vantri

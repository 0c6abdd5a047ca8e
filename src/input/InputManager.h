#pragma once
#include <SDL.h>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/Events.h"

namespace Vantri
{

/// Controller slots: 0-13 follow controller buttons, 14-23 are stick and trigger directions.
enum ControllerButton : int
{
    PadA = 0,
    PadB,
    PadX,
    PadY,
    PadRightShoulder,
    PadLeftShoulder,
    PadRightStick,
    PadLeftStick,
    PadStart,
    PadBack,
    PadUp,
    PadLeft,
    PadRight,
    PadDown,
    LeftStickUp,
    LeftStickLeft,
    LeftStickDown,
    LeftStickRight,
    RightStickUp,
    RightStickLeft,
    RightStickDown,
    RightStickRight,
    LeftTrigger,
    RightTrigger,
    ControllerSlotCount
};

/// Owns SDL's event pump: turns each frame's keyboard, mouse and controller events into at most one
/// `KeyEvent`, one `MouseEvent` and one `ControllerEvent`, queued to the event manager.
class InputManager
{
public:
    static constexpr std::int32_t DeadZone = 5000;
    static constexpr std::int32_t TriggerRest = -32768;
    static constexpr std::int32_t TriggerThreshold = TriggerRest + DeadZone;

    /// The process-wide manager, created on first use (fifth at start-up).
    static InputManager* Get();
    /// The manager if one exists, else null; never creates one.
    static InputManager* Find();
    /// Destroys the process-wide manager (teardown).
    static void Destroy();

    InputManager();
    /// Closes the controller and joystick and unsubscribes the console listener.
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    /// The per-frame step: drains SDL's queue and queues this frame's input events.
    void Update();

    /// Where the pointer is, which buttons are down, and whether a script drives it.
    struct Pointer
    {
        int x = 0; ///< window pixels
        int y = 0;
        bool scripted = false; ///< a script moved it; from then on the real mouse is ignored
        Uint32 held = 0;       ///< SDL_BUTTON masks of the buttons down now (scripted pointer only)
        Uint32 pressed = 0;    ///< SDL_BUTTON masks of the buttons pressed during this frame (scripted only)
    };

    /// The mouse position of this frame, in window pixels: the real mouse, or the script's pointer.
    void GetMousePosition(int& x, int& y) const;
    /// The pointer of this frame, for the UI and everything else that must see the same one.
    const Pointer& GetPointer() const { return pointer; }
    /// The same position in world units, through the live window and camera.
    void GetMouseWorldPosition(float& x, float& y) const;

    /// Receives every SDL event before the game does (the editor's UI); may be empty.
    void SetEventObserver(std::function<void(const SDL_Event&)> observer)
    {
        eventObserver = std::move(observer);
    }
    /// Called when the window asks to close; may be empty.
    void SetExitRequest(std::function<void()> request) { exitRequest = std::move(request); }
    /// Asked once a frame whether a UI text field has the keyboard; while it does, keys go only to the UI
    /// (through the observer) and no `KeyEvent` reaches the game. May be empty.
    void SetKeyboardCapture(std::function<bool()> captured) { keyboardCaptured = std::move(captured); }

    /// State of a key this frame (`Up` when absent from the table).
    ButtonState KeyState(SDL_Keycode key) const;
    ButtonState ControllerState(int slot) const { return buttons[slot]; }
    std::int32_t Axis(int axis) const { return axes[axis]; }

private:
    void AdvanceButtons();
    void HandleEvent(const SDL_Event& event);
    void FollowPointer(const SDL_Event& event);
    void HandleKey(SDL_Keycode key, bool down);
    void HandleMouseButton(const SDL_MouseButtonEvent& button);
    void HandleAxis(int axis, std::int32_t value);
    void HandleControllerButton(int sdlButton, bool down);
    void RaiseEvents();
    MouseEvent* NewMouseEvent();

    std::map<SDL_Keycode, ButtonState> keys;
    Pointer pointer;
    ButtonState mouseButtons[2] = {Up, Up};
    ButtonState buttons[ControllerSlotCount];
    std::int32_t axes[ControllerEvent::axisCount] = {0, 0, TriggerRest, 0, 0, TriggerRest};
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;

    // Per-frame bookkeeping.
    bool keyboardActivity = false;
    bool controllerActivity = false;
    MouseEvent* mouseEvent = nullptr; // the frame's last mouse event, not yet sent

    std::function<void(const SDL_Event&)> eventObserver;
    std::function<void()> exitRequest;
    std::function<bool()> keyboardCaptured;
};

} // namespace Vantri

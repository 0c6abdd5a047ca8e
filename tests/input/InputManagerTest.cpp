/*
 * Pushes SDL events, built by hand or from parsed input scripts, through one input update per
 * frame and checks what comes out: key, mouse and controller events for listeners, the pointer
 * state and the registered callbacks. The fixture queues events, calls Update and then EndFrame,
 * and its subscribed callbacks copy what is delivered into optionals. An optional left empty after
 * a frame therefore means that no event of that kind was raised. The script tests at the end use
 * no fixture: they parse text or load files and check the entries and error messages.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/EventManager.h"
#include "engine/ScreenView.h"
#include "input/InputManager.h"
#include "input/InputScript.h"
#include "support/TempFolder.h"

using namespace Vantri;

namespace
{

/// Drives the input manager one frame at a time through SDL's real event queue and keeps what reached
/// the listeners at the end of each frame.
class InputFrames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Whatever is already queued is dropped, so the first frame holds only what the test
        // pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input.emplace();
        // The fixture pointer comes back as `self` in the callbacks and is also the key by which
        // TearDown unsubscribes.
        EventManager::Get().Subscribe<KeyEvent>(this, OnKeys);
        EventManager::Get().Subscribe<MouseEvent>(this, OnMouse);
        EventManager::Get().Subscribe<ControllerEvent>(this, OnPad);
    }
    void TearDown() override
    {
        // Each test has its own fixture object, while the event manager is reached through a
        // global accessor. A subscription left behind would hand a later frame a pointer to a
        // destroyed fixture.
        EventManager::Get().Unsubscribe<KeyEvent>(this);
        EventManager::Get().Unsubscribe<MouseEvent>(this);
        EventManager::Get().Unsubscribe<ControllerEvent>(this);
        input.reset();
        SDL_Quit();
    }

    /// Pushes `events`, runs one input update and delivers the frame's events.
    void Frame(std::initializer_list<SDL_Event> events = {})
    {
        // Cleared before the update, so that whatever a test finds afterwards was delivered in
        // this frame and not in an earlier one.
        keys.reset();
        mouse.reset();
        pad.reset();
        // Copied by value because the elements of an initializer list are const and SDL_PushEvent
        // takes a pointer to a mutable event. SDL copies the event into its queue, so the local
        // may go out of scope.
        for (SDL_Event e : events)
        {
            SDL_PushEvent(&e);
        }
        // Update must come first: it reads the queue and raises the events that EndFrame then
        // hands to the callbacks.
        input->Update();
        EventManager::Get().EndFrame();
    }

    // Fills in only the keycode; scancode and modifiers stay zero. `repeat` marks the event as the
    // keyboard's auto-repeat of a key already down.
    static SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    // `value` must fit a signed 16-bit number, -32768 to 32767, or the cast changes it.
    static SDL_Event Axis(int axis, int value)
    {
        SDL_Event e{};
        e.type = SDL_JOYAXISMOTION;
        e.jaxis.axis = Uint8(axis);
        e.jaxis.value = Sint16(value);
        return e;
    }
    // The default position serves tests that look only at the button.
    static SDL_Event Button(int button, bool down, int x = 10, int y = 20)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = Uint8(button);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    static void OnKeys(void* self, BaseEvent* e)
    {
        auto* t = static_cast<InputFrames*>(self);
        // Filled before the loop, so even an event with an empty table would leave `keys` set. An
        // unset `keys` thus means no event, not an event without keys.
        t->keys.emplace();
        for (const auto& [key, state] : static_cast<KeyEvent*>(e)->keys)
        {
            (*t->keys)[key] = state;
        }
    }
    static void OnMouse(void* self, BaseEvent* e)
    {
        const auto* m = static_cast<MouseEvent*>(e);
        // A later delivery in the same frame overwrites an earlier one, so the last one is what a
        // test sees.
        static_cast<InputFrames*>(self)->mouse = *m;
    }
    static void OnPad(void* self, BaseEvent* e)
    {
        auto* t = static_cast<InputFrames*>(self);
        const auto* p = static_cast<ControllerEvent*>(e);
        t->pad.emplace();
        // Copies every slot, also those that are Up, so a test can call at() on any slot without
        // it throwing.
        for (int i = 0; i < ControllerSlotCount; ++i)
        {
            (*t->pad)[i] = p->GetButton(i);
        }
    }

    // Optional so that SetUp can build it after SDL_Init and TearDown can destroy it before
    // SDL_Quit; as a plain member it would outlive SDL.
    std::optional<InputManager> input;
    std::optional<std::map<SDL_Keycode, ButtonState>> keys;
    std::optional<MouseEvent> mouse;
    std::optional<std::map<int, ButtonState>> pad;
};

// The second and fourth frames push nothing, so the steps from Pressed to Held and from Released
// to gone come from the update itself, not from an SDL event.
TEST_F(InputFrames, KeysMovePressedHeldReleasedAndDisappear)
{
    Frame({Key(SDLK_d, true)});
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->at(SDLK_d), Pressed);
    Frame();
    EXPECT_EQ(keys->at(SDLK_d), Held);
    Frame({Key(SDLK_d, false)});
    EXPECT_EQ(keys->at(SDLK_d), Released);
    Frame();
    EXPECT_FALSE(keys); // empty table: no event at all
}

// Both events fall on the same table entry and the later one decides it. A listener that waits for
// Pressed does not notice such a tap.
TEST_F(InputFrames, PressAndReleaseInOneFrameReportsOnlyReleased)
{
    Frame({Key(SDLK_w, true), Key(SDLK_w, false)});
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->at(SDLK_w), Released);
    Frame();
    EXPECT_FALSE(keys);
}

TEST_F(InputFrames, KeyRepeatTurnsPressedIntoHeld)
{
    Frame({Key(SDLK_SPACE, true)});
    EXPECT_EQ(keys->at(SDLK_SPACE), Pressed);
    // A plain key event in this frame would leave the key at Pressed, as the next test shows; the
    // repeat flag is what moves it on to Held.
    Frame({Key(SDLK_SPACE, true, true)});
    EXPECT_EQ(keys->at(SDLK_SPACE), Held);
}

// States advance only in a frame without key events. Here `a` goes down in the first frame and `b`
// in the second, so `a` stays Pressed for two frames and both turn Held in the third. A listener
// that acts on Pressed can act twice for one key stroke.
TEST_F(InputFrames, NoKeyAdvancesInAFrameWithKeyboardActivity)
{
    Frame({Key(SDLK_a, true)});
    Frame({Key(SDLK_b, true)});
    EXPECT_EQ(keys->at(SDLK_a), Pressed); // reported as pressed a second time
    EXPECT_EQ(keys->at(SDLK_b), Pressed);
    Frame();
    EXPECT_EQ(keys->at(SDLK_a), Held);
    EXPECT_EQ(keys->at(SDLK_b), Held);
}

TEST_F(InputFrames, MouseEventsCarryButtonsWheelAndOnlyTheLastOfAFrame)
{
    Frame({Button(SDL_BUTTON_LEFT, true, 30, 40)});
    ASSERT_TRUE(mouse);
    EXPECT_TRUE(mouse->IsPressed(0));
    EXPECT_EQ(mouse->buttons[1], Up);
    EXPECT_EQ(mouse->x, 30);
    EXPECT_EQ(mouse->y, 40);

    // The right button goes down and up in one frame, and only the event for the release is left
    // to see.
    Frame({Button(SDL_BUTTON_RIGHT, true), Button(SDL_BUTTON_RIGHT, false)});
    EXPECT_TRUE(mouse->IsReleased(1));
    // The left button was never let go, yet it reads Up: an event tells of the button that changed
    // and does not repeat the ones still down.
    EXPECT_EQ(mouse->buttons[0], Up);

    // The middle button raises an event too, but marks neither the left slot 0 nor the right slot
    // 1.
    Frame({Button(SDL_BUTTON_MIDDLE, true)});
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->buttons[0], Up);
    EXPECT_EQ(mouse->buttons[1], Up);

    // Only a step of exactly 1 or -1 is passed on. With 2 or -3 a mouse event still arrives, but
    // its wheel reads 0.
    const struct
    {
        int y;
        int wheel;
    } wheels[] = {{1, 1}, {-1, -1}, {2, 0}, {-3, 0}};
    for (const auto& w : wheels)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = w.y;
        Frame({e});
        ASSERT_TRUE(mouse);
        EXPECT_EQ(mouse->wheel, w.wheel) << w.y;
    }
    Frame();
    EXPECT_FALSE(mouse);
}

// A stick direction counts from 5000 on: 4999 leaves it Up and 5000 presses it. The sign picks the
// direction, so positive on axis 0 is right and negative on axis 1 is up.
TEST_F(InputFrames, StickAndTriggerThresholds)
{
    Frame({Axis(0, 4999)});
    ASSERT_TRUE(pad); // controller activity alone raises one
    EXPECT_EQ(pad->at(LeftStickRight), Up);
    Frame();
    EXPECT_FALSE(pad) << "a stick inside the dead zone raises nothing";

    Frame({Axis(0, 5000)});
    EXPECT_EQ(pad->at(LeftStickRight), Pressed);
    Frame();
    ASSERT_TRUE(pad) << "a stick held out raises an event every frame";
    EXPECT_EQ(pad->at(LeftStickRight), Held);
    // Going back to the centre gives one frame of Released; by the next frame the direction reads
    // Up again.
    Frame({Axis(0, 0)});
    EXPECT_EQ(pad->at(LeftStickRight), Released);
    Frame({Axis(1, -5000)});
    EXPECT_EQ(pad->at(LeftStickUp), Pressed);
    EXPECT_EQ(pad->at(LeftStickRight), Up);
    // Brings the stick back to rest before the trigger part. A stick held out raises an event
    // every frame, which would spoil the last check that nothing is raised.
    Frame({Axis(1, 0)});

    // A trigger is measured from the lowest axis value, not from zero: -32768 + 5000 = -27768 is
    // the first value that counts as pulled, and -27769 is one short of it.
    Frame({Axis(2, -27769)});
    EXPECT_EQ(pad->at(LeftTrigger), Up);
    Frame({Axis(2, -27768)});
    EXPECT_EQ(pad->at(LeftTrigger), Pressed);
    Frame();
    EXPECT_FALSE(pad) << "a pulled trigger alone raises nothing";
}

TEST_F(InputFrames, ControllerButtonsMapToTheirSlots)
{
    const struct
    {
        int sdlButton;
        int slot;
    } mapping[] = {{SDL_CONTROLLER_BUTTON_A, PadA},
                   {SDL_CONTROLLER_BUTTON_BACK, PadBack},
                   {SDL_CONTROLLER_BUTTON_START, PadStart},
                   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadRightShoulder},
                   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadDown},
                   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadRight}};
    // Each button is pressed and released before the next row starts, so a Pressed slot can only
    // come from the row being checked.
    for (const auto& m : mapping)
    {
        SDL_Event down{};
        down.type = SDL_CONTROLLERBUTTONDOWN;
        down.cbutton.button = Uint8(m.sdlButton);
        Frame({down});
        ASSERT_TRUE(pad);
        EXPECT_EQ(pad->at(m.slot), Pressed) << m.sdlButton;
        SDL_Event up = down;
        up.type = SDL_CONTROLLERBUTTONUP;
        Frame({up});
        EXPECT_EQ(pad->at(m.slot), Released);
    }
    // A button without a slot raises no event at all, unlike the stick motion inside the dead
    // zone, which raises one with all directions Up.
    SDL_Event guide{};
    guide.type = SDL_CONTROLLERBUTTONDOWN;
    guide.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;
    Frame({guide});
    EXPECT_FALSE(pad);
}

// The observer counts two events, the key and the quit, so a quit is shown to it like other input
// and also calls the exit callback once. The manager only asks; ending the run is left to whoever
// set the callback.
TEST_F(InputFrames, EveryEventReachesTheObserverAndQuitAsksToExit)
{
    int observed = 0;
    int exits = 0;
    input->SetEventObserver([&](const SDL_Event&) { ++observed; });
    input->SetExitRequest([&] { ++exits; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Frame({Key(SDLK_a, true), quit});
    EXPECT_EQ(observed, 2);
    EXPECT_EQ(exits, 1);
}

TEST_F(InputFrames, KeysTypedIntoATextFieldReachOnlyTheUi)
{
    bool typing = true;
    int observed = 0;
    input->SetEventObserver([&](const SDL_Event&) { ++observed; });
    // The callback captures `typing` by reference, so changing the variable later switches the
    // capture without registering again.
    input->SetKeyboardCapture([&] { return typing; });
    Frame({Key(SDLK_d, true)});
    EXPECT_FALSE(keys) << "the game heard a key typed into a field";
    EXPECT_EQ(observed, 1);
    Frame();
    EXPECT_FALSE(keys);

    // The manager goes on tracking keys during the capture and withholds only the event. `d` went
    // down two frames ago and has advanced meanwhile, so it first reaches listeners as Held and
    // they get no Pressed for it.
    typing = false; // the field lets go: the key still held reaches the game as held
    Frame();
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->at(SDLK_d), Held);
}

// The script also holds a comment line, a blank line and a trailing comment, none of which yields
// an event. Nothing is scripted for frame 1, so `d` advances to Held there, and frame 2 brings its
// release together with the mouse press.
TEST_F(InputFrames, ScriptedInputTakesTheRealPath)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("# walk right\n0 key down d\n\n2 key up d  # stop\n2 mouse down left 5 6\n", error))
        << error;
    for (std::int64_t frame = 0; frame < 3; ++frame)
    {
        // The script only fills SDL's queue, so it has to push before Frame reads that queue.
        script.PushEvents(frame);
        Frame();
        if (frame == 0)
        {
            EXPECT_EQ(keys->at(SDLK_d), Pressed);
        }
    }
    EXPECT_EQ(keys->at(SDLK_d), Released);
    ASSERT_TRUE(mouse);
    EXPECT_TRUE(mouse->IsPressed(0));
    EXPECT_EQ(mouse->x, 5);
}

TEST_F(InputFrames, AScriptedPointerStaysWhereTheScriptPutsItAndOutranksTheRealMouse)
{
    SDL_Event real{};
    real.type = SDL_MOUSEMOTION;
    real.motion.x = 7;
    real.motion.y = 8;
    Frame({real});
    EXPECT_FALSE(input->GetPointer().scripted) << "no script yet: the real mouse moves the pointer";
    EXPECT_EQ(input->GetPointer().x, 7);

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 mouse move 100 200\n1 mouse down left 110 210\n3 mouse up left 120 220\n"
                             "4 mouse down right 1 2\n4 mouse up right 1 2\n",
                             error))
        << error;
    // One row per frame, read after the update. `held` is the set of buttons still down at the end
    // of the frame, `pressed` the set that went down during it. In frame 4 the right button goes
    // down and up, so `held` is 0 while `pressed` has its bit; frame 5 clears `pressed` and keeps
    // the position.
    const struct
    {
        int x, y;
        Uint32 held, pressed;
    } expected[] = {
        {100, 200, 0, 0},
        {110, 210, SDL_BUTTON_LMASK, SDL_BUTTON_LMASK},
        {110, 210, SDL_BUTTON_LMASK, 0}, // nothing scripted: the pointer stays, the button is still down
        {120, 220, 0, 0},
        {1, 2, 0, SDL_BUTTON_RMASK}, // a click within one frame still counts as down for that frame
        {1, 2, 0, 0},
    };
    for (std::int64_t frame = 0; frame < 6; ++frame)
    {
        script.PushEvents(frame);
        real.motion.x = 900 + int(frame); // the real mouse keeps moving meanwhile
        // The real motion is queued behind the scripted events of the frame. If the last motion
        // won, x would read 900 in frame 0 instead of 100.
        Frame({real});
        const InputManager::Pointer& pointer = input->GetPointer();
        EXPECT_TRUE(pointer.scripted);
        EXPECT_EQ(pointer.x, expected[frame].x) << "frame " << frame;
        EXPECT_EQ(pointer.y, expected[frame].y) << "frame " << frame;
        EXPECT_EQ(pointer.held, expected[frame].held) << "frame " << frame;
        EXPECT_EQ(pointer.pressed, expected[frame].pressed) << "frame " << frame;
        int x = 0;
        int y = 0;
        input->GetMousePosition(x, y);
        EXPECT_EQ(x, expected[frame].x);
        if (frame == 1)
        {
            // The event for listeners also stays with the scripted press at 110; the real motion
            // to 901 that follows it in the queue does not replace it.
            ASSERT_TRUE(mouse);
            EXPECT_TRUE(mouse->IsPressed(0));
            EXPECT_EQ(mouse->x, 110);
        }
    }
}

TEST_F(InputFrames, ScriptedModifiersAreHeldInSdlsModifierStateAsEachKeyIsHandled)
{
    // The modifiers are read inside the observer, while each event is being handled. Frame 0
    // queues three key presses at once, so setting the modifier state already on pushing would
    // show the same value for all three.
    std::vector<std::pair<SDL_Keycode, int>> seen; // each key event with the modifiers the UI would read
    input->SetEventObserver(
        [&seen](const SDL_Event& event)
        {
            if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
            {
                // The mask drops lock states such as Caps Lock and Num Lock, which may differ
                // between machines.
                seen.emplace_back(event.key.keysym.sym,
                                  SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT));
            }
        });
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 key down Left Ctrl\n0 key down Left Shift\n0 key down s\n"
                             "1 key up s\n1 key up Left Shift\n1 key up Left Ctrl\n"
                             "2 key down Right Alt\n2 key down t\n2 key up t\n2 key up Right Alt\n",
                             error))
        << error;
    for (std::int64_t frame = 0; frame < 3; ++frame)
    {
        script.PushEvents(frame);
        Frame();
        if (frame == 0)
        {
            ASSERT_TRUE(keys);
            EXPECT_EQ(keys->at(SDLK_LCTRL), Pressed) << "'Left Ctrl' is the control key, not the Left arrow";
            EXPECT_EQ(keys->count(SDLK_LEFT), 0u);
        }
    }
    // A modifier counts for its own press and no longer for its own release: Left Ctrl going down
    // already sees KMOD_LCTRL, and Left Ctrl going up sees 0.
    const std::vector<std::pair<SDL_Keycode, int>> expected = {
        {SDLK_LCTRL, KMOD_LCTRL},
        {SDLK_LSHIFT, KMOD_LCTRL | KMOD_LSHIFT},
        {SDLK_s, KMOD_LCTRL | KMOD_LSHIFT},
        {SDLK_s, KMOD_LCTRL | KMOD_LSHIFT},
        {SDLK_LSHIFT, KMOD_LCTRL},
        {SDLK_LCTRL, 0},
        {SDLK_RALT, KMOD_RALT},
        {SDLK_t, KMOD_RALT},
        {SDLK_t, KMOD_RALT},
        {SDLK_RALT, 0},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(InputFrames, ScriptedTextArrivesAsTextInputEvents)
{
    std::string typed;
    input->SetEventObserver(
        [&typed](const SDL_Event& event)
        {
            if (event.type == SDL_TEXTINPUT)
            {
                typed += event.text.text;
            }
        });
    InputScript script;
    std::string error;
    // These 68 bytes need at least three events, since one holds 31 bytes and a terminating zero.
    // The observer appends the parts in order of arrival, so a lost or swapped part would show.
    // The `#` belongs to the text and starts no comment.
    const std::string text = "Playground 2 # kept, with a long tail of words past one event's room";
    ASSERT_TRUE(script.Parse("0 text " + text + "\n", error)) << error;
    script.PushEvents(0);
    Frame();
    EXPECT_EQ(typed, text);
}

TEST_F(InputFrames, MouseWorldPositionFollowsTheLiveWindowAndCamera)
{
    SetScreenViewSource(
        []
        {
            ScreenView view;
            view.windowWidth = 1000.0f;
            view.windowHeight = 500.0f;
            view.cameraPosition = {30.0f, -10.0f, 1.0f};
            view.viewWidth = 200.0f;
            view.viewHeight = 100.0f;
            return view;
        });
    // The window centre shows the camera position, and 1000 pixels span 200 world units. World y
    // grows upwards while window y grows downwards. For (750, 125): x = 30 + (0.75 - 0.5) * 200 =
    // 80 and y = -10 + (0.5 - 0.25) * 100 = 15.
    const struct
    {
        int x, y;
        float worldX, worldY;
    } cases[] = {{500, 250, 30, -10}, {0, 0, -70, 40}, {1000, 500, 130, -60}, {750, 125, 80, 15}};
    for (const auto& c : cases)
    {
        Frame({Button(SDL_BUTTON_LEFT, true, c.x, c.y)});
        int px = 0;
        int py = 0;
        input->GetMousePosition(px, py);
        EXPECT_EQ(px, c.x);
        EXPECT_EQ(py, c.y);
        float wx = 0;
        float wy = 0;
        input->GetMouseWorldPosition(wx, wy);
        EXPECT_FLOAT_EQ(wx, c.worldX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(wy, c.worldY) << c.x << "," << c.y;
    }
    // The source is set through a free function and not through `input`, so it would otherwise
    // stay in place for later tests.
    SetScreenViewSource(nullptr);
}

TEST(InputScriptTest, ReportsTheFirstBadLineByNumber)
{
    // `expected` is only a part of the message. Blank lines count towards the line number, which
    // is why the third line is named after two empty ones. The limits tried are one beyond a
    // 32-bit int on either side: 2147483648 and -2147483649.
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"0 key down d\nx key down d\n", "line 2:"},
        {"0 key sideways d\n", "line 1:"},
        {"0 key down NoSuchKey\n", "unknown key name"},
        {"\n\n3 mouse down left 1\n", "line 3:"},
        {"0 wheel 2\n", "wheel"},
        {"0 pad axis 9 100\n", "pad axis"},
        {"0 pad button down z\n", "unknown controller button"},
        {"0 jump\n", "unknown event 'jump'"},
        {"0 quit now\n", "unexpected 'now'"},
        {"-1 quit\n", "bad frame number"},
        {"0 mouse move 2147483648 0\n", "line 1: bad coordinate '2147483648'"},
        {"0 quit\n\n0 mouse down left 0 -2147483649\n", "line 3: bad coordinate '-2147483649'"},
        {"0 mouse up right 99999999999999999999 5\n", "bad coordinate"},
        {"0 mouse move 1 2.5\n", "bad coordinate '2.5'"},
        {"0 key down Left Control\n", "unknown key name 'Left Control'"},
        {"0 key down\n", "expected 'key down|up KEYNAME'"},
        {"0 text\n", "expected 'text WORDS'"},
    };
    for (const auto& c : cases)
    {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A bad line discards the whole script: the first case has a good line before the bad one,
        // and no entry remains of it.
        EXPECT_TRUE(script.Entries().empty());
    }
    InputScript script;
    std::string error;
    // Entries come out ordered by frame, and those of one frame keep the order in which they were
    // written. `5 quit` stands first in the text and ends up last, at index 4.
    ASSERT_TRUE(
        script.Parse("5 quit\n1 key down `\n1 key down F11\n1 pad button down a\n1 pad axis 2 -100\n", error))
        << error;
    ASSERT_EQ(script.Entries().size(), 5u);
    EXPECT_EQ(script.Entries()[0].event.key.keysym.sym, SDLK_BACKQUOTE);
    EXPECT_EQ(script.Entries()[1].event.key.keysym.sym, SDLK_F11);
    EXPECT_EQ(script.Entries()[4].event.type, SDL_QUIT);
}

TEST(InputScriptTest, KeyNamesAreTheRestOfTheLine)
{
    // Parsed without SDL started, as the game parses its script before the window exists.
    const struct
    {
        // None of these lines ends in a line feed, so the last line of a script needs none. The
        // carriage return in the last row is not taken as part of the name.
        const char* line;
        SDL_Keycode key;
        SDL_Scancode scancode;
    } cases[] = {
        {"0 key down Left Ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL},
        {"0 key down Left", SDLK_LEFT, SDL_SCANCODE_LEFT},
        {"0 key up Right Shift  # let go", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT},
        {"0 key down Left Alt", SDLK_LALT, SDL_SCANCODE_LALT},
        {"0 key down Keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER},
        {"0 key down s", SDLK_s, SDL_SCANCODE_S},
        {"0 key down Space", SDLK_SPACE, SDL_SCANCODE_SPACE},
        {"0 key down `", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE},
        {"0 key down #", SDLK_HASH, SDL_GetScancodeFromName("#")}, // a lone '#' is a name, not a comment
        {"0 key down Left Ctrl\r", SDLK_LCTRL, SDL_SCANCODE_LCTRL},
    };
    for (const auto& c : cases)
    {
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(c.line, error)) << c.line << ": " << error;
        ASSERT_EQ(script.Entries().size(), 1u);
        EXPECT_EQ(script.Entries()[0].event.key.keysym.sym, c.key) << c.line;
        EXPECT_EQ(script.Entries()[0].event.key.keysym.scancode, c.scancode) << c.line;
    }
}

TEST(InputScriptTest, TextIsTakenAsTypedAndSplitBetweenCharacters)
{
    std::string word;
    // An event takes 31 bytes, but byte 31 would be the first half of the sixteenth character, so
    // the first part has to end at 30 bytes or earlier.
    for (int i = 0; i < 20; ++i)
    {
        word += "\xc3\xa9"; // a two-byte character: 40 bytes, more than one event holds
    }
    // The limit lies between the two rows of `x`: 31 bytes fit one event and 32 need two. The row
    // with the leading blanks has 33 bytes and so needs two as well.
    const struct
    {
        std::string text;
        std::size_t events;
    } cases[] = {
        {"hello", 1},
        {"  two blanks before, # and a hash", 2},
        {std::string(31, 'x'), 1},
        {std::string(32, 'x'), 2},
        {word, 2},
    };
    for (const auto& c : cases)
    {
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse("4 text " + c.text + "\n", error)) << error;
        ASSERT_EQ(script.Entries().size(), c.events) << c.text;
        std::string joined;
        for (const InputScript::Entry& entry : script.Entries())
        {
            EXPECT_EQ(entry.frame, 4);
            EXPECT_EQ(entry.event.type, SDL_TEXTINPUT);
            const std::string part = entry.event.text.text;
            EXPECT_FALSE(part.empty());
            // Never cut inside a character: no part starts with a continuation byte.
            EXPECT_NE(static_cast<unsigned char>(part[0]) & 0xC0, 0x80) << c.text;
            // The joined parts must give back the text byte for byte, with its leading blanks and
            // its `#`.
            joined += part;
        }
        EXPECT_EQ(joined, c.text);
    }
}

TEST(InputScriptTest, AHugeBadLineIsEchoedCutToAReadableLength)
{
    const struct
    {
        std::string line;
        std::string shown; // what the message shows of the echoed part, ending in "..."
    } cases[] = {
        {"0 " + std::string(10 * 1024 * 1024, 'j'), std::string(InputScript::echoLimit, 'j') + "...'"},
        {"0 key down " + std::string(5000, 'k'), std::string(InputScript::echoLimit, 'k') + "...'"},
        {"0 quit " + std::string(5000, 'q'), std::string(InputScript::echoLimit, 'q') + "...'"},
        // 'x' then two-byte characters: the cut falls inside one and moves back before it.
        {"0 x" +
             []
             {
                 // After the single `x` the two-byte characters start at odd offsets, so a cut at
                 // an even number of bytes lands in the middle of one.
                 std::string s;
                 for (int i = 0; i < 100; ++i)
                 {
                     s += "\xc3\xa9";
                 }
                 return s;
             }(),
         "\xc3\xa9...'"},
    };
    for (const auto& c : cases)
    {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.line, error));
        // The bound on the message holds whether the bad line has a few hundred bytes or ten
        // million.
        EXPECT_LT(error.size(), 200u);
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
        // Guards the subtraction below: the sizes are unsigned, so a message shorter than `shown`
        // would wrap around to a huge offset.
        ASSERT_GE(error.size(), c.shown.size());
        EXPECT_EQ(error.substr(error.size() - c.shown.size()), c.shown) << error;
    }
}

// A folder gets a message of its own, while a file that is absent is only expected to fail. The
// same script object then loads a good file, so earlier refusals do not spoil it.
TEST(InputScriptTest, AFolderIsNoScript)
{
    TestSupport::TempFolder folder;
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Load(folder.path, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_FALSE(script.Load(folder / "absent.txt", error));
    EXPECT_TRUE(script.Load(folder.Write("ok.txt", "3 quit\n"), error)) << error;
    EXPECT_EQ(script.Entries().size(), 1u);
}

} // namespace

#include <gtest/gtest.h>

#include <SDL.h>
#include <map>
#include <optional>

#include "engine/EventManager.h"
#include "input/InputManager.h"
#include "input/InputScript.h"
#include "objects/ScreenView.h"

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
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input.emplace();
        EventManager::Get().Subscribe<KeyEvent>(this, OnKeys);
        EventManager::Get().Subscribe<MouseEvent>(this, OnMouse);
        EventManager::Get().Subscribe<ControllerEvent>(this, OnPad);
    }
    void TearDown() override
    {
        EventManager::Get().Unsubscribe<KeyEvent>(this);
        EventManager::Get().Unsubscribe<MouseEvent>(this);
        EventManager::Get().Unsubscribe<ControllerEvent>(this);
        input.reset();
        SDL_Quit();
    }

    /// Pushes `events`, runs one input update and delivers the frame's events.
    void Frame(std::initializer_list<SDL_Event> events = {})
    {
        keys.reset();
        mouse.reset();
        pad.reset();
        for (SDL_Event e : events)
        {
            SDL_PushEvent(&e);
        }
        input->Update();
        EventManager::Get().EndFrame();
    }

    static SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Axis(int axis, int value)
    {
        SDL_Event e{};
        e.type = SDL_JOYAXISMOTION;
        e.jaxis.axis = Uint8(axis);
        e.jaxis.value = Sint16(value);
        return e;
    }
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
        t->keys.emplace();
        for (const auto& [key, state] : static_cast<KeyEvent*>(e)->keys)
        {
            (*t->keys)[key] = state;
        }
    }
    static void OnMouse(void* self, BaseEvent* e)
    {
        const auto* m = static_cast<MouseEvent*>(e);
        static_cast<InputFrames*>(self)->mouse = *m;
    }
    static void OnPad(void* self, BaseEvent* e)
    {
        auto* t = static_cast<InputFrames*>(self);
        const auto* p = static_cast<ControllerEvent*>(e);
        t->pad.emplace();
        for (int i = 0; i < ControllerSlotCount; ++i)
        {
            (*t->pad)[i] = p->GetButton(i);
        }
    }

    std::optional<InputManager> input;
    std::optional<std::map<SDL_Keycode, ButtonState>> keys;
    std::optional<MouseEvent> mouse;
    std::optional<std::map<int, ButtonState>> pad;
};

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
    Frame({Key(SDLK_SPACE, true, true)});
    EXPECT_EQ(keys->at(SDLK_SPACE), Held);
}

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

    Frame({Button(SDL_BUTTON_RIGHT, true), Button(SDL_BUTTON_RIGHT, false)});
    EXPECT_TRUE(mouse->IsReleased(1));
    EXPECT_EQ(mouse->buttons[0], Up);

    Frame({Button(SDL_BUTTON_MIDDLE, true)});
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->buttons[0], Up);
    EXPECT_EQ(mouse->buttons[1], Up);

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
    Frame({Axis(0, 0)});
    EXPECT_EQ(pad->at(LeftStickRight), Released);
    Frame({Axis(1, -5000)});
    EXPECT_EQ(pad->at(LeftStickUp), Pressed);
    EXPECT_EQ(pad->at(LeftStickRight), Up);
    Frame({Axis(1, 0)});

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
    SDL_Event guide{};
    guide.type = SDL_CONTROLLERBUTTONDOWN;
    guide.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;
    Frame({guide});
    EXPECT_FALSE(pad);
}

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

TEST_F(InputFrames, ScriptedInputTakesTheRealPath)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("# walk right\n0 key down d\n\n2 key up d  # stop\n2 mouse down left 5 6\n", error))
        << error;
    for (std::int64_t frame = 0; frame < 3; ++frame)
    {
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

TEST_F(InputFrames, MouseWorldPositionFollowsTheLiveWindowAndCamera)
{
    Objects::SetScreenViewSource(
        []
        {
            Objects::ScreenView view;
            view.windowWidth = 1000.0f;
            view.windowHeight = 500.0f;
            view.cameraPosition = {30.0f, -10.0f, 1.0f};
            view.viewWidth = 200.0f;
            view.viewHeight = 100.0f;
            return view;
        });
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
    Objects::SetScreenViewSource(nullptr);
}

TEST(InputScriptTest, ReportsTheFirstBadLineByNumber)
{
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
    };
    for (const auto& c : cases)
    {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_TRUE(script.Entries().empty());
    }
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("5 quit\n1 key down `\n1 key down F11\n1 pad button down a\n1 pad axis 2 -100\n", error))
        << error;
    ASSERT_EQ(script.Entries().size(), 5u);
    EXPECT_EQ(script.Entries()[0].event.key.keysym.sym, SDLK_BACKQUOTE);
    EXPECT_EQ(script.Entries()[1].event.key.keysym.sym, SDLK_F11);
    EXPECT_EQ(script.Entries()[4].event.type, SDL_QUIT);
}

} // namespace

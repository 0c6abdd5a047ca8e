/*
 * Checks that recorded input can be played back: an event that a script can express becomes one
 * line, which InputScript must parse into an equal event, and other events become a comment or
 * nothing. The first tests call LineFor and Parse directly. The fixture opens the shared recorder,
 * pushes events into SDL's queue and lets the input manager's Update record them under the current
 * frame count. The last tests give a recorder of their own files that cannot be opened or written.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "engine/FrameRateController.h"
#include "input/InputManager.h"
#include "input/InputRecorder.h"
#include "input/InputScript.h"
#include "support/TempFolder.h"

using namespace Vantri;
using namespace TestSupport;

namespace
{

// Sets only the keycode, which is enough for the recorder to find the key's name.
SDL_Event Key(SDL_Keycode key, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

// SDL_strlcpy cuts text that does not fit the event and always ends it with a zero, so longer
// strings would arrive shortened.
SDL_Event Text(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

SDL_Event Motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event MouseButton(Uint8 button, bool down, int x, int y)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Wheel(int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}

SDL_Event PadButton(SDL_GameControllerButton button, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(button);
    return e;
}

SDL_Event Axis(int axis, int value)
{
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.axis = Uint8(axis);
    e.jaxis.value = Sint16(value);
    return e;
}

SDL_Event OfType(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

/// The fields of an event that the game reads, as text, so a recorded and a replayed event compare.
std::string Essence(const SDL_Event& e)
{
    // Whole events cannot be compared, because parsing also fills fields that the helpers above
    // leave at zero, such as the scancode. The type leads the text to keep a press and a release
    // of the same key apart: `d` gives 768:100 going down and 769:100 going up.
    const std::string type = std::to_string(e.type) + ":";
    switch (e.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return type + std::to_string(e.key.keysym.sym);
    case SDL_TEXTINPUT:
        return type + e.text.text;
    case SDL_MOUSEMOTION:
        return type + std::to_string(e.motion.x) + "," + std::to_string(e.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return type + std::to_string(e.button.button) + "@" + std::to_string(e.button.x) + "," +
               std::to_string(e.button.y);
    case SDL_MOUSEWHEEL:
        return type + std::to_string(e.wheel.y);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return type + std::to_string(e.cbutton.button);
    case SDL_JOYAXISMOTION:
        return type + std::to_string(e.jaxis.axis) + "=" + std::to_string(e.jaxis.value);
    default:
        return type;
    }
}

TEST(InputRecorderTest, EveryInputEventBecomesTheLineThatReadsBackAsTheSameEvent)
{
    const struct
    {
        SDL_Event event;
        const char* line;
    } cases[] = {
        {Key(SDLK_d, true), "7 key down d"},
        {Key(SDLK_d, false), "7 key up d"},
        {Key(SDLK_SPACE, true), "7 key down Space"},
        {Key(SDLK_LEFT, true), "7 key down Left"},
        {Key(SDLK_LCTRL, false), "7 key up Left Ctrl"},
        {Key(SDLK_BACKQUOTE, true), "7 key down `"},
        {Key(SDLK_HASH, true), "7 key down #"},
        {Key(SDLK_F11, true), "7 key down F11"},
        {Text("hi there #1"), "7 text hi there #1"},
        {Text(" lead"), "7 text  lead"}, // the one blank after "text" is the separator
        {Motion(-3, 720), "7 mouse move -3 720"},
        {MouseButton(SDL_BUTTON_LEFT, true, 546, 399), "7 mouse down left 546 399"},
        {MouseButton(SDL_BUTTON_MIDDLE, false, 0, 1), "7 mouse up middle 0 1"},
        {MouseButton(SDL_BUTTON_RIGHT, true, 5, 6), "7 mouse down right 5 6"},
        {Wheel(1), "7 wheel 1"},
        {Wheel(-1), "7 wheel -1"},
        {OfType(SDL_QUIT), "7 quit"},
        {PadButton(SDL_CONTROLLER_BUTTON_A, true), "7 pad button down a"},
        {PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false), "7 pad button up dpup"},
        {Axis(5, -32768), "7 pad axis 5 -32768"},
    };
    for (const auto& c : cases)
    {
        // LineFor takes the frame as an argument and returns the line without a line feed, so it
        // can be tried without a file or a running frame counter.
        const std::string line = InputRecorder::LineFor(7, c.event);
        EXPECT_EQ(line, c.line);
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(line + "\n", error)) << line << ": " << error;
        ASSERT_EQ(script.Entries().size(), 1u) << line;
        EXPECT_EQ(script.Entries()[0].frame, 7);
        EXPECT_EQ(Essence(script.Entries()[0].event), Essence(c.event)) << line;
    }
}

TEST(InputRecorderTest, WhatAScriptCannotCarryIsACommentAndWhatIsNotInputIsLeftOut)
{
    const struct
    {
        SDL_Event event;
        const char* says;
    } comments[] = {
        {Key(SDLK_KP_HASH, true), "no name"}, // "Keypad #" would read as "Keypad" and a comment
        {Key(SDL_Keycode(0x7FFFFF0), true), "no name"},
        {Text("two\nlines"), "line break"},
        {MouseButton(SDL_BUTTON_X1, true, 1, 2), "button 4"},
        {Wheel(0), "sideways"},
        {Axis(9, 100), "axis 9"},
    };
    for (const auto& c : comments)
    {
        const std::string line = InputRecorder::LineFor(12, c.event);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.rfind("# 12 ", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        InputScript script;
        std::string error;
        // The comment must itself be a valid script line without an entry; otherwise one event
        // that cannot be expressed would make the whole recording unreadable.
        ASSERT_TRUE(script.Parse(line + "\n", error)) << line << ": " << error;
        EXPECT_TRUE(script.Entries().empty()) << line;
    }
    // Axis travel is recorded from the joystick event, so the controller event for it yields
    // nothing. An empty result means that no line is to be written, not even a comment.
    for (const Uint32 type :
         {Uint32(SDL_WINDOWEVENT), Uint32(SDL_TEXTEDITING), Uint32(SDL_CONTROLLERAXISMOTION)})
    {
        EXPECT_EQ(InputRecorder::LineFor(3, OfType(type)), "") << type;
    }
}

/// The input manager polling SDL's queue with the recorder open, one frame at a time.
class RecordingFrames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::string error;
        // The input manager records into the shared recorder, so the fixture opens that one. Each
        // of the two header lines gets its own `#`; without it the second would be read as a
        // script line.
        ASSERT_TRUE(InputRecorder::Current().Open(path, "first line\nsecond line", error)) << error;
        // The frame counter is shared by the whole process. It starts at 0 here so that the
        // expected frame numbers hold, and TearDown puts it back for later tests.
        FrameRateController::Get()->frameCount = 0;
    }
    void TearDown() override
    {
        // Left open, the shared recorder would go on writing the input of later tests into this
        // file.
        InputRecorder::Current().Close();
        FrameRateController::Get()->frameCount = 0;
        SDL_Quit();
    }

    void Frame(std::vector<SDL_Event> events = {})
    {
        for (SDL_Event& e : events)
        {
            SDL_PushEvent(&e);
        }
        input.Update();
        // Raised only after the update, so events are recorded under the frame that polled them:
        // the second call to Frame writes lines for frame 1.
        ++FrameRateController::Get()->frameCount;
    }

    // Must stay declared before `path`, which is built from it; members are initialised in the
    // order of their declaration.
    TempFolder folder;
    const std::string path = folder / "run.txt";
    InputManager input;
};

TEST_F(RecordingFrames, EventsAreWrittenUnderTheFrameThatPolledThemAsTheyArrive)
{
    Frame();
    Frame({Key(SDLK_w, true), Key(SDLK_w, false)});
    Frame();
    Frame({Motion(4, 5), OfType(SDL_WINDOWEVENT)});
    // Written through at once, so a run that crashes keeps what came before.
    EXPECT_EQ(ReadFile(path), "# first line\n# second line\n1 key down w\n1 key up w\n3 mouse move 4 5\n");
}

TEST_F(RecordingFrames, OnceAScriptDrivesThePointerTheRealMouseIsNeitherSeenNorRecorded)
{
    SDL_Event scripted = Motion(100, 200);
    // This id is what marks a motion as scripted. The later motion without it is left out of the
    // file, while the key pressed in the same frame is still recorded.
    scripted.motion.which = InputScript::scriptedMouseId;
    Frame({scripted});
    Frame({Motion(1, 1), Key(SDLK_a, true)});
    InputRecorder::Current().Close();
    EXPECT_EQ(ReadFile(path), "# first line\n# second line\n0 mouse move 100 200\n1 key down a\n");
}

TEST(InputRecorderFileTest, AFileThatCannotBeWrittenIsRefusedWithItsName)
{
    TempFolder folder;
    InputRecorder recorder;
    std::string error;
    // Open does not create the missing folder; it fails and names the path.
    EXPECT_FALSE(recorder.Open(folder / "missing/run.txt", "", error));
    EXPECT_NE(error.find("missing/run.txt"), std::string::npos) << error;
    EXPECT_FALSE(recorder.IsOpen());
    EXPECT_FALSE(recorder.Open(folder.path, "", error)) << "a folder";
}

TEST(InputRecorderFileTest, AWriteThatFailsInTheMiddleOfTheRunIsReportedWhenTheRecordingCloses)
{
    TempFolder folder;
    const std::string path = folder / "run.txt";
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, "header", error)) << error;
    // Files limited to a few lines: a write past the limit fails (EFBIG) as on a full disk.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = 64;
    // By default this signal ends the process when a file grows past its limit. With it ignored,
    // the write returns an error that the recorder can notice.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    for (int frame = 0; frame < 20; ++frame)
    {
        recorder.Record(frame, Key(SDLK_d, frame % 2 == 0));
    }
    const bool closed = recorder.Close(error);
    // The limit holds for the whole process, so it is lifted before any check can print. It goes
    // before the signal handler is restored, so that no write meets the limit with the default
    // action in force.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(closed);
    EXPECT_NE(error.find("cannot write the recording '" + path + "'"), std::string::npos) << error;
    EXPECT_FALSE(recorder.IsOpen());

    // A recording written whole closes without complaint, and so does a recorder that never opened.
    ASSERT_TRUE(recorder.Open(path, "header", error)) << error;
    recorder.Record(3, Key(SDLK_d, true));
    EXPECT_TRUE(recorder.Close(error)) << error;
    // `error` still held the message of the failed recording, so a recording that succeeds must
    // also have cleared it.
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(InputRecorder().Close(error));

    // A full disk refuses the first line at once.
    EXPECT_FALSE(recorder.Open("/dev/full", "header", error));
    EXPECT_NE(error.find("cannot write the recording '/dev/full'"), std::string::npos) << error;
    EXPECT_FALSE(recorder.IsOpen());
}

} // namespace

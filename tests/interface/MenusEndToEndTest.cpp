#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <json/json.h>

#include "engine/JsonFile.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

using namespace TestSupport;

namespace
{

/// The real game with the repository's screens, on the tests' display, with silent audio, a private
/// per-user folder that lives for the whole test (so a setting saved by one run is read by the next), a
/// fixed time step, an input script and a world dump at exit. Pixels below are window pixels of the
/// 1280 x 720 window, worked out from the screens' layout (the view is 256 x 144 units, 5 pixels a unit) or,
/// for the UI's windows, from where the UI centres them.
class PlayedMenus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "this test needs a display: run it under xvfb-run";
    }

    /// Plays `frames` frames from `state` with `script` and returns the dumped world.
    Json::Value Play(const std::string& state, int frames, const std::string& script)
    {
        const std::string scriptPath = home.Write("input.txt", script);
        const std::string dump = home / "world.json";
        std::filesystem::remove(dump);
        const std::string from = state.empty() ? "" : "--state " + state + " ";
        const ProgramResult run = RunIn(
            TINDRA_SOURCE_DIR, WindowedTindra(home.path) + from + "--frames " + std::to_string(frames) +
                                   " --fixed-dt 0.0166667 --input " + scriptPath + " --dump-world " + dump);
        EXPECT_EQ(run.status, 0) << run.output;
        const Vantri::JsonFile world(dump);
        EXPECT_TRUE(world.root.isObject()) << run.output;
        return world.root;
    }

    /// A left click at window pixel `at` ("x y") from frame `frame` on: move, press, release.
    static std::string Click(int frame, const std::string& at)
    {
        return std::to_string(frame) + " mouse move " + at + "\n" + std::to_string(frame + 1) +
               " mouse down left " + at + "\n" + std::to_string(frame + 2) + " mouse up left " + at + "\n";
    }
    static std::string Key(int frame, const std::string& key)
    {
        return std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 1) + " key up " +
               key + "\n";
    }

    /// A controller button `button` (SDL's name) pressed at `frame` and let go a frame later.
    static std::string Pad(int frame, const std::string& button)
    {
        return std::to_string(frame) + " pad button down " + button + "\n" + std::to_string(frame + 1) +
               " pad button up " + button + "\n";
    }
    /// The controller's stick `axis` (0 across, 1 down) leant to `value` at `frame` and let go a frame later.
    static std::string Lean(int frame, int axis, int value)
    {
        return std::to_string(frame) + " pad axis " + std::to_string(axis) + " " + std::to_string(value) +
               "\n" + std::to_string(frame + 1) + " pad axis " + std::to_string(axis) + " 0\n";
    }
    /// `key` held from `frame` for `frames` frames.
    static std::string Hold(int frame, int frames, const std::string& key)
    {
        return std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + frames) +
               " key up " + key + "\n";
    }

    /// The first dumped object named `name`, or null.
    static Json::Value Find(const Json::Value& world, const std::string& name)
    {
        for (const Json::Value& object : world["GameObjects"])
        {
            if (object["name"].asString() == name)
            {
                return object;
            }
        }
        return Json::Value();
    }
    /// Starts the next run as a new player's first: no kept settings, game in progress or records.
    void ForgetKeptFiles() const { std::filesystem::remove_all(home / "Halcyra"); }
    static float X(const Json::Value& object) { return object["position"].get("x", 0.0).asFloat(); }
    static float Y(const Json::Value& object) { return object["position"].get("y", 0.0).asFloat(); }

    TempFolder home;
};

TEST_F(PlayedMenus, TheSplashMovesOnToTheMenuByItselfOrAtAKey)
{
    EXPECT_EQ(Play("", 120, "")["CurrentState"].asString(), "Halcyra") << "two seconds in";
    EXPECT_EQ(Play("", 200, "")["CurrentState"].asString(), "MainMenu") << "after about three";
    EXPECT_EQ(Play("", 30, Key(10, "Space"))["CurrentState"].asString(), "MainMenu");
    EXPECT_EQ(Play("", 30, Click(10, "100 100"))["CurrentState"].asString(), "MainMenu");
}

TEST_F(PlayedMenus, PlayOnTheMainMenuLeadsToTheLevelWithItsDisplay)
{
    // "PLAY" is centred at x -20, its label from y 18.6 to 28.4: around pixel (540, 243).
    const Json::Value beside = Play("MainMenu", 40, Click(10, "640 243"));
    EXPECT_EQ(beside["CurrentState"].asString(), "MainMenu") << "a click beside the label does nothing";
    const Json::Value world = Play("MainMenu", 40, Click(10, "540 243"));
    EXPECT_EQ(world["CurrentState"].asString(), "MainLevel");
    for (const char* name : {"Fox", "HUD Health", "CraneCounter", "StarCounter"})
    {
        EXPECT_FALSE(Find(world, name).isNull()) << name;
    }
    EXPECT_EQ(world["PlayerHealth"].asInt(), 5);
}

TEST_F(PlayedMenus, TheMusicSliderSetsTheVolumeAndTheFullScreenBoxIsRememberedAtTheNextStart)
{
    // The music slider is 60 x 6 units at (0, 14): pixels 490 to 790 at y 290, its handle travelling from
    // x -27 to 27. Grab the track near its left end, drag to x 18 (pixel 730): 45 / 54 of a maximum of 2.
    // The full-screen box is 8 units wide at (0, -22): pixel (640, 470). "BACK" is around pixel (540, 662).
    const std::string script = "10 mouse move 520 290\n11 mouse down left 520 290\n12 mouse move 600 292\n"
                               "13 mouse move 730 295\n14 mouse up left 730 295\n" +
                               Click(20, "640 470") + Click(90, "540 662");
    const Json::Value first = Play("Options", 110, script);
    EXPECT_EQ(first["CurrentState"].asString(), "MainMenu");
    EXPECT_NEAR(first["Volumes"]["music"].asFloat(), 2.0f * 45.0f / 54.0f, 1e-3f);
    EXPECT_NEAR(first["Volumes"]["sfx"].asFloat(), 1.0f, 1e-6f) << "the other sliders kept their groups";
    EXPECT_FALSE(first["Fullscreen"].asBool()) << "the box switched the window";
    const Vantri::JsonFile settings(home / "Halcyra/Tindra/VideoSettings.json");
    EXPECT_EQ(settings.root["fullscreen"], Json::Value(false)) << "stored when the menu was left";

    const Json::Value second = Play("Options", 5, "");
    EXPECT_FALSE(second["Fullscreen"].asBool()) << "the next start opens windowed";
    const Json::Value box = Find(second, "Checkbox");
    ASSERT_FALSE(box.isNull());
}

TEST_F(PlayedMenus, EscapeHoldsTheFoxAndMainMenuYesLeavesTheLevel)
{
    const std::string run = "0 key down d\n" + Key(30, "Escape");
    const Json::Value early = Play("MainLevel", 60, run);
    const Json::Value late = Play("MainLevel", 120, run);
    EXPECT_TRUE(late["Paused"].asBool());
    EXPECT_EQ(late["CurrentState"].asString(), "MainLevel");
    const float start = X(Find(Play("MainLevel", 1, ""), "Fox"));
    EXPECT_GT(X(Find(late, "Fox")), start + 10.0f) << "the fox ran before the pause";
    EXPECT_EQ(X(Find(late, "Fox")), X(Find(early, "Fox"))) << "and stood still after it, d held down";
    EXPECT_EQ(Y(Find(late, "Fox")), Y(Find(early, "Fox")));

    // The "Paused" menu is centred: "Main Menu" at pixel (640, 492); "Return to Menu?" then has "Yes" at
    // (325, 400).
    const Json::Value left = Play("MainLevel", 90, run + Click(40, "640 492") + Click(60, "325 400"));
    EXPECT_EQ(left["CurrentState"].asString(), "MainMenu");
    EXPECT_FALSE(left["Paused"].asBool());
}

TEST_F(PlayedMenus, ACheatMovesTheFoxToACheckpoint)
{
    // Backslash opens "Cheats"; its "Checkpoints" header is at pixel (640, 357) while closed, and opened it
    // lists "Checkpoint 3" at (529, 313); "Cheat Confirmation" has "Yes" at (255, 400).
    const std::string script =
        Key(5, "\\") + Click(20, "640 357") + Click(30, "529 313") + Click(40, "255 400");
    const Json::Value world = Play("MainLevel", 60, script);
    const Json::Value fox = Find(world, "Fox");
    ASSERT_FALSE(fox.isNull());
    EXPECT_FLOAT_EQ(X(fox), 2070.0f);
    EXPECT_LE(Y(fox), 335.0f);
    EXPECT_GT(Y(fox), 200.0f) << "falling from the checkpoint for a moment";
}

TEST_F(PlayedMenus, TheKeyboardAloneLeadsFromTheSplashToTheMusicSliderAndBack)
{
    // Enter leaves the splash; "PLAY" has the focus, Down moves it to "OPTIONS", Enter opens them with the
    // music slider (50 % of 2) focused; Left steps it down 5 % at a time, repeating while held (at once,
    // then after 0.4 s, then every 0.1 s); Escape goes back to the main menu.
    const std::string toOptions = Key(10, "Return") + Key(20, "Down") + Key(30, "Return");
    const struct
    {
        const char* what;
        std::string slide;
        float percent;
    } cases[] = {
        {"three taps", Key(40, "Left") + Key(45, "Left") + Key(50, "Left"), 0.35f},
        {"held for 40 frames", Hold(40, 40, "Left"), 0.30f},
        {"a, the other left", Key(40, "a"), 0.45f},
        {"right, then Tab away and left does nothing to it",
         Key(40, "Right") + Key(45, "Tab") + Key(50, "Left"), 0.55f},
    };
    for (const auto& c : cases)
    {
        ForgetKeptFiles(); // each case starts from the usual volumes
        const Json::Value world = Play("", 120, toOptions + c.slide + Key(100, "Escape"));
        EXPECT_EQ(world["CurrentState"].asString(), "MainMenu") << c.what;
        EXPECT_NEAR(world["Volumes"]["music"].asFloat(), 2.0f * c.percent, 1e-4f) << c.what;
        EXPECT_NEAR(world["Volumes"]["sfx"].asFloat(), 1.0f, 1e-6f) << c.what << ": only the focused slider";
    }
}

TEST_F(PlayedMenus, UpAndDownWrapAroundTheMainMenuAndEnterPressesTheFocusedButton)
{
    // The main menu's buttons from the top: PLAY, OPTIONS, HOW TO PLAY, CREDITS, QUIT.
    const struct
    {
        const char* what;
        std::string moves;
        const char* state;
    } cases[] = {
        {"nothing moved: PLAY", "", "MainLevel"},
        {"down twice", Key(10, "Down") + Key(15, "s"), "HowToPlay"},
        {"up from the top wraps to QUIT and asks", Key(10, "Up"), "MainMenu"},
        {"up twice from the top", Key(10, "Up") + Key(15, "w"), "Credits"},
        {"down five times comes back round",
         Key(10, "Down") + Key(13, "Down") + Key(16, "Down") + Key(19, "Down") + Key(22, "Down"),
         "MainLevel"},
        {"the d-pad", Pad(10, "dpdown"), "Options"},
        {"the stick, leaning past its dead zone", "10 pad axis 1 30000\n11 pad axis 1 0\n", "Options"},
        {"the stick, barely leaning", "10 pad axis 1 9000\n11 pad axis 1 0\n", "MainLevel"},
    };
    for (const auto& c : cases)
    {
        ForgetKeptFiles(); // a game started by an earlier case would put "CONTINUE" first
        EXPECT_EQ(Play("MainMenu", 50, c.moves + Key(30, "Return"))["CurrentState"].asString(), c.state)
            << c.what;
    }
    // The pad's A presses as Enter does, and the mouse moves the focus to what it is over.
    ForgetKeptFiles();
    EXPECT_EQ(Play("MainMenu", 50, Pad(10, "dpup") + Pad(30, "a"))["CurrentState"].asString(), "MainMenu")
        << "QUIT asks first";
    const std::string overCredits = "10 mouse move 540 438\n";
    EXPECT_EQ(Play("MainMenu", 50, overCredits + Key(30, "Return"))["CurrentState"].asString(), "Credits");
}

TEST_F(PlayedMenus, EscapeOrBGoesBackToTheMainMenu)
{
    for (const char* screen : {"Options", "HowToPlay", "Credits"})
    {
        EXPECT_EQ(Play(screen, 30, Key(10, "Escape"))["CurrentState"].asString(), "MainMenu") << screen;
        EXPECT_EQ(Play(screen, 30, Pad(10, "b"))["CurrentState"].asString(), "MainMenu") << screen;
    }
    EXPECT_EQ(Play("MainMenu", 30, Key(10, "Escape"))["CurrentState"].asString(), "MainMenu");
}

TEST_F(PlayedMenus, TheControllerAloneRunsThePauseMenuAndItsQuestions)
{
    // Run right with the stick, then Start pauses; Down moves from "Continue" to "Restart", A asks
    // "Restart Level?" with "Cancel" focused.
    const std::string run =
        "0 pad axis 0 32767\n30 pad axis 0 0\n" + Pad(40, "start") + Pad(50, "dpdown") + Pad(60, "a");
    const float start = X(Find(Play("MainLevel", 1, ""), "Fox"));
    const Json::Value asked = Play("MainLevel", 80, run);
    EXPECT_TRUE(asked["Paused"].asBool());
    const float ran = X(Find(asked, "Fox"));
    EXPECT_GT(ran, start + 10.0f) << "the stick ran the fox";

    const struct
    {
        const char* what;
        std::string answer;
        bool paused;
        bool restarted;
    } cases[] = {
        {"B cancels back to the menu", Pad(70, "b"), true, false},
        {"B cancels, B again continues", Pad(70, "b") + Pad(80, "b"), false, false},
        {"B cancels, then Continue (focused) with A", Pad(70, "b") + Pad(80, "a"), false, false},
        {"A on the focused Cancel", Pad(70, "a"), true, false},
        {"Start backs out of the question, Start again closes the menu", Pad(70, "start") + Pad(80, "start"),
         false, false},
        {"left to Yes, A restarts", Pad(70, "dpleft") + Pad(80, "a"), false, true},
        {"the stick left to Yes, A restarts", Lean(70, 0, -30000) + Pad(80, "a"), false, true},
        {"the stick barely leaning left stays on Cancel", Lean(70, 0, -9000) + Pad(80, "a"), true, false},
    };
    for (const auto& c : cases)
    {
        const Json::Value world = Play("MainLevel", 100, run + c.answer);
        EXPECT_EQ(world["Paused"].asBool(), c.paused) << c.what;
        EXPECT_EQ(world["CurrentState"].asString(), "MainLevel") << c.what;
        const float x = X(Find(world, "Fox"));
        if (c.restarted)
        {
            EXPECT_NEAR(x, start, 1.0f) << c.what;
        }
        else
        {
            EXPECT_GE(x, ran - 0.01f) << c.what << ": not restarted";
            EXPECT_NEAR(Y(Find(world, "Fox")), Y(Find(asked, "Fox")), 0.01f)
                << c.what << ": the A pressed in the menu did not make the fox jump";
        }
    }

    // The stick alone through the menu: down five times from "Continue" to "Main Menu", A asks, the stick
    // moves from "Cancel" to "Yes", A leaves the level.
    std::string leave = Pad(10, "start");
    for (int i = 0; i < 5; ++i)
    {
        leave += Lean(20 + 5 * i, 1, 32767);
    }
    leave += Pad(50, "a") + Lean(60, 0, -32767) + Pad(70, "a");
    EXPECT_EQ(Play("MainLevel", 90, leave)["CurrentState"].asString(), "MainMenu");
}

TEST_F(PlayedMenus, F11OnTheOptionsScreenShowsInTheBoxAndTheRealModeIsSaved)
{
    // Stored full screen; F11 makes the window windowed on the options screen, and leaving the screen stores
    // the mode the window is in, not the one the box showed when it opened.
    home.Write("Halcyra/Tindra/VideoSettings.json", R"({"fullscreen": true})");
    const Json::Value world = Play("Options", 40, Key(5, "F11") + Key(20, "Escape"));
    EXPECT_EQ(world["CurrentState"].asString(), "MainMenu");
    EXPECT_FALSE(world["Fullscreen"].asBool());
    const Vantri::JsonFile settings(home / "Halcyra/Tindra/VideoSettings.json");
    EXPECT_EQ(settings.root["fullscreen"], Json::Value(false));

    // F11 on the main menu, then Options and back: the screen opens on the window's mode and keeps it.
    home.Write("Halcyra/Tindra/VideoSettings.json", R"({"fullscreen": true})");
    const Json::Value after =
        Play("MainMenu", 60, Key(5, "F11") + Key(15, "Down") + Key(25, "Return") + Key(40, "Escape"));
    EXPECT_EQ(after["CurrentState"].asString(), "MainMenu");
    EXPECT_FALSE(after["Fullscreen"].asBool()) << "opening the options did not switch the window back";
    EXPECT_EQ(Vantri::JsonFile(home / "Halcyra/Tindra/VideoSettings.json").root["fullscreen"],
              Json::Value(false));
}

} // namespace

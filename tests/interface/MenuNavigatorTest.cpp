/*
 * Drives the menu navigator with scripted keys and mouse moves over three buttons and a slider,
 * and checks where the focus goes and what a press does. Frame() feeds one frame of input through
 * the objects and then the navigator, and Tap() builds a full key press from two such frames. The
 * tests read the outcome through Focused() and State(), or from the slider and the music volume.
 * The navigator, the session and the editor outlive a test, so the fixture opens the screen afresh
 * before and after each one.
 */
#include "interface/MenuNavigator.h"
#include "InterfaceFixtures.h"

#include <functional>

#include "interface/Button.h"
#include "interface/Slider.h"
#include "objects/GameSession.h"

namespace InterfaceTests
{
namespace
{

using Objects::Button;
using Objects::Slider;

/// A small menu made the way a state file makes one: "TOP", "MIDDLE" and a music slider under them, then
/// "BOTTOM", each button leading to the state of its name. Frames run as the engine runs them: input, the
/// objects, then the navigator.
class Navigation : public Widgets
{
protected:
    void SetUp() override
    {
        Widgets::SetUp();
        // Kept for TearDown, because the slider in these tests changes the real music volume.
        music = AudioManager::GetMusicVolume();
        for (const char* state : {"TOP", "MIDDLE", "BOTTOM"})
        {
            states.Write(std::string(state) + ".json", R"({"GameObjects": []})");
        }
        // The widgets are made out of screen order, with the slider last, so a focus that starts
        // on "TOP" shows that position decides and not the order of creation.
        Spawn("BOTTOM", -40.0f);
        Spawn("MIDDLE", 20.0f);
        Spawn("TOP", 40.0f);
        slider = static_cast<Slider*>(GameObjectManager::Get()->AddByName("Slider"));
        GetTransform(slider)->SetPosition(0.0f, 0.0f);
        GetTransform(slider)->SetScale(60.0f, 6.0f);
        slider->GetString("setting") = "music";
        MenuNavigator::Current().ScreenOpened();
        // A frame with no keys must pass after the screen opens. Otherwise a test's first key
        // would count as held over from the last screen and do nothing until it was let go.
        Frame("");
    }
    void TearDown() override
    {
        // The player may point at one of this test's widgets, so it is cleared before they go.
        GameSession::Current().player = nullptr;
        Editor::Get()->exitRequested = false;
        AudioManager::SetMusicVolume(music);
        MenuNavigator::Current().ScreenOpened();
        Widgets::TearDown();
    }

    static void Spawn(const std::string& text, float y)
    {
        auto* button = static_cast<Button*>(GameObjectManager::Get()->AddByName("Button"));
        GetTransform(button)->SetPosition(0.0f, y);
        GetTransform(button)->SetScale(7.0f, 7.0f);
        button->GetString("text") = text;
        button->GetString("allignment") = "center";
        // The label is also the target state, so State() tells which button was pressed.
        button->GetString("changeGamestate") = text;
    }
    /// One frame with the script lines `lines` (frame numbers left out), as the engine runs it.
    void Frame(const std::string& lines)
    {
        std::string script;
        std::size_t from = 0;
        while (from < lines.size())
        {
            const std::size_t end = lines.find('\n', from);
            // On the last line `end` is npos, and substr cuts the huge count down to what is left.
            // "key down s" becomes "0 key down s"; empty `lines` give an empty script, a frame in
            // which nothing changes.
            script += "0 " + lines.substr(from, end - from) + "\n";
            from = end == std::string::npos ? lines.size() : end + 1;
        }
        Input(script);
        GameObjectManager::Get()->Update();
        MenuNavigator::Current().Update();
        FrameRateController::Get()->EndFrame();
    }
    /// A key pressed for one frame and let go the next.
    void Tap(const std::string& key)
    {
        Frame("key down " + key);
        // Without the release, the next Tap of the same key would not be a new press.
        Frame("key up " + key);
    }
    /// The text of the focused button, "slider", or "" for none.
    static std::string Focused()
    {
        Objects::GameObject* focused = MenuNavigator::Current().Focused();
        // The cast of a null focus is null as well, so having no focus falls through to the ""
        // below.
        if (dynamic_cast<Slider*>(focused))
        {
            return "slider";
        }
        return focused ? focused->GetString("text") : "";
    }
    static std::string State() { return GameStateManager::Get()->Current(); }

    Slider* slider = nullptr;
    float music = 1.0f;
};

// From the top the ring is "TOP", "MIDDLE", slider, "BOTTOM". S and Tab move down it as Down does,
// W moves up as Up does, and both ends wrap.
TEST_F(Navigation, TheFocusStartsOnTheTopWidgetAndFollowsTheKeysAndTheMouse)
{
    EXPECT_EQ(Focused(), "TOP");
    const struct
    {
        const char* key;
        const char* focused;
    } steps[] = {{"Down", "MIDDLE"}, {"Down", "slider"}, {"s", "BOTTOM"},   {"Down", "TOP"},
                 {"Up", "BOTTOM"},   {"w", "slider"},    {"Tab", "BOTTOM"}, {"Tab", "TOP"}};
    for (const auto& step : steps)
    {
        Tap(step.key);
        EXPECT_EQ(Focused(), step.focused) << "after " << step.key;
    }
    PointAt(0.0f, 22.0f);
    Frame("");
    EXPECT_EQ(Focused(), "MIDDLE") << "hovering focuses";
    // The mouse still lies over "MIDDLE" here; hovering moves the focus when the mouse moves, not
    // on every frame.
    Frame("");
    Tap("Down");
    EXPECT_EQ(Focused(), "slider") << "a still mouse leaves the keys' choice alone";
    const float before = slider->GetFloat("current percent");
    Tap("Left");
    Tap("Left");
    Tap("Right");
    // Two steps down and one up leave one step of 0.05 down. This needs a starting value on the 5
    // % grid and at least 0.1, such as 0.5, which ends at 0.45.
    EXPECT_NEAR(slider->GetFloat("current percent"), before - 0.05f, 1e-6f);
    Frame("");
    EXPECT_NEAR(AudioManager::GetMusicVolume(), 10.0f * (before - 0.05f), 1e-4f) << "and its group follows";
    Tap("Return");
    EXPECT_EQ(State(), "Empty") << "Enter on a slider presses nothing";
    Tap("Down");
    Tap("Return");
    EXPECT_EQ(State(), "BOTTOM");
}

TEST_F(Navigation, NothingActsWhereTheMenuDoesNotHaveTheKeys)
{
    const struct
    {
        const char* what;
        std::function<void()> setUp;
    } cases[] = {
        {"a level with a player: W, S, Space and the arrows are the fox's",
         [] { GameSession::Current().player = GameObjectManager::Get()->Objects().front(); }},
        {"a dialog over the menu", [] { Editor::Get()->exitRequested = true; }},
        {"the editor", [] { Editor::Get()->isOpen = true; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Any object will do as the player, so the first case uses a widget of the menu itself.
        c.setUp();
        const float percent = slider->GetFloat("current percent");
        // The list has keys that would move the focus, step the slider and press a button if the
        // menu took them.
        for (const char* key : {"Down", "s", "Down", "Left", "Return", "Space"})
        {
            Tap(key);
        }
        EXPECT_EQ(MenuNavigator::Current().Focused(), nullptr);
        EXPECT_EQ(State(), "Empty");
        EXPECT_EQ(slider->GetFloat("current percent"), percent);
        // Undoes all three conditions, whichever case set one, so that the next case starts with
        // the menu in charge.
        GameSession::Current().player = nullptr;
        Editor::Get()->exitRequested = false;
        Editor::Get()->isOpen = false;
        Frame("");
        // Had the three moves down been counted or saved up, the focus would now be on "BOTTOM".
        EXPECT_EQ(Focused(), "TOP") << "the focus is where it was once the menu has the keys again";
    }
}

TEST_F(Navigation, AKeyHeldAsTheScreenOpensWaitsToBeLetGo)
{
    MenuNavigator::Current().ScreenOpened(); // opened by a press of Return still held
    Frame("key down Return");
    // Return stays down through these frames, since no script line lets it go.
    Frame("");
    Frame("");
    EXPECT_EQ(State(), "Empty") << "held over from the last screen";
    Frame("key up Return");
    Tap("Return");
    EXPECT_EQ(State(), "TOP") << "a new press acts";
}

} // namespace
} // namespace InterfaceTests

// The menu buttons that do more than switch screens: continuing a kept game, asking before a new game
// replaces it, and stepping the assist's game speed.
#include "InterfaceFixtures.h"
#include "engine/FrameRateController.h"
#include "interface/Button.h"
#include "objects/GameSession.h"
#include "objects/Progress.h"
#include "objects/Records.h"

namespace InterfaceTests
{
namespace
{

using Objects::Button;

// Progress, VideoSettings, GameSession and FrameRateController are shared by the whole process, so
// the fixture resets what these tests change in them; a level or speed left over would change what
// the next test's buttons do.
class MenuButtons : public Widgets
{
protected:
    void SetUp() override
    {
        Widgets::SetUp();
        Progress::Current().Clear();
        VideoSettings::SetGameSpeed(100);
        // Gives the "MainLevel" target a state with no objects, so a click can lead there without
        // the real level.
        states.Write("MainLevel.json", R"({"GameObjects": []})");
    }
    void TearDown() override
    {
        Progress::Current().Clear();
        // A level left here is an open question, and widgets take no clicks while one is open.
        GameSession::Current().newGameLevel.clear();
        FrameRateController::Get()->SetTimeScale(1.0f);
        Widgets::TearDown();
    }

    /// A centred menu button at (x, y), seven units high, as the menus have them.
    static Button* MenuButton(const std::string& label, const std::string& target, float x, float y)
    {
        auto* button = static_cast<Button*>(GameObjectManager::Get()->AddByName("Button"));
        GetTransform(button)->SetPosition(x, y);
        GetTransform(button)->SetScale(7.0f, 7.0f);
        button->GetString("text") = label;
        button->GetString("allignment") = "center";
        button->GetString("changeGamestate") = target;
        return button;
    }
    static float Y(const GameObject* object) { return GetTransform(object)->GetPosition().y; }
};

// The column at x -20 has rows 13 units apart. Without a game, "CONTINUE" goes and the two below
// it move up one row: "PLAY" from 7 to 20, "QUIT" from -6 to 7.
TEST_F(MenuButtons, ContinueLeavesTheMenuWithoutAGameInProgressAndTheColumnClosesUp)
{
    for (const bool inProgress : {false, true})
    {
        SCOPED_TRACE(inProgress ? "a game in progress" : "no game in progress");
        Progress::Current().level = inProgress ? "MainLevel" : "";
        MenuButton("CONTINUE", "CONTINUE", -20.0f, 20.0f);
        Button* play = MenuButton("PLAY", "MainLevel", -20.0f, 7.0f);
        Button* quit = MenuButton("QUIT", "QUIT", -20.0f, -6.0f);
        Button* aside = MenuButton("BACK", "MainMenu", 60.0f, 7.0f); // another column stays put
        GameObjectManager::Get()->Update();
        // The checks follow two updates, so a column that moved up again on the second would fail
        // them.
        GameObjectManager::Get()->Update();
        EXPECT_EQ(GameObjectManager::Get()->Objects().size(), inProgress ? 4u : 3u);
        EXPECT_EQ(Y(play), inProgress ? 7.0f : 20.0f);
        EXPECT_EQ(Y(quit), inProgress ? -6.0f : 7.0f);
        EXPECT_EQ(Y(aside), 7.0f);
        // Empties the manager so that the next pass counts its own four objects and no earlier
        // ones.
        GameObjectManager::Get()->Clear();
    }
}

TEST_F(MenuButtons, ContinueResumesTheKeptLevelAndPlayAsksFirstWhenItWouldDropAGame)
{
    const struct
    {
        const char* label;
        const char* target;
        // Whether the button's "newGame" is set to "ask". Without it a click enters the level even
        // with a game in progress, as the last case shows.
        bool ask;
        bool inProgress;
        const char* stateAfter;
        // The level the open question is about, or "" when no question is expected; the last check
        // derives from it whether widgets take clicks.
        const char* asked;
        bool resume;
    } cases[] = {
        {"CONTINUE", "CONTINUE", false, true, "MainLevel", "", true},
        {"PLAY", "MainLevel", true, true, "Empty", "MainLevel", false},
        {"PLAY", "MainLevel", true, false, "MainLevel", "", false},
        {"PLAY", "MainLevel", false, true, "MainLevel", "", false}, // "TRY AGAIN" on the lose screen
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.label) + (c.inProgress ? " with a game in progress" : ""));
        // Earlier cases end in "MainLevel"; the asking case must be seen to stay in "Empty".
        GameStateManager::Get()->ChangeState("Empty");
        Progress::Current().level = c.inProgress ? "MainLevel" : "";
        Progress::Current().resumePending = false;
        // The asking case leaves its level here, which would block the click of the case after it.
        GameSession::Current().newGameLevel.clear();
        Button* button = MenuButton(c.label, c.target, 0.0f, 0.0f);
        if (c.ask)
        {
            button->GetString("newGame") = "ask";
        }
        button->Update();
        ClickAt(0.0f, 3.0f);
        EXPECT_EQ(GameStateManager::Get()->Current(), c.stateAfter);
        EXPECT_EQ(GameSession::Current().newGameLevel, c.asked);
        EXPECT_EQ(Progress::Current().resumePending, c.resume);
        EXPECT_EQ(GameSession::Current().WidgetsTakeClicks(), std::string(c.asked).empty())
            << "while the question is open, the menu under it takes no clicks";
    }
}

// Starting from the 100 that SetUp sets, the clicks give 80, 60, 100 and 80 again, so the fourth
// step proves that the cycle wraps. "SPEED" is no state to go to: the current state stays "Empty".
TEST_F(MenuButtons, TheGameSpeedButtonStepsThroughTheAssistSpeedsAndShowsTheOneInEffect)
{
    Button* speed = MenuButton("100 PERCENT", "SPEED", 0.0f, 0.0f);
    const struct
    {
        int percent;
        const char* label;
    } steps[] = {{80, "80 PERCENT"}, {60, "60 PERCENT"}, {100, "100 PERCENT"}, {80, "80 PERCENT"}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.percent);
        speed->Update();
        ClickAt(0.0f, 3.0f);
        speed->Update();
        EXPECT_EQ(VideoSettings::GameSpeed(), step.percent);
        // Dividing by a float matters: 80 / 100 in integers would be 0, not 0.8.
        EXPECT_FLOAT_EQ(FrameRateController::Get()->TimeScale(), step.percent / 100.0f);
        EXPECT_EQ(speed->GetString("text"), step.label);
        EXPECT_EQ(GameStateManager::Get()->Current(), "Empty");
    }
}

TEST_F(MenuButtons, OnlyAGameInProgressReachingTheLastScreenCountsForTheRecords)
{
    TestSupport::TempFolder kept;
    // Loading from a new temporary folder starts the records with nothing finished.
    Records::Current().Load(kept.path + "/");
    // The order matters because the records carry over between passes: the pass without a game
    // must leave the count at 0 before the other raises it to 1.
    for (const bool inProgress : {false, true})
    {
        SCOPED_TRACE(inProgress ? "a game in progress" : "no game in progress");
        Progress::Current().level = inProgress ? "MainLevel" : "";
        Progress::Current().secondsPlayed = 90.0;
        GameObjectManager::Get()->AddByName("RunSummary");
        GameObjectManager::Get()->Update();
        EXPECT_EQ(Records::Current().finished, inProgress ? 1 : 0);
        EXPECT_FALSE(Progress::Current().Exists()) << "the end of a game clears it";
        GameObjectManager::Get()->Clear();
    }
    EXPECT_DOUBLE_EQ(Records::Current().best.seconds, 90.0);
}

} // namespace
} // namespace InterfaceTests

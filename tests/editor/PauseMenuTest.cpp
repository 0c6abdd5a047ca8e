/*
 * Feeds simulated key, mouse and gamepad input to the pause menu, the cheats and their
 * confirmation dialogs, then checks the editor's flags, the windows on screen, the game state and
 * the keyboard focus. The first test sends key events straight to the event manager; the others
 * build on a running game, giving input and then letting frames pass before they look at windows
 * or focus. A request travels from input to a flag on the shared editor, and from there to a
 * dialog whose answer clears the flag or switches the state. Tests that loop over a table reuse
 * one game for all rows, so each row has to leave the menus closed or set them up again.
 */
#include <functional>

#include "MenuFixtures.h"
#include "editor/Cheats.h"
#include "editor/PauseMenu.h"
#include "engine/Events.h"

namespace EditorTests
{
namespace
{

/// Delivers one key press as the input manager would at the end of a frame.
void PressKey(SDL_Keycode key)
{
    auto* event = new KeyEvent();
    // The tests read the editor's flags straight after this call, with no frame in between, so the
    // event has to be handled before Send returns.
    event->mode = Immediate;
    event->Add(key, Pressed);
    EventManager::Get().Send(event);
}

TEST(PauseKeys, EscapeAndBackslashActOnlyInTheMainLevel)
{
    TestSupport::TempFolder nowhere; // no state files: each switch leaves an empty world under the name
    Objects::GameStateManager::Get()->SetFolder(nowhere.path);
    Editor* editor = Editor::Get();
    // "mainlevel" and "MainLevel2" are near misses: the name has to match exactly, capitals
    // included, before the keys act.
    const struct
    {
        const char* state;
        bool acts;
    } cases[] = {{"MainMenu", false},   {"Options", false}, {"mainlevel", false},
                 {"MainLevel2", false}, {"Halcyra", false}, {"MainLevel", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        Objects::GameStateManager::Get()->ChangeState(c.state);
        // The editor is shared by all rows, so both flags start down; otherwise a toggle left over
        // from one row would turn the next row's result round.
        editor->pauseMenuOpen = false;
        editor->cheatsOpen = false;
        PressKey(SDLK_ESCAPE);
        EXPECT_EQ(editor->pauseMenuOpen, c.acts);
        PressKey(SDLK_BACKSLASH);
        EXPECT_EQ(editor->cheatsOpen, c.acts);
        // Where the keys act, this second pair undoes the first; in the other states the flags
        // were never raised and stay down.
        PressKey(SDLK_ESCAPE);
        PressKey(SDLK_BACKSLASH);
        EXPECT_FALSE(editor->pauseMenuOpen) << "a second press closes it again";
        EXPECT_FALSE(editor->cheatsOpen);
    }
    // The managers outlive this test. The level is left while the empty folder is still set, so
    // nothing is loaded, and the usual folder is put back before the temporary one goes out of
    // scope.
    Objects::GameStateManager::Get()->ChangeState("Somewhere else");
    Objects::GameStateManager::Get()->SetFolder("./Assets/GameStates/");
    Editor::Destroy();
}

class PauseMenu : public RunningGame
{
protected:
    /// The volumes of the full track and the pause track, each with its group's volume applied.
    static std::pair<float, float> TrackVolumes()
    {
        return {AudioManager::GetChannelGain(AudioManager::GetMusicChannel(0)),
                AudioManager::GetChannelGain(AudioManager::GetMusicChannel(1))};
    }
};

TEST_F(PauseMenu, EscapeStopsTheWorldAndOpensTheMenu)
{
    // Only the press is sent, so d stays down through the pause and the fox has a reason to move
    // throughout.
    Play({"key down d"});
    Frames(20);
    const float running = PlayerPosition().x;
    EXPECT_GT(running, 5.0f) << "the fox runs right";
    Press("Escape");
    EXPECT_TRUE(editor->pauseMenuOpen);
    // The reference position is taken two frames after the pause, so a last step made while it
    // takes hold is not counted as movement.
    Frames(2);
    const glm::vec3 paused = PlayerPosition();
    Frames(30);
    // Exact equality is meant here: a stopped world may not move the fox by even a rounding error.
    EXPECT_EQ(PlayerPosition(), paused) << "the fox stands still while paused, d still held";
    EXPECT_TRUE(Shown("Paused"));
    EXPECT_TRUE(FrameRateController::Get()->paused);

    Press("Escape");
    Frames(3);
    EXPECT_FALSE(editor->pauseMenuOpen);
    EXPECT_FALSE(Shown("Paused"));
    EXPECT_GT(PlayerPosition().x, paused.x) << "and runs on once the menu is closed";
    Play({"key up d"});
}

TEST_F(PauseMenu, EscapeCrossFadesTheMusicAndContinueLeavesItFaded)
{
    // Without a device or a playing track there are no gains worth comparing, so the test is
    // skipped rather than failed.
    if (AudioManager::IsSilent() || !AudioManager::IsMusicPlaying(0))
    {
        GTEST_SKIP() << "no audio device to play the music on";
    }
    // The gains read below include the group's volume, so each expected value is scaled by it.
    // With a group volume of 0.5 the paused mix would be 0.15 for the full track and 0.4 for the
    // pause track.
    const float group = AudioManager::GetMusicVolume();
    Press("Escape");
    EXPECT_FLOAT_EQ(TrackVolumes().first, 0.3f * group);
    EXPECT_FLOAT_EQ(TrackVolumes().second, 0.8f * group);
    Press("Escape");
    EXPECT_FLOAT_EQ(TrackVolumes().first, 0.8f * group);
    EXPECT_FLOAT_EQ(TrackVolumes().second, 0.0f);

    // The second pause is closed by the button instead of the key. Escape swapped the gains back
    // to 0.8 and 0, while the button closes the menu and leaves them at 0.3 and 0.8.
    Press("Escape");
    Frames(2);
    ASSERT_TRUE(Click("Paused", "Continue"));
    EXPECT_FALSE(editor->pauseMenuOpen);
    EXPECT_FLOAT_EQ(TrackVolumes().first, 0.3f * group) << "Continue leaves the pause mix";
    EXPECT_FLOAT_EQ(TrackVolumes().second, 0.8f * group);
}

TEST_F(PauseMenu, CancelReturnsToTheMenuAndYesSwitchesAndUnpauses)
{
    Press("Escape");
    Frames(2);
    ASSERT_TRUE(Click("Paused", "Restart"));
    EXPECT_TRUE(editor->restartRequested);
    EXPECT_TRUE(Shown("Restart Level?"));
    EXPECT_FALSE(Shown("Paused"));
    ASSERT_TRUE(Click("Restart Level?", "Cancel"));
    EXPECT_FALSE(editor->restartRequested);
    EXPECT_TRUE(editor->pauseMenuOpen);
    EXPECT_TRUE(Shown("Paused")) << "the menu is back";
    EXPECT_TRUE(FrameRateController::Get()->paused);
    EXPECT_EQ(State(), "MainLevel");

    // Each row gives the entry clicked, the title of the question it raises and the state that Yes
    // leads to.
    const struct
    {
        const char* button;
        const char* dialog;
        const char* state;
    } choices[] = {{"Options", "Exit to Options?", "Options"},
                   {"How To Play", "Go To Controls?", "HowToPlay"},
                   {"Credits", "Play Credits?", "Credits"},
                   {"Main Menu", "Return to Menu?", "MainMenu"}};
    for (const auto& choice : choices)
    {
        SCOPED_TRACE(choice.button);
        // The row before ended in another state, so the level is loaded again and the menu is
        // raised through its flag.
        Objects::GameStateManager::Get()->ChangeState("MainLevel");
        editor->pauseMenuOpen = true;
        Frames(2);
        ASSERT_TRUE(Click("Paused", choice.button));
        ASSERT_TRUE(Click(choice.dialog, "Yes"));
        EXPECT_EQ(State(), choice.state);
        EXPECT_FALSE(editor->pauseMenuOpen);
        // The menu's flag is down right after the click, but the frame controller's pause and the
        // dialog are checked one frame later.
        Frames(1);
        EXPECT_FALSE(FrameRateController::Get()->paused);
        EXPECT_FALSE(Shown(choice.dialog));
    }
}

TEST_F(PauseMenu, RestartReloadsTheLevel)
{
    // The fox is first moved off its start; otherwise finding it at x = 0 afterwards would not
    // show that the level was reloaded.
    Play({"key down d"});
    Frames(20);
    Play({"key up d"});
    Press("Escape");
    Frames(2);
    ASSERT_TRUE(Click("Paused", "Restart"));
    ASSERT_TRUE(Click("Restart Level?", "Yes"));
    EXPECT_FALSE(editor->pauseMenuOpen);
    EXPECT_EQ(State(), "MainLevel");
    EXPECT_FLOAT_EQ(PlayerPosition().x, 0.0f) << "the fox is back at its start";
}

TEST_F(PauseMenu, ClosingTheWindowAsksFirstAndCancelBringsTheMenuBack)
{
    Press("Escape");
    Frames(2);
    Play({"quit"});
    Frames(1);
    EXPECT_TRUE(Shown("Exit?"));
    EXPECT_FALSE(Shown("Paused")) << "one window at a time";
    ASSERT_TRUE(Click("Exit?", "Cancel"));
    EXPECT_TRUE(Shown("Paused"));
    ASSERT_TRUE(Click("Paused", "Quit Game"));
    EXPECT_TRUE(Shown("Exit?"));
    ASSERT_TRUE(Click("Exit?", "Yes"));
    // Yes only clears the session's running flag, so the test itself can go on and read it.
    EXPECT_FALSE(Vantri::GameSession::Current().running);
}

TEST_F(PauseMenu, TheMenuHidesTheEditorAndTheCheatsUntilItCloses)
{
    // All three flags are raised at once to check which window wins: the pause menu first, then
    // the cheats, then the editor.
    editor->isOpen = true;
    editor->cheatsOpen = true;
    editor->pauseMenuOpen = true;
    Frames(2);
    EXPECT_TRUE(Shown("Paused"));
    EXPECT_FALSE(Shown("Cheats"));
    editor->pauseMenuOpen = false;
    Frames(2);
    EXPECT_FALSE(Shown("Paused"));
    EXPECT_TRUE(Shown("Cheats")) << "the cheats come before the editor";
    editor->cheatsOpen = false;
    Frames(2);
    EXPECT_FALSE(Shown("Cheats"));
    // In ImGui an open modal popup blocks input to the windows behind it, so the popup stack has
    // to be empty as well as the window gone.
    EXPECT_EQ(ImGui::GetTopMostPopupModal(), nullptr) << "no menu left open unseen to block the editor";
}

TEST_F(PauseMenu, EscapeDuringAQuestionCancelsItAndLeavesNoQuestionBehind)
{
    const struct
    {
        const char* button;
        const char* dialog;
    } choices[] = {{"Restart", "Restart Level?"},
                   {"Options", "Exit to Options?"},
                   {"How To Play", "Go To Controls?"},
                   {"Credits", "Play Credits?"},
                   {"Main Menu", "Return to Menu?"}};
    // The Escapes of one row run: open the menu, cancel the question, close the menu, open it
    // again, close it again. The row ends as it began, with the game running.
    for (const auto& choice : choices)
    {
        SCOPED_TRACE(choice.button);
        Press("Escape");
        Frames(2);
        ASSERT_TRUE(Click("Paused", choice.button));
        ASSERT_TRUE(Shown(choice.dialog));
        Press("Escape");
        Frames(1);
        EXPECT_TRUE(editor->pauseMenuOpen) << "back to the menu, still paused";
        EXPECT_TRUE(Shown("Paused"));
        EXPECT_FALSE(Shown(choice.dialog));
        Press("Escape");
        Frames(1);
        EXPECT_FALSE(editor->pauseMenuOpen) << "then Escape continues";
        Press("Escape");
        Frames(1);
        EXPECT_TRUE(Shown("Paused")) << "the next pause opens the menu, not the old question";
        EXPECT_FALSE(Shown(choice.dialog));
        Press("Escape");
        Frames(1);
        // An assertion, because the next row's first Escape must find the menu closed in order to
        // open it.
        ASSERT_FALSE(editor->pauseMenuOpen);
        EXPECT_EQ(State(), "MainLevel");
    }
}

TEST_F(PauseMenu, EveryQuestionOpensOnItsSafeAnswerAndAStrayEnterTakesIt)
{
    /// The UI's id of the button `label` in window `window`, or 0 when the window is not there.
    const auto idOf = [](const char* window, const char* label)
    {
        ImGuiWindow* found = ImGui::FindWindowByName(window);
        return found ? found->GetID(label) : 0u;
    };
    // `ask` brings the question up, each time by a different route, and `keptOn` tells whether the
    // game is as it was before, with the request dropped.
    const struct
    {
        const char* what;
        std::function<void()> ask;
        const char* dialog;
        std::function<bool()> keptOn;
    } cases[] = {
        {"closing the window", [this] { Play({"quit"}); }, "Exit?",
         [this] { return !editor->exitRequested && GameSession::Current().running; }},
        {"restart from the pause menu",
         [this]
         {
             Press("Escape");
             Frames(2);
             ASSERT_TRUE(Click("Paused", "Restart"));
         },
         "Restart Level?",
         [this] { return !editor->restartRequested && Shown("Paused") && State() == "MainLevel"; }},
        {"a cheat",
         [this]
         {
             Press("\\");
             Frames(2);
             ASSERT_TRUE(Click("Cheats", "Lose Screen"));
         },
         "Cheat Confirmation",
         [this] { return !editor->cheatPending && Shown("Cheats") && State() == "MainLevel"; }},
        {"resetting the level from the editor",
         [this]
         {
             editor->isOpen = true;
             editor->resetStateRequested = true;
         },
         "Reset GameState?", [this] { return !editor->resetStateRequested && !editor->pauseMenuOpen; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.ask();
        Frames(3);
        ASSERT_TRUE(Shown(c.dialog));
        // The focus id is 0 when nothing has the focus, and so is idOf for a window that is not
        // there; the assertion above keeps those two zeros from passing as a match.
        EXPECT_EQ(GImGui->NavId, idOf(c.dialog, "Cancel")) << "Cancel has the focus";
        Press("Return");
        Frames(2);
        EXPECT_TRUE(c.keptOn());
        EXPECT_FALSE(Shown(c.dialog));
        // Cancelling goes back to whatever asked, so the pause menu, the cheats or the editor may
        // still be open here. All are closed so that the next row's key presses start from plain
        // play.
        editor->pauseMenuOpen = false;
        editor->cheatsOpen = false;
        editor->isOpen = false;
        Frames(2);
    }
}

TEST_F(PauseMenu, EscapeCancelsTheEditorsQuestionInsteadOfPausing)
{
    editor->isOpen = true;
    editor->resetStateRequested = true;
    Frames(3);
    ASSERT_TRUE(Shown("Reset GameState?"));
    Press("Escape");
    Frames(1);
    EXPECT_FALSE(editor->resetStateRequested);
    EXPECT_FALSE(Shown("Reset GameState?"));
    EXPECT_FALSE(editor->pauseMenuOpen) << "the Escape was the question's";
    Press("Escape");
    EXPECT_TRUE(editor->pauseMenuOpen) << "the next one pauses as always";
}

TEST_F(PauseMenu, TheKeyboardMovesThroughTheMenuAndBackOutOfTheCheats)
{
    Press("Escape");
    Frames(2);
    const ImGuiWindow* menu = ImGui::FindWindowByName("Paused");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GImGui->NavId, const_cast<ImGuiWindow*>(menu)->GetID("Continue")) << "the first entry";
    // Both keys must work to reach "Options": Down goes from "Continue" to "Restart", and S goes
    // one further. If either were ignored, the focus would stop at "Restart".
    Press("Down");
    Press("s");
    Frames(1);
    EXPECT_EQ(GImGui->NavId, const_cast<ImGuiWindow*>(menu)->GetID("Options")) << "arrow and S both move";
    Press("Space");
    Frames(2);
    EXPECT_TRUE(Shown("Exit to Options?"));
    EXPECT_TRUE(editor->optionsRequested);
    // The same button is pressed twice with different effects: first it answers the question,
    // then, with the menu back, it closes the menu.
    Play({"pad button down b", "pad button up b"});
    Frames(1);
    EXPECT_TRUE(Shown("Paused")) << "B cancels the question";
    Play({"pad button down b", "pad button up b"});
    Frames(1);
    EXPECT_FALSE(editor->pauseMenuOpen) << "and B on the menu continues";

    Press("\\");
    Frames(2);
    EXPECT_TRUE(Shown("Cheats"));
    Press("Escape");
    Frames(1);
    EXPECT_FALSE(editor->cheatsOpen) << "Escape closes the cheats";
    EXPECT_FALSE(editor->pauseMenuOpen) << "without pausing behind them";
}

// The display reports a change of window focus on no fixed frame, and a lost focus makes the UI drop the
// keys it holds: a run a script drives must not depend on when that happens. Real play still does.
TEST_F(PauseMenu, AFocusChangeLetsTheUiKeepItsKeysOnlyWhileAScriptDrivesTheRun)
{
    const auto keyEvent = [](Uint32 type)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = SDL_SCANCODE_DOWN;
        event.key.keysym.sym = SDLK_DOWN;
        return event;
    };
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    const struct
    {
        const char* what;
        bool scripted;
        bool stillHeld;
    } cases[] = {{"a scripted run", true, true}, {"real play", false, false}};
    for (const auto& c : cases)
    {
        // A fresh script clears what the previous row played, so the second row really counts as
        // real play.
        InputScript::Current() = InputScript();
        if (c.scripted)
        {
            // The key goes down and up again, so the script has driven the run without leaving a
            // key of its own held.
            Play({"key down a", "key up a"});
        }
        // Sent to the editor directly rather than through the script, so that both rows hold the
        // key in the same way.
        editor->ProcessEvent(keyEvent(SDL_KEYDOWN));
        ASSERT_TRUE(ImGui::GetIO().KeysDown[SDL_SCANCODE_DOWN]) << c.what;
        editor->ProcessEvent(focusLost);
        Frames(1); // the UI lets go of its keys as its next frame starts
        EXPECT_EQ(ImGui::GetIO().KeysDown[SDL_SCANCODE_DOWN], c.stillHeld) << c.what;
        // In the scripted row the key is still held; releasing it lets the next row's check prove
        // that its own press arrived.
        editor->ProcessEvent(keyEvent(SDL_KEYUP));
        Frames(1);
    }
}

TEST_F(PauseMenu, AfterAQuestionIsCancelledTheFocusIsBackOnContinue)
{
    // "Continue" rather than the entry that asked: the menu comes back as it first opened, on its safe
    // answer, so a second Enter goes on playing instead of asking again.
    const auto idOf = [](const char* window, const char* label)
    {
        ImGuiWindow* found = ImGui::FindWindowByName(window);
        return found ? found->GetID(label) : 0u;
    };
    const struct
    {
        const char* entry;
        int downs; // from "Continue"
        const char* dialog;
    } entries[] = {{"Restart", 1, "Restart Level?"},
                   {"Options", 2, "Exit to Options?"},
                   {"How To Play", 3, "Go To Controls?"},
                   {"Credits", 4, "Play Credits?"},
                   {"Main Menu", 5, "Return to Menu?"}};
    // Every way of cancelling is tried on every entry, 5 times 4 runs, and each run ends with the
    // menu closed for the next.
    const struct
    {
        const char* how;
        std::function<void()> cancel;
    } cancels[] = {
        {"Escape", [this] { Press("Escape"); }},
        {"B",
         [this] {
             Play({"pad button down b", "pad button up b"});
         }},
        {"Enter on the focused Cancel", [this] { Press("Return"); }},
        {"Right to Cancel from Yes, then Space",
         [this]
         {
             // The question opens on Cancel, so Left moves to Yes and Right comes back; Space
             // would confirm if the second move failed.
             Press("Left");
             Press("Right");
             Press("Space");
         }},
    };
    for (const auto& entry : entries)
    {
        for (const auto& cancel : cancels)
        {
            SCOPED_TRACE(std::string(entry.entry) + ", " + cancel.how);
            Press("Escape");
            Frames(2);
            // The presses start from "Continue": for "Credits", four of them pass "Restart",
            // "Options" and "How To Play".
            for (int i = 0; i < entry.downs; ++i)
            {
                Press("Down");
            }
            Frames(1);
            // Checked before Return, which would otherwise activate a different entry and ask a
            // different question.
            ASSERT_EQ(GImGui->NavId, idOf("Paused", entry.entry));
            Press("Return");
            Frames(2);
            ASSERT_TRUE(Shown(entry.dialog));
            cancel.cancel();
            Frames(2);
            ASSERT_TRUE(Shown("Paused"));
            EXPECT_EQ(GImGui->NavId, idOf("Paused", "Continue"));
            // ImGui can keep a focused item without drawing its highlight, so the id alone does
            // not show that the player sees where the focus is.
            EXPECT_FALSE(GImGui->NavDisableHighlight) << "and shown";
            Press("Return");
            Frames(1);
            EXPECT_FALSE(editor->pauseMenuOpen) << "so Enter goes on playing";
            EXPECT_EQ(State(), "MainLevel");
        }
    }
}

// Clicking an entry and Cancel is a separate route from the keys above, and must not leave the
// focus on "Credits", the entry last clicked.
TEST_F(PauseMenu, AQuestionCancelledWithTheMouseAlsoLeavesTheFocusOnContinue)
{
    Press("Escape");
    Frames(2);
    ASSERT_TRUE(Click("Paused", "Credits"));
    ASSERT_TRUE(Click("Play Credits?", "Cancel"));
    Frames(1);
    ASSERT_TRUE(Shown("Paused"));
    ImGuiWindow* menu = ImGui::FindWindowByName("Paused");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GImGui->NavId, menu->GetID("Continue"));
}

} // namespace
} // namespace EditorTests

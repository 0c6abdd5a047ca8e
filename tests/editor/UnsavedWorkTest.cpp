/*
 * Checks that unsaved edits in the level editor survive whatever could throw them away: a level
 * change from the game, a reload, a restart with a recovery copy on disk. The fixture builds a
 * private game folder and loads "Lab"; MoveCrate then makes the level dirty through EditHistory,
 * and a test asks GameStateManager for another level or steps the recovery clock by hand. The
 * results are read from three places: the live world, the JSON files on disk and the editor's
 * guard, recovery and status members. The managers are process-wide singletons, so SetUp and
 * TearDown must reset them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "EditorFixtures.h"
#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorFiles.h"
#include "editor/EditorMainWindow.h"
#include "editor/LevelRecovery.h"
#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/JsonFile.h"
#include "input/InputManager.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "support/TempFolder.h"

using namespace EditorTests;
using TestSupport::ReadFile;
namespace fs = std::filesystem;

namespace
{

// The crate's x of 10 is what the tests expect to read back when an edit was not saved. The second
// level gives its crates no position, so its first crate reads x 0, which tells the two levels
// apart after a switch.
constexpr const char* lab = R"({"GameObjects": [{"name": "Crate", "position": {"x": 10, "y": 20}}]})";
constexpr const char* other = R"({"GameObjects": [{"name": "Crate"}, {"name": "Crate"}]})";

/// The level "Lab" (one crate) loaded with the editor open, beside a level "Other"; the per-user data
/// folder is a private one.
class UnsavedWork : public ::testing::Test
{
protected:
    // The order matters: the files must exist and the working directory must be the private folder
    // before ChangeState, because the level folder is a relative path. The data folder variable is
    // set before the editor is made, so nothing here reads or writes the real user's recovery
    // copies.
    void SetUp() override
    {
        folder.Write("Assets/GameStates/Lab.json", lab);
        folder.Write("Assets/GameStates/Other.json", other);
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
        const char* data = std::getenv("XDG_DATA_HOME");
        // An unset variable is kept as an empty string, which TearDown takes as the sign to unset
        // it again.
        previousData = data ? data : "";
        setenv("XDG_DATA_HOME", (folder / "home").c_str(), 1);
        // A function-local static is initialised once in the process, so the Crate archetype is
        // registered by the first test only, although SetUp runs before each one.
        static const bool registered = []
        {
            ArchetypeRegistry::Get()->Register(new Crate());
            return true;
        }();
        (void)registered;
        // A fresh editor starts with no open question and no autosave time counted from the test
        // before.
        Editor::Destroy();
        editor = Editor::Get();
        editor->isOpen = true;
        EditHistory::Get().Clear(); // whatever an earlier test left unsaved must not hold this load
        GameStateManager::Destroy();
        GameStateManager::Get()->SetFolder("./Assets/GameStates/");
        GameStateManager::Get()->ChangeState("Lab");
        // The later checks for a dirty history mean something only if a freshly loaded level
        // starts clean.
        ASSERT_FALSE(EditHistory::Get().IsDirty());
    }
    // Leaves the process as the next test suite expects it: no manager or queued event from this
    // level, the old environment, and the source folder as working directory. The change of
    // directory happens while the folder member still exists, since members are destroyed after
    // TearDown.
    void TearDown() override
    {
        GameStateManager::Destroy();
        EventManager::Get().ClearQueue();
        Editor::Destroy();
        EditHistory::Get().Clear();
        previousData.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", previousData.c_str(), 1);
        ASSERT_EQ(chdir(TINDRA_SOURCE_DIR), 0);
    }

    /// The designer drags the crate to (x, 0).
    static void MoveCrate(float x)
    {
        GameObject& crate = *GameObjectManager::Get()->Objects().at(0);
        // Start must come before the position changes and Finish after it. The two calls bracket
        // the move, and the undo test relies on a single Undo taking the whole of it back.
        EditHistory::Get().drag.Start(crate, ObjectSnapshot::Position);
        GetTransform(&crate)->SetPosition(x, 0.0f);
        EditHistory::Get().drag.Finish();
    }
    // Reads the first object of whichever level is loaded, so it also serves to recognise "Other"
    // by its x of 0.
    static float CrateX() { return GetTransform(GameObjectManager::Get()->Objects().at(0))->GetPosition().x; }
    static const std::string& Current() { return GameStateManager::Get()->Current(); }

    TestSupport::TempFolder folder;
    Editor* editor = nullptr;
    std::string previousData;
};

TEST_F(UnsavedWork, AStateChangeFromTheGameWaitsForTheDesignersAnswer)
{
    // Each row moves the crate from 10 to 55 and then answers the question. Save writes 55 to
    // Lab's file and goes on to Other; Discard goes on too but leaves 10 in the file; Cancel
    // leaves 10 in the file and stays in Lab with the edit.
    const struct
    {
        UnsavedGuard::Choice choice;
        const char* state; // where the game is afterwards
        float labSaved;    // the crate's x in Lab's file afterwards
        bool paused;
    } cases[] = {
        {UnsavedGuard::Choice::Save, "Other", 55.0f, false},
        {UnsavedGuard::Choice::Discard, "Other", 10.0f, false},
        {UnsavedGuard::Choice::Cancel, "Lab", 10.0f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state + std::string(" ") + std::to_string(c.labSaved));
        // The Save row has written 55 into the file and left the game in Other, so each row starts
        // from a rewritten file and a new manager.
        folder.Write("Assets/GameStates/Lab.json", lab);
        GameStateManager::Destroy();
        GameStateManager::Get()->SetFolder("./Assets/GameStates/");
        GameStateManager::Get()->ChangeState("Lab");
        editor->playing = true; // the game runs under the editor, so its triggers fire
        MoveCrate(55.0f);
        ASSERT_TRUE(EditHistory::Get().IsDirty());

        EXPECT_FALSE(GameStateManager::Get()->ChangeState("Other")) << "a trigger fires: held";
        EXPECT_TRUE(editor->guard.Asking());
        EXPECT_TRUE(editor->AnyDialogRequested()) << "no shortcut acts while the question is open";
        EXPECT_EQ(Current(), "Lab");
        EXPECT_EQ(CrateX(), 55.0f) << "the world is untouched while asking";
        // The first request is still held, so the second is refused as well; the single Answer
        // below is enough to close the question.
        EXPECT_FALSE(GameStateManager::Get()->ChangeState("Other")) << "asked again: still one question";

        // Answer itself carries out the held switch: no further ChangeState call is made before
        // the current level is checked.
        editor->guard.Answer(*editor, c.choice);
        EXPECT_FALSE(editor->guard.Asking());
        EXPECT_EQ(Current(), c.state);
        // The saved value is read from disk because after Save or Discard the world already holds
        // the other level's crates.
        const JsonFile saved("Assets/GameStates/Lab.json");
        EXPECT_EQ(saved.root["GameObjects"][0]["position"]["x"].asFloat(), c.labSaved);
        EXPECT_EQ(!editor->playing, c.paused) << "a cancel holds the game, or the trigger asks again";
        EXPECT_EQ(EditHistory::Get().IsDirty(), c.choice == UnsavedGuard::Choice::Cancel);
        EXPECT_EQ(EditHistory::Get().CanUndo(), c.choice == UnsavedGuard::Choice::Cancel)
            << "a new level starts a new history";
    }
}

TEST_F(UnsavedWork, EscapeBOrStartAnswersCancel)
{
    /// Escape as the input manager delivers it at the end of a frame.
    const auto escape = []
    {
        // The event is allocated and never deleted here, because the event manager frees an
        // Immediate event after dispatch. Delivery also happens inside Send, so the guard's state
        // can be checked right after the press.
        auto* keys = new KeyEvent();
        keys->mode = Immediate;
        keys->Add(SDLK_ESCAPE, Pressed);
        EventManager::Get().Send(keys);
    };
    /// A controller button pressed this frame, as the input manager delivers it.
    const auto pad = [](int slot)
    {
        // The event stores only pointers to these arrays, so they are static and outlive the call.
        static ButtonState buttons[ControllerEvent::buttonCount];
        static std::int32_t axes[ControllerEvent::axisCount];
        // Every slot is reset first, so that B from one case is not still pressed when the Start
        // case runs. A zeroed array would not do, since a zero ButtonState reads as Pressed.
        std::fill(std::begin(buttons), std::end(buttons), Up);
        buttons[slot] = Pressed;
        auto* event = new ControllerEvent();
        event->mode = Immediate;
        event->buttons = buttons;
        event->axes = axes;
        EventManager::Get().Send(event);
    };
    const struct
    {
        const char* what;
        std::function<void()> press;
    } cases[] = {
        {"Escape", escape},
        {"B", [pad] { pad(PadB); }},
        {"Start", [pad] { pad(PadStart); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cancel stops the game, so each row has to start it again for the last check to prove
        // anything. The level and its edit are kept, so no reload is needed between rows.
        editor->playing = true; // the game runs under the editor, so its triggers fire
        MoveCrate(55.0f);
        EXPECT_FALSE(GameStateManager::Get()->ChangeState("Other"));
        ASSERT_TRUE(editor->guard.Asking());
        c.press();
        EXPECT_FALSE(editor->guard.Asking());
        EXPECT_EQ(Current(), "Lab");
        EXPECT_EQ(CrateX(), 55.0f) << "the work is kept";
        EXPECT_TRUE(EditHistory::Get().IsDirty()) << "and still unsaved";
        EXPECT_FALSE(editor->playing) << "as Cancel does when the game asked";
    }
}

TEST_F(UnsavedWork, OnlyUnsavedChangesWithTheEditorOpenAreAskedAbout)
{
    const struct
    {
        const char* what;
        bool edited;
        bool open;
        // True reloads the current level with Reset; false switches to Other.
        bool reload;
        bool asked;
    } cases[] = {
        {"nothing changed", false, true, false, false}, {"saved since", true, true, false, false},
        {"editor closed", true, false, false, false},   {"a change", true, true, false, true},
        {"a reload", true, true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The previous row ended in Other with nothing unsaved, so this load is not held.
        GameStateManager::Get()->ChangeState("Lab");
        editor->isOpen = true;
        if (c.edited)
        {
            MoveCrate(40.0f);
        }
        // The row is picked by its label, so this text must stay the same as the one in the table.
        if (std::string(c.what) == "saved since")
        {
            EditorFiles::SaveState(editor->status, "");
        }
        // The editor closes only after the edit, so that row has real unsaved work and still must
        // not be asked about.
        editor->isOpen = c.open;
        const bool switched =
            c.reload ? GameStateManager::Get()->Reset() : GameStateManager::Get()->ChangeState("Other");
        EXPECT_EQ(editor->guard.Asking(), c.asked);
        EXPECT_EQ(switched, !c.asked);
        if (c.asked)
        {
            editor->guard.Answer(*editor, UnsavedGuard::Choice::Discard);
            // A reload puts the crate back at the file's x of 10, while Other's first crate has no
            // position and sits at 0.
            EXPECT_EQ(CrateX(), c.reload ? 10.0f : 0.0f) << "the answer lets the switch through";
        }
        EXPECT_FALSE(EditHistory::Get().IsDirty());
        // Ends the row outside Lab, so the next one really loads the file again; the line below
        // undoes the 40 that the saved row wrote there.
        GameStateManager::Get()->ChangeState("Other");
        folder.Write("Assets/GameStates/Lab.json", lab);
    }
}

TEST_F(UnsavedWork, AutosaveWritesARecoveryCopyEveryMinuteWhileTheLevelIsUnsaved)
{
    const std::string copy = LevelRecovery::PathFor("Lab");
    // Besides fixing the path, this makes sure the copy lands in the private data folder before
    // anything is written.
    ASSERT_EQ(copy, folder / "home/Halcyra/Tindra/Recovery/Lab.json");
    // These 100 seconds must not count towards the minute either: after the edit below, another
    // 59.5 still write nothing.
    editor->recovery.Step(*editor, 100.0f);
    EXPECT_FALSE(fs::exists(copy)) << "nothing unsaved, nothing written";

    MoveCrate(70.0f);
    editor->recovery.Step(*editor, 30.0f);
    // 30 and 29.5 make 59.5, and the 0.5 below makes exactly 60. All of these are exact as floats,
    // so the limit is met without rounding error.
    editor->recovery.Step(*editor, 29.5f);
    EXPECT_FALSE(fs::exists(copy)) << "59.5 s";
    editor->recovery.Step(*editor, 0.5f);
    ASSERT_TRUE(fs::exists(copy)) << "60 s";
    EXPECT_EQ(JsonFile(copy).root, GameStateManager::Document());
    EXPECT_EQ(ReadFile(folder / "Assets/GameStates/Lab.json"), lab) << "never over the level file";
    EXPECT_NE(editor->status.Text().find("Autosaved \"Lab\""), std::string::npos) << editor->status.Text();

    // Another minute, another write, of the level as it is then.
    MoveCrate(80.0f);
    editor->recovery.Step(*editor, 60.0f);
    EXPECT_EQ(JsonFile(copy).root["GameObjects"][0]["position"]["x"].asFloat(), 80.0f);

    EXPECT_TRUE(EditorFiles::SaveState(editor->status, ""));
    EXPECT_FALSE(fs::exists(copy)) << "saved: the copy has nothing left to recover";
}

TEST_F(UnsavedWork, ANewerRecoveryCopyIsOfferedWhenTheLevelIsNextOpenedAndRestoresTheWork)
{
    MoveCrate(70.0f);
    // Writes the copy at once instead of stepping the autosave clock through a minute.
    ASSERT_TRUE(LevelRecovery::Write(editor->status));
    // The level is left without saving (the answer was "Discard" in another run: the copy stays here).
    editor->isOpen = false;
    GameStateManager::Get()->ChangeState("Other");
    // No time passes in this step: the offer depends on the current level and its copy, not on the
    // autosave minute.
    editor->recovery.Step(*editor, 0.0f);
    EXPECT_FALSE(editor->recovery.Asking()) << "Other has no copy";
    EXPECT_FALSE(LevelRecovery::HasNewerCopy("Other"));

    GameStateManager::Get()->ChangeState("Lab");
    editor->recovery.Step(*editor, 0.0f);
    EXPECT_FALSE(editor->recovery.Asking()) << "offered only in the editor";
    editor->isOpen = true;
    // The step taken while the editor was closed did not use up the offer, so it appears as soon
    // as the editor is open.
    editor->recovery.Step(*editor, 0.0f);
    EXPECT_TRUE(editor->recovery.Asking());
    EXPECT_TRUE(editor->AnyDialogRequested());
    // Asking alone changes nothing: the world still shows the level file's 10, not the copy's 70.
    EXPECT_EQ(CrateX(), 10.0f);

    ASSERT_TRUE(LevelRecovery::Restore(editor->status));
    EXPECT_EQ(CrateX(), 70.0f);
    EXPECT_EQ(Current(), "Lab");
    // Restoring must change the contents but not the level's path, or the next save would go to
    // the recovery copy.
    EXPECT_EQ(GameStateManager::Get()->File().Path(), "./Assets/GameStates/Lab.json")
        << "saves still go there";
    EXPECT_TRUE(EditHistory::Get().IsDirty()) << "restored work is not in the file yet";

    // A copy older than the level file is not offered.
    EXPECT_TRUE(EditorFiles::SaveState(editor->status, ""));
    ASSERT_TRUE(LevelRecovery::Write(editor->status));
    // The time is set by hand to five seconds before the level file's, so the result depends on
    // neither waiting nor the file system's clock resolution.
    fs::last_write_time(LevelRecovery::PathFor("Lab"),
                        fs::last_write_time("Assets/GameStates/Lab.json") - std::chrono::seconds(5));
    EXPECT_FALSE(LevelRecovery::HasNewerCopy("Lab"));
}

TEST_F(UnsavedWork, ADamagedRecoveryCopyIsReportedAndTheLevelStaysAsItIs)
{
    const std::string copy = LevelRecovery::PathFor("Lab");
    folder.Write("home/Halcyra/Tindra/Recovery/Lab.json", "{\"GameObjects\": [");
    ASSERT_TRUE(fs::exists(copy));
    // The failure is reported twice, on standard output and in the editor's status, so the output
    // is captured to check both.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LevelRecovery::Restore(editor->status));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find(copy), std::string::npos) << printed;
    EXPECT_FALSE(editor->status.Succeeded());
    ASSERT_EQ(GameObjectManager::Get()->Objects().size(), 1u);
    EXPECT_EQ(CrateX(), 10.0f);
}

TEST_F(UnsavedWork, ACopyThatWouldNotLoadWholeIsRefusedBeforeTheLevelIsTouched)
{
    // All of these parse as JSON but cannot be a whole level. In the last two rows entry 0 is good
    // and only entry 1 is wrong, so a restore that replaced objects while still checking would
    // lose the crate at x 10.
    const struct
    {
        const char* copy;
        // This text appears in both the printed line and the status message, with different
        // endings. Entries are counted from 0.
        const char* reason;
    } table[] = {
        {"[1, 2]", "it is not a JSON object"},
        {"\"Lab\"", "it is not a JSON object"},
        {R"({"GameObjects": {"name": "Crate"}})", "\"GameObjects\" is not an array"},
        {R"({"Objects": []})", "it has no \"GameObjects\""},
        {R"({"GameObjects": [{"name": "Crates"}, {"name": "Crate"}]})",
         "entry 0 is of no known type (\"Crates\")"},
        {R"({"GameObjects": [{"name": "Crate"}, 7]})", "entry 1 is not an object"},
        {R"({"GameObjects": [{"name": "Crate"}, {"position": {"x": 1}}]})", "entry 1 is of no known type"},
    };
    const std::string copy = LevelRecovery::PathFor("Lab");
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.copy);
        folder.Write("home/Halcyra/Tindra/Recovery/Lab.json", row.copy);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(LevelRecovery::Restore(editor->status));
        const std::string printed = testing::internal::GetCapturedStdout();
        // The text searched for runs straight from the reason to the semicolon, so nothing may
        // stand between them. An entry without a name must therefore be reported without the
        // bracketed name that "Crates" gets.
        EXPECT_NE(printed.find("cannot read \"" + copy + "\": " + row.reason + "; the world is unchanged"),
                  std::string::npos)
            << printed;
        EXPECT_FALSE(editor->status.Succeeded());
        EXPECT_NE(editor->status.Text().find(copy + ": " + row.reason + "; the level and the copy are kept"),
                  std::string::npos)
            << editor->status.Text();
        ASSERT_EQ(GameObjectManager::Get()->Objects().size(), 1u);
        EXPECT_EQ(CrateX(), 10.0f);
        EXPECT_FALSE(EditHistory::Get().IsDirty()) << "nothing was restored";
        EXPECT_EQ(ReadFile(copy), row.copy) << "the copy is kept";
        EXPECT_EQ(ReadFile("Assets/GameStates/Lab.json"), lab) << "the level is kept";
    }
    // An empty level is a level: its copy restores.
    folder.Write("home/Halcyra/Tindra/Recovery/Lab.json", R"({"GameObjects": []})");
    EXPECT_TRUE(LevelRecovery::Restore(editor->status));
    EXPECT_TRUE(GameObjectManager::Get()->Objects().empty());
}

TEST_F(UnsavedWork, AStarAfterTheLevelsNameMarksUnsavedChanges)
{
    EditHistory& history = EditHistory::Get();
    // The steps build on each other and must stay in this order. Undoing back to the loaded state
    // removes the star and redoing brings it back, so the mark follows the place in the history
    // and not merely the fact that something was edited.
    const struct
    {
        const char* what;
        std::function<void()> run;
        const char* line;
    } steps[] = {
        {"loaded", [] {}, "Current Gamestate: Lab"},
        {"moved", [] { MoveCrate(3.0f); }, "Current Gamestate: Lab *"},
        {"undone", [&history] { history.Undo(); }, "Current Gamestate: Lab"},
        {"redone", [&history] { history.Redo(); }, "Current Gamestate: Lab *"},
        {"saved", [this] { EditorFiles::SaveState(editor->status, ""); }, "Current Gamestate: Lab"},
        {"moved again", [] { MoveCrate(4.0f); }, "Current Gamestate: Lab *"},
        {"saved as", [this] { EditorFiles::SaveState(editor->status, "Copy"); }, "Current Gamestate: Copy"},
        {"moved in the copy", [] { MoveCrate(5.0f); }, "Current Gamestate: Copy *"},
        {"discarded by changing level",
         [this]
         {
             // The level is dirty here, so this call is only held; the answer on the next line
             // makes the switch.
             GameStateManager::Get()->ChangeState("Other");
             editor->guard.Answer(*editor, UnsavedGuard::Choice::Discard);
         },
         "Current Gamestate: Other"},
    };
    for (const auto& step : steps)
    {
        step.run();
        EXPECT_EQ(EditorMainWindow::GamestateLine(), step.line) << step.what;
    }
}

} // namespace

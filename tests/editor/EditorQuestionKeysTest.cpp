// The editor's questions that come by themselves, "Restore Unsaved Work?" and "Level Changed on Disk",
// answered from the keyboard or a controller on the running game: each opens on the answer that keeps the
// designer's work as it is, and Escape, B or Start give that answer.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "MenuFixtures.h"
#include "editor/EditHistory.h"
#include "editor/LevelRecovery.h"

namespace EditorTests
{
namespace
{

namespace fs = std::filesystem;

/// A level the questions would replace the live one with: the fox alone, far to the right.
constexpr const char* elsewhere = R"({"GameObjects": [{"name": "Fox", "position": {"x": 50, "y": 10}}]})";

/// The running game with the editor open and a private per-user folder for the recovery copies.
class EditorQuestions : public RunningGame
{
protected:
    void SetUp() override
    {
        const char* data = std::getenv("XDG_DATA_HOME");
        previousData = data ? data : "";
        setenv("XDG_DATA_HOME", home.path.c_str(), 1);
        RunningGame::SetUp();
        EditHistory::Get().Clear();
    }
    void TearDown() override
    {
        RunningGame::TearDown();
        EditHistory::Get().Clear();
        previousData.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", previousData.c_str(), 1);
    }

    /// The UI's id of the button `label` in window `window`, or 0 when the window is not there.
    static ImGuiID IdOf(const char* window, const char* label)
    {
        ImGuiWindow* found = ImGui::FindWindowByName(window);
        return found ? found->GetID(label) : 0u;
    }
    /// A recovery copy of the level newer than its file, and the editor looking for it afresh.
    void OfferACopy()
    {
        const std::string copy = LevelRecovery::PathFor("MainLevel");
        home.Write(fs::relative(copy, home.path).string(), elsewhere);
        fs::last_write_time(copy, fs::last_write_time(states / "MainLevel.json") + std::chrono::seconds(5));
        editor->isOpen = true;
        editor->recovery.LevelChanged();
        Frames(3);
    }
    /// Unsaved work in the editor, and the level's file changed by another program; waits (in frames) until
    /// the change has settled and the question is asked.
    void ChangeTheFileUnderUnsavedWork()
    {
        editor->isOpen = true;
        EditHistory::Get().MarkUnsaved();
        Frames(30); // the watcher's first look at the files
        states.Write("MainLevel.json", elsewhere);
        const std::string level = states / "MainLevel.json";
        fs::last_write_time(level, fs::last_write_time(level) + std::chrono::seconds(++touches * 10));
        for (int i = 0; i < 300 && !editor->liveReload.Asking(); ++i)
        {
            Frames(1);
        }
        Frames(2);
    }

    TestSupport::TempFolder home;
    std::string previousData;
    int touches = 0;
};

TEST_F(EditorQuestions, EachOpensOnItsSafeAnswerAndEscapeBStartOrEnterKeepTheWork)
{
    const struct
    {
        const char* dialog;
        std::function<void()> ask;
        std::function<bool()> asking;
        std::function<bool()> workKept;
    } questions[] = {
        {"Restore Unsaved Work?", [this] { OfferACopy(); }, [this] { return editor->recovery.Asking(); },
         [] { return fs::exists(LevelRecovery::PathFor("MainLevel")); }},
        {"Level Changed on Disk", [this] { ChangeTheFileUnderUnsavedWork(); },
         [this] { return editor->liveReload.Asking(); }, [] { return EditHistory::Get().IsDirty(); }},
    };
    const struct
    {
        const char* how;
        std::function<void()> answer;
    } answers[] = {
        {"Escape", [this] { Press("Escape"); }},
        {"B",
         [this] {
             Play({"pad button down b", "pad button up b"});
         }},
        {"Start",
         [this] {
             Play({"pad button down start", "pad button up start"});
         }},
        {"a stray Enter", [this] { Press("Return"); }},
    };
    for (const auto& question : questions)
    {
        for (const auto& answer : answers)
        {
            SCOPED_TRACE(std::string(question.dialog) + ", " + answer.how);
            question.ask();
            ASSERT_TRUE(question.asking());
            ASSERT_TRUE(Shown(question.dialog));
            EXPECT_EQ(GImGui->NavId, IdOf(question.dialog, "Cancel")) << "Cancel has the focus";
            EXPECT_FALSE(GImGui->NavDisableHighlight) << "and shows it before any key";

            answer.answer();
            Frames(2);
            EXPECT_FALSE(question.asking());
            EXPECT_FALSE(Shown(question.dialog));
            EXPECT_NEAR(PlayerPosition().x, 0.0f, 1.0f) << "the live level was not replaced";
            EXPECT_TRUE(question.workKept()) << "the copy, or the unsaved changes, are kept";
            EXPECT_FALSE(editor->pauseMenuOpen) << "the key was the question's, not a pause";
            EXPECT_EQ(State(), "MainLevel");
        }
    }
}

} // namespace
} // namespace EditorTests

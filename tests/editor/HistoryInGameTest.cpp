#include "MenuFixtures.h"
#include "editor/EditHistory.h"
#include "engine/JsonFile.h"
#include "graphics/Mesh.h"
#include "graphics/MeshInstance.h"
#include "graphics/Model.h"

namespace EditorTests
{
namespace
{

/// The whole game with the editor over it: the pause menu's "Restart" is a reload the game itself asks for,
/// and the mesh editor's buttons are pressed as a designer presses them.
class HistoryInGame : public RunningGame
{
protected:
    void TearDown() override
    {
        RunningGame::TearDown();
        EditHistory::Get().Clear(); // the history outlives the engine; the next test starts without it
    }
    /// The designer drags the platform to x = 300 (one step, the level now unsaved).
    static void MovePlatform()
    {
        Objects::GameObject* platform = Platform();
        ASSERT_NE(platform, nullptr);
        EditHistory::Get().drag.Start(*platform, ObjectSnapshot::Position);
        Objects::GetTransform(platform)->SetPosition(300.0f, -10.0f);
        EditHistory::Get().drag.Finish();
        ASSERT_TRUE(EditHistory::Get().IsDirty());
    }
    static Objects::GameObject* Platform()
    {
        for (Objects::GameObject* object : Objects::GameObjectManager::Get()->Objects())
        {
            if (object && object->name == "Platform")
            {
                return object;
            }
        }
        return nullptr;
    }
    static float PlatformX() { return Objects::GetTransform(Platform())->GetPosition().x; }
    /// Escape, "Restart", "Yes": the game asks for the reload.
    void Restart()
    {
        Press("Escape");
        Frames(2);
        ASSERT_TRUE(Click("Paused", "Restart"));
        ASSERT_TRUE(Click("Restart Level?", "Yes"));
        Frames(1);
    }
};

TEST_F(HistoryInGame, ARestartFromThePauseMenuAsksAboutTheEditorsUnsavedWork)
{
    Press("`");
    Frames(2);
    ASSERT_TRUE(editor->IsOpen());

    MovePlatform();
    Restart();
    EXPECT_TRUE(Shown("Unsaved Changes"));
    ASSERT_TRUE(Click("Unsaved Changes", "Cancel"));
    EXPECT_FALSE(Shown("Unsaved Changes"));
    EXPECT_FLOAT_EQ(PlatformX(), 300.0f) << "cancelled: the level stays as the designer left it";
    EXPECT_FALSE(editor->playing) << "held still, so the game does not ask again at once";
    EXPECT_TRUE(EditHistory::Get().IsDirty());

    editor->playing = true;
    Restart();
    ASSERT_TRUE(Click("Unsaved Changes", "Discard"));
    EXPECT_FLOAT_EQ(PlatformX(), 0.0f) << "discarded: reloaded from the file";
    EXPECT_FALSE(EditHistory::Get().IsDirty());

    MovePlatform();
    Restart();
    ASSERT_TRUE(Click("Unsaved Changes", "Save"));
    EXPECT_FLOAT_EQ(PlatformX(), 300.0f) << "saved, then reloaded from the saved file";
    const JsonFile saved(states / "MainLevel.json");
    EXPECT_EQ(saved.root["GameObjects"][0]["position"]["x"].asFloat(), 300.0f) << saved.ToText();
    EXPECT_EQ(State(), "MainLevel");
}

TEST_F(HistoryInGame, WithNothingUnsavedOrTheEditorClosedTheRestartActsAtOnce)
{
    Restart();
    EXPECT_FALSE(Shown("Unsaved Changes")) << "nothing unsaved";
    Press("`");
    Frames(2);
    MovePlatform();
    Press("`"); // closed: the game's own reload goes ahead, as it always did
    Frames(2);
    Restart();
    EXPECT_FALSE(Shown("Unsaved Changes"));
    EXPECT_FLOAT_EQ(PlatformX(), 0.0f);
}

TEST_F(HistoryInGame, AMeshEditorButtonIsOneStepThatCtrlZAndCtrlYTakeBackAndForth)
{
    Press("`");
    Frames(2);
    editor->SelectObject(Platform());
    editor->meshEditorOpen = true;
    Frames(2);
    Mesh* mesh = Objects::GetModel(Platform())->GetInstance(0)->GetMesh();
    mesh->GetVertices().resize(3); // a triangle, so "Add Vertex" shows without scrolling
    const std::size_t vertices = mesh->GetVertices().size();
    ASSERT_TRUE(Click("Tindra Mesh Editor", "Vertices"));
    ASSERT_TRUE(Click("Tindra Mesh Editor", "Add Vertex"));
    Frames(2);
    EXPECT_EQ(mesh->GetVertices().size(), vertices + 1);
    ASSERT_EQ(EditHistory::Get().UndoCount(), 1u);
    EXPECT_TRUE(EditHistory::Get().IsDirty());

    Play({"key down Left Ctrl", "key down z", "key up z", "key up Left Ctrl"});
    Frames(1);
    EXPECT_EQ(mesh->GetVertices().size(), vertices);
    Play({"key down Left Ctrl", "key down y", "key up y", "key up Left Ctrl"});
    Frames(1);
    EXPECT_EQ(mesh->GetVertices().size(), vertices + 1);
    EXPECT_EQ(mesh->GetVertices().back(), glm::vec2(0.0f, 0.0f));
}

} // namespace
} // namespace EditorTests

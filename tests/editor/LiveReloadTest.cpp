/*
 * Checks that files changed on disk are noticed and loaded into a running editor. The first tests
 * drive an AssetWatcher directly, poll by poll, on files in a temporary folder. The later ones
 * build a small game folder, make it the working directory and step the editor's liveReload, so a
 * change goes from the file through the watcher to meshes, models or the level. A change needs one
 * poll to be seen and a second, with the file unchanged, to be reported, which is why the poll
 * counts matter throughout. The managers and the working directory are shared by the whole
 * process, so the fixture sets both up and puts them back around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "EditorFixtures.h"
#include "editor/AssetWatcher.h"
#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorFiles.h"
#include "editor/LiveReload.h"
#include "engine/EventManager.h"
#include "graphics/Mesh.h"
#include "graphics/Model.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "support/TempFolder.h"

using namespace EditorTests;
namespace fs = std::filesystem;

namespace
{

/// A file's time moved on by whole seconds: a file system may keep times coarser than two quick writes.
void Touch(const std::string& path, int seconds)
{
    // The seconds are added to the time the file has now, so this has to follow the write: a later
    // write would set the time afresh and lose the shift.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
}

TEST(AssetWatcherPolls, AChangeIsReportedOnceItHasSettled)
{
    TestSupport::TempFolder folder;
    const std::string a = folder.Write("a.json", "1");
    const std::string b = folder.Write("b.json", "1");
    AssetWatcher watcher;
    const std::vector<std::string> both{a, b};
    EXPECT_TRUE(watcher.Poll(both).empty()) << "the first look takes the files as they are";

    folder.Write("a.json", "22");
    EXPECT_TRUE(watcher.Poll(both).empty()) << "just written: it may still be being written";
    EXPECT_EQ(watcher.Poll(both), std::vector<std::string>{a}) << "unchanged since: reported";
    EXPECT_TRUE(watcher.Poll(both).empty()) << "reported once";

    // A burst: every write restarts the wait, and the whole burst is reported once.
    const struct
    {
        const char* text;
        // Seconds added to the time of the fresh write. They grow from step to step, so each write
        // in the burst has its own time as well as its own length.
        int later;
        bool reported;
    } burst[] = {{"333", 1, false}, {"4444", 2, false}, {"55555", 3, false}, {nullptr, 0, true}};
    // The first three steps write and then poll, so each poll meets a new change and reports
    // nothing. The last step has no text and writes nothing, so its poll finds the file as the one
    // before did and reports b.
    for (const auto& step : burst)
    {
        if (step.text)
        {
            folder.Write("b.json", step.text);
            Touch(b, step.later);
        }
        EXPECT_EQ(watcher.Poll(both),
                  step.reported ? std::vector<std::string>{b} : std::vector<std::string>{})
            << (step.text ? step.text : "settled");
    }

    // Written and put back as it was before the next poll: nothing to load.
    const fs::file_time_type before = fs::last_write_time(a);
    // As long as the "22" it replaces, so the shifted time is what sets it apart.
    folder.Write("a.json", "xx");
    Touch(a, 5);
    EXPECT_TRUE(watcher.Poll(both).empty());
    folder.Write("a.json", "22");
    // With the same text and the old time back, the file matches what was last reported, so the
    // change seen by the poll in between is dropped instead of being reported on the next one.
    fs::last_write_time(a, before);
    EXPECT_TRUE(watcher.Poll(both).empty());
    EXPECT_TRUE(watcher.Poll(both).empty());

    // The program's own write is taken as known at once.
    folder.Write("a.json", "own");
    Touch(a, 7);
    watcher.Acknowledge(a);
    // Two empty polls are needed here: the first would be empty even for an outside change, which
    // is reported on the second.
    EXPECT_TRUE(watcher.Poll(both).empty());
    EXPECT_TRUE(watcher.Poll(both).empty());
}

TEST(AssetWatcherPolls, DeletedFilesWaitUntilBackAndUnlistedFilesAreForgotten)
{
    TestSupport::TempFolder folder;
    const std::string a = folder.Write("a.json", "1");
    AssetWatcher watcher;
    EXPECT_TRUE(watcher.Poll({a}).empty());
    fs::remove(a);
    EXPECT_TRUE(watcher.Poll({a}).empty());
    EXPECT_TRUE(watcher.Poll({a}).empty()) << "a file that is gone has nothing to load";
    folder.Write("a.json", "back");
    EXPECT_TRUE(watcher.Poll({a}).empty());
    EXPECT_EQ(watcher.Poll({a}), std::vector<std::string>{a}) << "back again: loaded";

    // Polling a list without the file drops what was remembered about it, so the next poll that
    // lists it counts as a first look and the write in between is not reported.
    EXPECT_TRUE(watcher.Poll({}).empty());
    folder.Write("a.json", "changed while not listed");
    EXPECT_TRUE(watcher.Poll({a}).empty()) << "listed again, it is taken as it is now";
    EXPECT_TRUE(watcher.Poll({a}).empty());

    // "./x" and "x" are one file.
    EXPECT_EQ(AssetWatcher::Key("./Assets/Models/../Models/Box.json"), "Assets/Models/Box.json");
}

TEST(AssetWatcherPolls, PollsComeAtTheirIntervalOfFrameTime)
{
    AssetWatcher watcher;
    int polls = 0;
    for (int frame = 0; frame < 60; ++frame) // one second at 60 frames a second
    {
        polls += watcher.Due(1.0f / 60.0f) ? 1 : 0;
    }
    EXPECT_GE(polls, 2) << "often enough to reload within a second (a change needs two polls)";
    EXPECT_LE(polls, 4) << "and rarely enough to cost nothing";
    // The loop's last frame may leave some time counted, but less than an interval, so adding
    // nothing cannot make a poll due.
    EXPECT_FALSE(watcher.Due(0.0f)) << "no time, no poll (the count started again)";
}

const char* const triangle = R"({"version": 2, "name": "Tri", "center": {"x": 0, "y": 0},
    "boundingbox": {"x": 1, "y": 1}, "vertex": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 0, "y": 1}],
    "face": [{"point1": 0, "point2": 1, "point3": 2, "color": 0}]})";
// Carries the same name as the triangle and is written over the same file. It has four vertices
// instead of three, so a vertex count tells which version an object has.
const char* const square = R"({"version": 2, "name": "Tri", "center": {"x": 0, "y": 0},
    "boundingbox": {"x": 1, "y": 1},
    "vertex": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1, "y": 1}, {"x": 0, "y": 1}],
    "face": [{"point1": 0, "point2": 1, "point3": 2, "color": 0}, {"point1": 0, "point2": 2, "point3": 3,
    "color": 0}]})";
const char* const other = R"({"version": 2, "name": "Other", "center": {"x": 0, "y": 0},
    "boundingbox": {"x": 1, "y": 1}, "vertex": [{"x": 0, "y": 0}, {"x": 2, "y": 0}, {"x": 0, "y": 2}],
    "face": [{"point1": 0, "point2": 1, "point3": 2, "color": 0}]})";

// Text of a model file with one mesh part and one colour. The mesh is given without folder or
// extension: "Tri" stands for Assets/Meshes/Tri.json. Only the mesh and the red value vary, so a
// changed red shows that the model file was read again.
std::string ModelOf(const char* mesh, float red)
{
    return std::string(R"({"version": 2, "name": "M", "meshinfo": [{"name": "part", "meshpath": ")") + mesh +
           R"(", "affine": [[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]], "color": [{"red": )" +
           std::to_string(red) + R"(, "green": 0, "blue": 0, "alpha": 1}]}]})";
}

/// An object wearing the model named by its "model" entry; its own type, so no other test sees it.
class Prop : public GameObject
{
public:
    Prop()
    {
        name = "ReloadProp";
        AddComponent<Transform>();
        // The model worn when a level entry names none, as with the first two props of the level
        // below.
        AddComponent<Model>("Tris");
    }
    // Gives a new prop with the default model and copies nothing from this one.
    GameObject* Clone() const override { return new Prop(); }
};

/// A private game folder with a mesh used by two models and a mesh used by one, and a level with three
/// props: two wear "Tris" (the shared mesh) and one "Others". The editor is open.
class Reload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.Write("Assets/Meshes/Tri.json", triangle);
        folder.Write("Assets/Meshes/Other.json", other);
        folder.Write("Assets/Models/Tris.json", ModelOf("Tri", 1.0f));
        folder.Write("Assets/Models/Others.json", ModelOf("Other", 0.5f));
        folder.Write("Assets/GameStates/Lab.json", lab);
        // The managers are given relative paths such as "./Assets/GameStates/", so the working
        // directory must be the private folder before the level is loaded.
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
        // A static local runs its initialiser once per process, so the type is registered by the
        // first test and not again by the later ones.
        static const bool registered = []
        { return ArchetypeRegistry::Get()->Register(new Prop()) != nullptr; }();
        ASSERT_TRUE(registered);
        GameStateManager::Destroy();
        GameStateManager::Get()->SetFolder("./Assets/GameStates/");
        Editor::Destroy();
        editor = Editor::Get();
        editor->isOpen = true;
        GameStateManager::Get()->ChangeState("Lab");
        // Starts with nothing unsaved; otherwise a changed level would raise the question instead
        // of reloading at once.
        EditHistory::Get().Clear();
        ASSERT_EQ(Props().size(), 3u);
        Polls(1); // the first look at the files
    }
    void TearDown() override
    {
        GameStateManager::Destroy();
        EventManager::Get().ClearQueue();
        EditHistory::Get().Clear();
        Editor::Destroy();
        // Leaves the private folder before the fixture's members are destroyed, and gives later
        // tests the source folder for their relative paths.
        ASSERT_EQ(chdir(TINDRA_SOURCE_DIR), 0);
    }

    /// `count` polls of the watcher, each after one poll interval of editor frame time.
    void Polls(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            editor->liveReload.Step(*editor, AssetWatcher::pollInterval);
        }
    }
    // Looked up afresh on each call, because a level reload replaces the objects and old pointers
    // must not be used after it. The tests index the result in the level's order: 0 and 1 wear
    // "Tris", 2 wears "Others".
    static std::vector<GameObject*> Props()
    {
        std::vector<GameObject*> props;
        for (GameObject* object : GameObjectManager::Get()->Objects())
        {
            if (object && object->name == "ReloadProp")
            {
                props.push_back(object);
            }
        }
        return props;
    }
    // The mesh of the model's first instance. Comparing these pointers before and after shows
    // whether an object was given another mesh.
    static const Mesh* MeshOf(const GameObject* object)
    {
        return GetModel(object)->GetInstance(0)->GetMesh();
    }
    static std::size_t VerticesOf(const GameObject* object) { return MeshOf(object)->GetVertices().size(); }

    static constexpr const char* lab = R"({"GameObjects": [{"name": "ReloadProp", "position": {"x": 1}},
        {"name": "ReloadProp", "position": {"x": 2}}, {"name": "ReloadProp", "model": "Others"}]})";

    TestSupport::TempFolder folder;
    Editor* editor = nullptr;
};

TEST_F(Reload, AMeshChangedOnDiskReachesEveryObjectThatUsesItWithinASecond)
{
    const std::vector<GameObject*> props = Props();
    const Mesh* untouched = MeshOf(props[2]);
    folder.Write("Assets/Meshes/Tri.json", square);
    Touch(folder / "Assets/Meshes/Tri.json", 1);
    Polls(1);
    EXPECT_EQ(VerticesOf(props[0]), 3u) << "not before the change has settled";
    // The second poll since the write reports the change; the third is spare.
    Polls(2);
    EXPECT_EQ(VerticesOf(props[0]), 4u) << "reloaded within a second of frame time";
    EXPECT_EQ(VerticesOf(props[1]), 4u) << "into every object that uses it";
    EXPECT_EQ(MeshOf(props[2]), untouched) << "an object using another mesh is left alone";
    EXPECT_NE(editor->status.Text().find("Tri.json changed on disk: reloaded into 2 object(s)"),
              std::string::npos)
        << editor->status.Text();

    // Red goes from 0.5 to 0.25 while the mesh stays the same, so only a reload of the model file
    // can change the colour.
    folder.Write("Assets/Models/Others.json", ModelOf("Other", 0.25f));
    Touch(folder / "Assets/Models/Others.json", 2);
    Polls(3);
    EXPECT_FLOAT_EQ(GetModel(props[2])->GetInstance(0)->GetColours()[0].r, 0.25f)
        << "a model file reloads too";
    EXPECT_EQ(VerticesOf(props[0]), 4u);
}

TEST_F(Reload, TheEditorsOwnSavesAndChangesWhileItIsClosedReloadNothing)
{
    GameObject* prop = Props()[0];
    // Moves the vertex from x = 1 to x = 9 in memory only, until the save below.
    GetModel(prop)->GetInstance(0)->GetMesh()->GetVertices()[1].x = 9.0f; // a mesh editor edit
    const Mesh* other = MeshOf(Props()[1]);
    ASSERT_TRUE(EditorFiles::SaveModel(editor->status, prop));
    // Twice the polls an outside change needs, so a save mistaken for one would have shown up by
    // now.
    Polls(4);
    EXPECT_EQ(MeshOf(Props()[1]), other) << "the program's own save is not an outside change";
    EXPECT_EQ(MeshOf(prop)->GetVertices()[1].x, 9.0f);

    editor->isOpen = false;
    // Lets the live reload take a step with the editor closed before the file changes.
    Polls(1);
    folder.Write("Assets/Meshes/Tri.json", square);
    Touch(folder / "Assets/Meshes/Tri.json", 3);
    Polls(4);
    EXPECT_EQ(VerticesOf(prop), 3u) << "nothing is watched while the editor is closed";
    editor->isOpen = true;
    Polls(4);
    // Still three vertices although the file now holds four: the change made while closed is taken
    // as known, not as news.
    EXPECT_EQ(VerticesOf(prop), 3u) << "opening it starts from the files as they are then";
}

TEST_F(Reload, ALevelChangedOnDiskReloadsAtOnceWhenNothingIsUnsaved)
{
    // The id is copied, not the pointer, since the object itself does not outlive the reload.
    const std::int32_t first = Props()[0]->id;
    folder.Write("Assets/GameStates/Lab.json",
                 R"({"GameObjects": [{"name": "ReloadProp", "position": {"x": 7}}]})");
    Touch(folder / "Assets/GameStates/Lab.json", 1);
    Polls(3);
    ASSERT_EQ(Props().size(), 1u) << "the level was reloaded from its file";
    EXPECT_NE(Props()[0]->id, first) << "a new object, built from the file";
    EXPECT_EQ(GetTransform(Props()[0])->GetPosition().x, 7.0f);
    EXPECT_FALSE(editor->liveReload.Asking());
    EXPECT_EQ(GameStateManager::Get()->Current(), "Lab");
}

TEST_F(Reload, ALevelWithUnsavedChangesIsReloadedOnlyWhenTheDesignerSaysSo)
{
    const struct
    {
        bool reload;
        // Props expected after the answer: the level's three and the spawned one when it is
        // refused, the single one in the new file when it is accepted.
        std::size_t props;
    } answers[] = {{false, 4u}, {true, 1u}};
    for (const auto& answer : answers)
    {
        GameStateManager::Get()->Reset();
        EditHistory::Get().Clear();
        GameObject* added = GameObjectManager::Get()->AddByName("ReloadProp"); // an unsaved spawn
        EditHistory::Get().RecordSpawn(added);
        ASSERT_TRUE(EditHistory::Get().IsDirty());

        // The refused file is empty and the accepted one holds one prop, so a reload in either
        // round would change the count from four.
        folder.Write("Assets/GameStates/Lab.json", answer.reload
                                                       ? R"({"GameObjects": [{"name": "ReloadProp"}]})"
                                                       : R"({"GameObjects": []})");
        // With the restoring writes below, the shifts run 5, 15, 10, 20, so no two writes in a row
        // share one.
        Touch(folder / "Assets/GameStates/Lab.json", answer.reload ? 10 : 5);
        Polls(3);
        EXPECT_TRUE(editor->liveReload.Asking()) << "work would be lost: it asks first";
        EXPECT_TRUE(editor->AnyDialogRequested()) << "and no shortcut acts while it asks";
        EXPECT_EQ(Props().size(), 4u) << "nothing reloaded yet";

        editor->liveReload.Answer(*editor, answer.reload);
        EXPECT_FALSE(editor->liveReload.Asking());
        EXPECT_EQ(Props().size(), answer.props) << "answer reload=" << answer.reload;
        EXPECT_EQ(EditHistory::Get().IsDirty(), !answer.reload) << "a reload clears the history";
        EXPECT_EQ(EditHistory::Get().CanUndo(), !answer.reload);
        // Restore the file the next round starts from.
        folder.Write("Assets/GameStates/Lab.json", lab);
        Touch(folder / "Assets/GameStates/Lab.json", answer.reload ? 20 : 15);
        // With the history empty, the polls below load the restored level without asking, so the
        // next round starts with no question open.
        EditHistory::Get().Clear();
        Polls(3);
    }
}

} // namespace

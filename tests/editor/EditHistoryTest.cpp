/*
 * Runs the undo history against a small real level and checks it through the live objects, the
 * files written to disk and the unsaved marks. The free helper functions act as the designer: each
 * makes its change between the history calls that the editor would make, so that one action
 * becomes one step. The tests then walk those steps with Undo and Redo. The history, the editor,
 * the managers and the working directory are shared by the whole process, so the fixture resets
 * them around each test. Objects are addressed by their place in the level's list, which shifts
 * when one is deleted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "EditorFixtures.h"
#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorFiles.h"
#include "editor/EditorStatus.h"
#include "engine/EventManager.h"
#include "graphics/Mesh.h"
#include "graphics/MeshInstance.h"
#include "graphics/Model.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "support/TempFolder.h"

using namespace EditorTests;
using TestSupport::ReadFile;

namespace
{

/// A crate wearing the one-triangle model "Tri", so the mesh editor has something to change.
class Shape : public GameObject
{
public:
    Shape()
    {
        name = "Shape";
        AddComponent<Transform>();
        AddComponent<Collider>(ColliderData(4.0f, 4.0f, BoxType));
        AddComponent<Model>("Tri");
    }
    // Gives a newly constructed Shape and carries nothing over from this instance; position and
    // variables come from the level file.
    GameObject* Clone() const override { return new Shape(); }
};

// Vertex 1 starts at x = 1 and there are three vertices; the mesh tests count from these numbers,
// so changing them changes what those tests expect.
const char* const triangle = R"({"version": 2, "name": "Tri", "center": {"x": 0, "y": 0},
    "boundingbox": {"x": 1, "y": 1}, "vertex": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 0, "y": 1}],
    "face": [{"point1": 0, "point2": 1, "point3": 2, "color": 0}]})";
// The only colour is red, so the green that EditMesh sets shows up as a change. The mesh is named
// by "meshpath", apart from the model's own "name", which lets another model share the same
// triangle.
const char* const triModel = R"({"version": 2, "name": "Tri", "meshinfo": [
    {"name": "only", "meshpath": "Tri", "affine": [[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]],
     "color": [{"red": 1, "green": 0, "blue": 0, "alpha": 1}]}]})";

/// A level of a platform-like crate, a falling crate and a shape with variables, in a private game folder;
/// the editor is open and the history empty.
class History : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.Write("Assets/Meshes/Tri.json", triangle);
        folder.Write("Assets/Models/Tri.json", triModel);
        folder.Write("Assets/GameStates/Lab.json", R"({"GameObjects": [
            {"name": "Crate", "position": {"x": -5, "y": 0}, "gravity": false},
            {"name": "Crate", "position": {"x": 10, "y": 20}, "scale": {"x": 2, "y": 3}},
            {"name": "Shape", "position": {"x": 30, "y": 0}, "variables": {"speed": 4, "tag": "red"}}]})");
        // The asset paths below are relative, so the process has to stand in the private folder
        // before the level or the Shape's model is loaded.
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
        // A function-local static is initialised once per process, so Crate is registered by the
        // first test only, while Shape is registered again for every test.
        static const bool registered = []
        {
            ArchetypeRegistry::Get()->Register(new Crate());
            return true;
        }();
        (void)registered;
        ArchetypeRegistry::Get()->Register(new Shape()); // its model comes from this test's folder
        Editor::Destroy();
        Editor::Get()->isOpen = true;
        EditHistory::Get().Clear(); // whatever an earlier test left unsaved must not hold this load
        GameStateManager::Destroy();
        GameStateManager::Get()->SetFolder("./Assets/GameStates/");
        GameStateManager::Get()->ChangeState("Lab");
        // Cleared a second time, after the load, so that the level as loaded is the starting point
        // and counts as saved.
        EditHistory::Get().Clear();
        ASSERT_EQ(Objects().size(), 3u);
    }
    void TearDown() override
    {
        EditHistory::Get().Clear();
        GameStateManager::Destroy();
        EventManager::Get().ClearQueue();
        Editor::Destroy();
        // The fixture's folder member is destroyed after TearDown, so the process leaves that
        // folder first.
        ASSERT_EQ(chdir(TINDRA_SOURCE_DIR), 0);
    }

    static const std::vector<GameObject*>& Objects() { return GameObjectManager::Get()->Objects(); }
    // Throws on an index past the end instead of reading beyond the list. The same index can mean
    // another object after a delete, and a reference taken here must not be used once its object
    // is gone.
    static GameObject& At(std::size_t index) { return *Objects().at(index); }
    /// The level as Ctrl+S would write it.
    std::string Saved() const
    {
        // Written under another name, so the authored Lab.json is not overwritten by a comparison.
        EXPECT_TRUE(GameStateManager::Get()->Save("Copy"));
        GameStateManager::Get()->ChangeState("Copy"); // already current: nothing reloads
        return ReadFile(folder / "Assets/GameStates/Copy.json");
    }
    // Called after Undo and Redo as well, since an undone spawn or a redone delete also takes an
    // object away.
    static void Flush() { GameObjectManager::Get()->FlushDeletes(); }

    TestSupport::TempFolder folder;
};

/// One thing a designer does in the editor, as the editor records it.
struct Action
{
    // The label of a sequence's first action names the whole sequence in failure messages.
    const char* what;
    // Has to leave exactly one step in the history, because the test compares the step count with
    // the number of actions.
    std::function<void()> run;
};

// Moves in fifths of the target, measured from the origin and not from where the object stood: for
// x = 50 the frames give 10, 20, 30, 40 and 50. Start comes before the first move so that the old
// position is still there to be remembered, and Finish turns the whole drag into a step.
void Drag(std::size_t index, float x, float y)
{
    GameObject& object = *GameObjectManager::Get()->Objects().at(index);
    EditHistory& history = EditHistory::Get();
    history.drag.Start(object, ObjectSnapshot::Position);
    for (int frame = 1; frame <= 5; ++frame) // many frames, one step
    {
        GetTransform(&object)->SetPosition(x * frame / 5.0f, y * frame / 5.0f);
    }
    history.drag.Finish();
}

/// A field edited over several frames: the value changes every frame while the widget is held.
void EditField(std::size_t index, const std::function<void(GameObject&)>& change)
{
    GameObject& object = *GameObjectManager::Get()->Objects().at(index);
    EditHistory& history = EditHistory::Get();
    // Seen gets true for frames 0 to 2, meaning the widget is still held, and false on frame 3,
    // which closes the step. The change runs on all four frames, so appending "x" to "red" ends as
    // "redxxxx" and still has to be one step. Watch comes before the change to catch the old
    // value.
    for (int frame = 0; frame < 4; ++frame)
    {
        history.fields.Watch(&object);
        change(object);
        history.fields.Seen(frame < 3);
    }
}

// The object is placed before it is recorded, so its position belongs to the spawn. It joins the
// end of the list: after a spawn into three objects its index is 3, which is what the "drag it"
// action relies on.
void Spawn(const std::string& type)
{
    GameObject* object = GameObjectManager::Get()->AddByName(type);
    GetTransform(object)->SetPosition(7.0f, 8.0f);
    EditHistory::Get().RecordSpawn(object);
}

// The order matters: the object is recorded while it still exists, then removed, then flushed so
// that later objects have moved up before the next action picks an index.
void Delete(std::size_t index)
{
    GameObject* object = GameObjectManager::Get()->Objects().at(index);
    EditHistory::Get().RecordDelete(object);
    GameObjectManager::Get()->Remove(object);
    GameObjectManager::Get()->FlushDeletes();
}

void EditMesh(std::size_t index)
{
    GameObject& object = *GameObjectManager::Get()->Objects().at(index);
    EditHistory& history = EditHistory::Get();
    // Three frames add 0.5 each to vertex 1, taking x from 1 to 2.5, and append one vertex each,
    // taking the count from 3 to 6. Only the last frame passes false to Seen, so all of it is one
    // step.
    for (int frame = 0; frame < 3; ++frame)
    {
        history.mesh.Watch(&object);
        MeshInstance* part = GetModel(&object)->GetInstance(0);
        part->GetMesh()->GetVertices()[1].x += 0.5f;
        part->GetMesh()->GetVertices().emplace_back(2.0f, 2.0f);
        part->SetColour(0, Colour(0.0f, 1.0f, 0.0f, 1.0f));
        history.mesh.Seen(frame < 2);
    }
}

TEST_F(History, UndoingEverythingThenRedoingItGivesTheSameSavedFileByteForByte)
{
    // Indexes are read when the action runs, so they refer to the list as the earlier actions of
    // the same sequence left it.
    const std::vector<std::vector<Action>> sequences = {
        {{"drag", [] { Drag(1, 50.0f, 60.0f); }}},
        {{"edit scale", [] { EditField(1, [](GameObject& o) { GetTransform(&o)->SetScale(4.0f, 5.0f); }); }},
         {"edit variable", [] { EditField(2, [](GameObject& o) { o.strings["tag"] += "x"; }); }}},
        {{"spawn", [] { Spawn("Crate"); }}, {"drag it", [] { Drag(3, -20.0f, 4.0f); }}},
        {{"delete middle", [] { Delete(1); }}, {"drag first", [] { Drag(0, 3.0f, 3.0f); }}},
        {{"edit collider", [] { EditField(0, [](GameObject& o) { GetCollider(&o)->SetWidth(33.0f); }); }},
         {"delete it", [] { Delete(0); }},
         {"spawn shape", [] { Spawn("Shape"); }}},
        {{"gravity", [] { EditField(1, [](GameObject& o) { GetPhysics(&o)->SetGravity(false); }); }},
         {"mass", [] { EditField(1, [](GameObject& o) { GetPhysics(&o)->SetMass(9.0f); }); }},
         {"rotation", [] { EditField(2, [](GameObject& o) { GetTransform(&o)->SetRotation(45.0f); }); }}},
    };
    for (const std::vector<Action>& sequence : sequences)
    {
        GameStateManager::Get()->Reset();
        EditHistory& history = EditHistory::Get();
        history.Clear();
        // Every object written from its live state, as an undone or redone one is, so that the files
        // compare like with like (an untouched object is copied from the file as it was written there).
        for (GameObject* object : GameObjectManager::Get()->Objects())
        {
            object->edited = true;
        }
        // Taken anew for each sequence, after the reload, so the undone level is compared with
        // that sequence's own start.
        const std::string original = Saved();
        EXPECT_FALSE(history.IsDirty());
        for (const Action& action : sequence)
        {
            action.run();
        }
        Flush();
        const std::string edited = Saved();
        const std::string label = sequence.front().what;
        // A sequence that changed nothing would pass the undo and redo comparisons without testing
        // them, so it stops here.
        ASSERT_NE(edited, original) << label;
        ASSERT_EQ(history.UndoCount(), sequence.size()) << label << ": one step per action";
        // The saved point is set at the fully edited end. Undoing therefore moves away from it and
        // must show unsaved work, and redoing everything must arrive back at it and show none.
        history.MarkSaved();
        while (history.CanUndo())
        {
            EXPECT_FALSE(history.Undo().empty());
            Flush();
        }
        EXPECT_TRUE(history.IsDirty()) << label;
        EXPECT_EQ(Saved(), original) << label << ": undo all";
        while (history.CanRedo())
        {
            EXPECT_FALSE(history.Redo().empty());
            Flush();
        }
        EXPECT_EQ(Saved(), edited) << label << ": redo all";
        EXPECT_FALSE(history.IsDirty()) << label << ": back where it was saved";
    }
}

TEST_F(History, UndoingADeleteBringsBackTheSameObjectInItsPlace)
{
    // The two changes below go straight to the object without a recorded step. Undoing the delete
    // must bring back speed 6.5 from the live object, not the 4 in the level file. This reference
    // is valid only until the shape is deleted.
    GameObject& shape = At(2);
    shape.floats["speed"] = 6.5f;
    GetTransform(&shape)->SetRotation(12.0f);
    Delete(0); // the shape moves up to place 1
    Delete(1);
    ASSERT_EQ(Objects().size(), 1u);
    EditHistory& history = EditHistory::Get();
    // Steps come back last first: the shape returns to place 1, and then the crate returns to
    // place 0 and pushes it to place 2.
    EXPECT_EQ(history.Undo(), "delete of Shape");
    EXPECT_EQ(history.Undo(), "delete of Crate");
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(At(0).name, "Crate");
    EXPECT_EQ(GetTransform(&At(0))->GetPosition().x, -5.0f);
    EXPECT_FALSE(GetPhysics(&At(0))->GetGravity()) << "its own gravity, not its type's";
    GameObject& back = At(2);
    EXPECT_EQ(back.name, "Shape");
    EXPECT_EQ(back.floats.at("speed"), 6.5f);
    EXPECT_EQ(back.strings.at("tag"), "red");
    EXPECT_EQ(GetTransform(&back)->GetRotation(), 12.0f);
    EXPECT_EQ(Editor::Get()->selectedObject, &At(0)) << "what came back is selected";

    // The rebuilt objects are new, yet steps recorded about the old ones still reach them.
    EXPECT_EQ(history.Redo(), "delete of Crate");
    Flush();
    // The crate that goes away here was the selected object, so the selection has to be dropped
    // with it or it would point at a deleted object.
    EXPECT_EQ(Editor::Get()->selectedObject, nullptr);
    EXPECT_EQ(history.Redo(), "delete of Shape");
    Flush();
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(At(0).name, "Crate");
}

TEST_F(History, ADragOrAFieldHeldForManyFramesIsOneStepOfWhatTheEditorChanged)
{
    EditHistory& history = EditHistory::Get();
    GameObject& crate = At(1);
    Drag(1, 40.0f, 0.0f);
    EXPECT_EQ(history.UndoCount(), 1u);

    // The game moves the crate while the designer drags its mass: only the mass is the designer's.
    for (int frame = 0; frame < 3; ++frame)
    {
        history.fields.Watch(&crate);
        GetPhysics(&crate)->SetMass(2.0f + frame);
        history.fields.Seen(true);
        GetTransform(&crate)->SetPosition(40.0f, -10.0f * frame); // falling between frames
    }
    history.fields.Watch(&crate);
    history.fields.Seen(false); // let go
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_EQ(history.Undo(), "edit of Crate");
    EXPECT_EQ(GetPhysics(&crate)->GetMass(), 1.0f);
    EXPECT_EQ(GetTransform(&crate)->GetPosition().y, -20.0f) << "where the game put it";
    EXPECT_EQ(history.Undo(), "move of Crate");
    EXPECT_EQ(GetTransform(&crate)->GetPosition().x, 10.0f);
    EXPECT_EQ(GetTransform(&crate)->GetPosition().y, 20.0f);

    // A grab that moves nothing, and a field looked at without a change, leave no step.
    history.drag.Start(crate, ObjectSnapshot::Position);
    history.drag.Finish();
    history.fields.Watch(&crate);
    history.fields.Seen(false);
    EXPECT_EQ(history.UndoCount(), 0u);
    EXPECT_EQ(history.RedoCount(), 2u) << "nothing new was done, so redo is kept";
}

TEST_F(History, MeshEditsUndoAndRedoTheVerticesFacesAndColours)
{
    GameObject& shape = At(2);
    // The same part is read again after Undo and Redo, so the history has to put the old values
    // into the existing instance and not swap in another one.
    MeshInstance* part = GetModel(&shape)->GetInstance(0);
    // A copy, not a reference, since the edit changes the live vertices in place.
    const std::vector<glm::vec2> vertices = part->GetMesh()->GetVertices();
    EditMesh(2);
    EditHistory& history = EditHistory::Get();
    ASSERT_EQ(history.UndoCount(), 1u) << "three frames of one widget are one step";
    const std::vector<glm::vec2> edited = part->GetMesh()->GetVertices();
    EXPECT_EQ(edited.size(), 6u);
    EXPECT_EQ(history.Undo(), "mesh edit of Shape");
    EXPECT_EQ(part->GetMesh()->GetVertices(), vertices);
    EXPECT_EQ(part->GetColours()[0], Colour(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(history.Redo(), "mesh edit of Shape");
    EXPECT_EQ(part->GetMesh()->GetVertices(), edited);
    EXPECT_EQ(part->GetColours()[0], Colour(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(History, TheUnsavedMarkFollowsTheStepsSinceTheLastSaveOrLoad)
{
    EditHistory& history = EditHistory::Get();
    // The rows build on one another and cannot be reordered. The hard case is in the middle: one
    // step is saved, undone, and replaced by another drag. There is again one step, but not the
    // saved one, so neither it nor the undo after it may count as saved. The recovery row has no
    // steps at all and must still be unsaved.
    const struct
    {
        const char* what;
        std::function<void()> run;
        bool dirty;
    } steps[] = {
        {"loaded", [] {}, false},
        {"a drag", [] { Drag(0, 1.0f, 1.0f); }, true},
        {"undone", [&history] { history.Undo(); }, false},
        {"redone", [&history] { history.Redo(); }, true},
        {"saved", [&history] { history.MarkSaved(); }, false},
        {"undone after the save", [&history] { history.Undo(); }, true},
        {"another drag drops the saved state's redo", [] { Drag(1, 2.0f, 2.0f); }, true},
        {"undone again", [&history] { history.Undo(); }, true},
        {"reloaded",
         []
         {
             GameStateManager::Get()->Reset();
             EditHistory::Get().Clear();
         },
         false},
        {"restored from a recovery copy", [&history] { history.MarkUnsaved(); }, true},
        {"saved", [&history] { history.MarkSaved(); }, false},
    };
    for (const auto& step : steps)
    {
        step.run();
        EXPECT_EQ(history.IsDirty(), step.dirty) << step.what;
    }
}

TEST_F(History, KeepsAtLeastTwoHundredStepsAndStaysWithinItsBounds)
{
    EditHistory& history = EditHistory::Get();
    GameObject& crate = At(0);
    // Fifty steps more than the history holds, so the first fifty fall out. Step i leaves x = i,
    // and undoing all that remain ends at the position after step 50, hence x = 50 below.
    const std::size_t steps = EditHistory::maxSteps + 50;
    for (std::size_t i = 1; i <= steps; ++i)
    {
        const ObjectSnapshot before = ObjectSnapshot::Of(crate);
        GetTransform(&crate)->SetPosition(static_cast<float>(i), 0.0f);
        history.RecordChange(crate, before, ObjectSnapshot::Position);
    }
    EXPECT_EQ(history.UndoCount(), EditHistory::maxSteps);
    EXPECT_LE(history.Bytes(), EditHistory::byteBudget);
    for (std::size_t i = 0; i < EditHistory::maxSteps; ++i)
    {
        ASSERT_FALSE(history.Undo().empty()) << i;
    }
    EXPECT_EQ(history.Undo(), "") << "the oldest steps were let go";
    EXPECT_EQ(GetTransform(&crate)->GetPosition().x, 50.0f);
    EXPECT_TRUE(history.IsDirty()) << "the level as loaded is out of reach: still unsaved";

    // Heavy steps (a big mesh each) stop at the byte budget, but never below the steps promised.
    history.Clear();
    GameObject& shape = At(2);
    Mesh& mesh = *GetModel(&shape)->GetInstance(0)->GetMesh();
    // Each step keeps 4000 points before and after: at 8 bytes a point, 2 * 32,000 = 64,000 bytes.
    // The fill value differs on every pass, so each one is a real change. The first is lighter on
    // its old side, which is still the triangle.
    for (int i = 0; i < 400; ++i)
    {
        const MeshSnapshot before = MeshSnapshot::Of(shape);
        mesh.GetVertices().assign(4000, glm::vec2(static_cast<float>(i)));
        history.RecordMeshChange(shape, before);
    }
    EXPECT_EQ(history.UndoCount(), EditHistory::minSteps) << "over the budget, the steps promised stay";
    // The 4096 bytes a step are leeway for what a step holds besides its two sets of points.
    EXPECT_LE(history.Bytes(), EditHistory::minSteps * (2 * 4000 * sizeof(glm::vec2) + 4096));
    for (int i = 0; i < 600; ++i) // light steps again: the budget lets more of them in
    {
        const ObjectSnapshot before = ObjectSnapshot::Of(shape);
        GetTransform(&shape)->SetPosition(static_cast<float>(i), 1.0f);
        history.RecordChange(shape, before, ObjectSnapshot::Position);
    }
    // More than 600 means that all the light steps went in and some heavy ones are still there
    // beneath them, while the total is back within the budget.
    EXPECT_GT(history.UndoCount(), 600u);
    EXPECT_LE(history.Bytes(), EditHistory::byteBudget);
}

/// The level's file and the meshes' files, and what the editor says is unsaved, side by side.
struct Unsaved
{
    bool level;
    // The number of entries in UnsavedMeshes, which lists the ids of objects and not of mesh
    // files.
    std::size_t meshes;
};

TEST_F(History, AMeshEditIsUnsavedWorkOfItsOwnThatOnlySavingItsModelClears)
{
    EditHistory& history = EditHistory::Get();
    EditorStatus status;
    GameObject& shape = At(2);
    const std::string meshFile = ReadFile(folder / "Assets/Meshes/Tri.json");
    // The rows are one running story. Level and mesh each have their own saved point: the level is
    // saved with the drag in it, so undoing the drag makes the level unsaved, and the model is
    // saved with the mesh edit in it, so undoing that makes the mesh unsaved again.
    const struct
    {
        const char* what;
        std::function<void()> run;
        Unsaved after;
    } steps[] = {
        {"loaded", [] {}, {false, 0}},
        {"a mesh edit", [] { EditMesh(2); }, {false, 1}},
        {"undone", [&history] { history.Undo(); }, {false, 0}},
        {"redone", [&history] { history.Redo(); }, {false, 1}},
        {"a drag", [] { Drag(0, 3.0f, 3.0f); }, {true, 1}},
        {"the level saved alone", [&status] { EditorFiles::SaveState(status, ""); }, {false, 1}},
        {"the model saved", [&status, &shape] { EditorFiles::SaveModel(status, &shape); }, {false, 0}},
        {"the drag undone", [&history] { history.Undo(); }, {true, 0}},
        {"the mesh edit undone", [&history] { history.Undo(); }, {true, 1}},
        {"everything saved", [&history] { history.MarkSaved(); }, {false, 0}},
    };
    for (const auto& step : steps)
    {
        step.run();
        EXPECT_EQ(history.LevelDirty(), step.after.level) << step.what;
        EXPECT_EQ(history.UnsavedMeshes().size(), step.after.meshes) << step.what;
        EXPECT_EQ(history.IsDirty(), step.after.level || step.after.meshes > 0) << step.what << ": the star";
        // Tied to the row's label in the table above; the two have to be changed together or these
        // file checks no longer run.
        if (std::string(step.what) == "the model saved")
        {
            EXPECT_NE(ReadFile(folder / "Assets/Meshes/Tri.json"), meshFile) << "the edit reached its file";
            EXPECT_EQ(history.UnsavedMeshes(), std::vector<std::int32_t>{}) << status.Text();
        }
    }
}

TEST_F(History, SavingTheWorkWritesTheLevelAndEveryEditedMeshAndClearsTheStar)
{
    EditHistory& history = EditHistory::Get();
    EditorStatus status;
    EditMesh(2);
    Drag(1, 50.0f, 60.0f);
    ASSERT_EQ(history.UnsavedMeshes(), std::vector<std::int32_t>{At(2).id});
    ASSERT_TRUE(EditorFiles::SaveWork(status)) << status.Text();
    EXPECT_TRUE(status.Succeeded()) << status.Text();
    EXPECT_NE(status.Text().find("Saved game state \"Lab\""), std::string::npos) << status.Text();
    EXPECT_NE(status.Text().find("edited mesh(es) of model(s) \"Tri\""), std::string::npos) << status.Text();
    EXPECT_FALSE(history.IsDirty());

    // The files are read back from disk, so the checks do not depend on what the status text
    // claims.
    const JsonFile level(folder / "Assets/GameStates/Lab.json");
    EXPECT_EQ(level.root["GameObjects"][1]["position"]["x"].asFloat(), 50.0f);
    const JsonFile mesh(folder / "Assets/Meshes/Tri.json");
    ASSERT_EQ(mesh.root["vertex"].size(), 6u) << mesh.ToText();
    EXPECT_EQ(mesh.root["vertex"][1]["x"].asFloat(), 2.5f);
    const JsonFile model(folder / "Assets/Models/Tri.json");
    EXPECT_EQ(model.root["meshinfo"][0]["color"][0]["green"].asFloat(), 1.0f) << "the colour too";
}

TEST_F(History, LoadingAModelAndSavingItAsANewOneAreStepsToUndoThatMarkTheLevelUnsaved)
{
    std::string other = triModel; // the same triangle under another model name
    // Five characters are the name with its quotes. Only the first match is replaced, which is the
    // model's "name"; the "meshpath" further on stays "Tri", so both models use the same mesh
    // file.
    other.replace(other.find("\"Tri\""), 5, "\"Other\"");
    folder.Write("Assets/Models/Other.json", other);
    const struct
    {
        const char* what;
        std::function<bool(EditorStatus&, GameObject&)> run;
        const char* model;
    } actions[] = {
        {"Load...",
         [](EditorStatus& status, GameObject& o) { return EditorFiles::LoadModel(status, &o, "Other"); },
         "Other"},
        {"Save Gameobject As...",
         [](EditorStatus& status, GameObject& o) { return EditorFiles::SaveObjectAs(status, &o, "Mine"); },
         "Mine"},
    };
    for (const auto& action : actions)
    {
        SCOPED_TRACE(action.what);
        EditHistory& history = EditHistory::Get();
        history.Clear(); // the last case's work is dropped, so the reload does not ask about it
        GameStateManager::Get()->Reset();
        // Leaves an unsaved mesh edit first, so the checks can tell that the action itself clears
        // the mesh's mark while it marks the level.
        EditMesh(2);
        EditorStatus status;
        // The object is looked up after the reload, not held from the case before.
        ASSERT_TRUE(action.run(status, At(2))) << status.Text();
        EXPECT_EQ(GetModel(&At(2))->modelName, action.model);
        EXPECT_TRUE(history.LevelDirty()) << "the level names another model now";
        EXPECT_TRUE(history.UnsavedMeshes().empty()) << "the mesh on the object is the one in its files";
        EXPECT_EQ(history.UndoCount(), 2u) << "the mesh edit and this";
        EXPECT_EQ(history.Undo(), "edit of Shape");
        EXPECT_EQ(GetModel(&At(2))->modelName, "Tri") << "undo puts the old model back";
        EXPECT_EQ(history.Redo(), "edit of Shape");
        EXPECT_EQ(GetModel(&At(2))->modelName, action.model);
    }
}

TEST_F(History, ASaveThatLeavesAValueOutWarnsInsteadOfReportingSuccess)
{
    EditorStatus status;
    // JSON has no number for infinity, so the value cannot be written. The save still returns true
    // with the key left out, and only the warning tells the designer. "Entry 3" in the message
    // counts from one: it is index 2 here.
    At(2).floats["speed"] = std::numeric_limits<float>::infinity();
    At(2).edited = true; // as an edit in the object editor marks it
    ASSERT_TRUE(EditorFiles::SaveState(status, ""));
    EXPECT_TRUE(status.Warned());
    EXPECT_FALSE(status.Succeeded()) << "not the green success";
    EXPECT_NE(status.Text().find("leaving out 1 value(s) that are not finite numbers: Shape (entry 3) "
                                 "variables.speed"),
              std::string::npos)
        << status.Text();
    const JsonFile level(folder / "Assets/GameStates/Lab.json");
    EXPECT_FALSE(level.root["GameObjects"][2]["variables"].isMember("speed"));

    // The same status object is used again, so this also checks that a later complete save
    // replaces the earlier warning.
    At(2).floats["speed"] = 4.0f;
    At(2).edited = true;
    ASSERT_TRUE(EditorFiles::SaveState(status, ""));
    EXPECT_FALSE(status.Warned());
    EXPECT_TRUE(status.Succeeded()) << status.Text();
}

TEST_F(History, AMeshWithAPointNoFileCanHoldIsNotWrittenAtAll)
{
    EditorStatus status;
    const std::string meshFile = ReadFile(folder / "Assets/Meshes/Tri.json");
    Mesh& mesh = *GetModel(&At(2))->GetInstance(0)->GetMesh();
    // The message counts vertices from zero, so "vertex 1" is this one, unlike the entry numbers
    // in the level's warning.
    mesh.GetVertices()[1].x = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(EditorFiles::SaveModel(status, &At(2)));
    EXPECT_NE(status.Text().find("vertex 1 is not a finite number"), std::string::npos) << status.Text();
    EXPECT_EQ(ReadFile(folder / "Assets/Meshes/Tri.json"), meshFile) << "never a vertex without its \"x\"";
    std::string problem;
    // Calls the mesh's own save directly: the problem comes back through the pointer, with the
    // same wording that the editor's status shows.
    EXPECT_EQ(mesh.Save("Tri", &problem), 2);
    EXPECT_EQ(problem, "vertex 1 is not a finite number");
}

} // namespace

/*
 * Saves, loads and reloads models, meshes and game states through EditorFiles, against real files
 * in a temporary game folder. The paths are relative, so the fixture makes that folder the working
 * directory before a test builds an object, and goes back afterwards. Most checks come in pairs:
 * the status line says what happened, and the disk or the object in memory shows that it did.
 * Refused and failed operations must leave names, files and the level as they were. The last test
 * needs no folder and steps the status line's clock by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "EditorFixtures.h"
#include "editor/EditorFiles.h"
#include "editor/EditorStatus.h"
#include "engine/EventManager.h"
#include "engine/JsonFile.h"
#include "graphics/Mesh.h"
#include "graphics/Model.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "support/TempFolder.h"

using namespace EditorTests;
using TestSupport::ReadFile;
namespace fs = std::filesystem;

namespace
{

/// An object wearing the model `model`.
class Shape : public GameObject
{
public:
    // The model is looked up by name under the working directory, so a Shape has to be built after
    // SetUp has changed into the game folder.
    explicit Shape(const std::string& model)
    {
        name = "Shape";
        AddComponent<Transform>();
        AddComponent<Model>(model);
    }
    // Cloning goes by `defaultName`, not by `modelName`, which SaveObjectAs changes.
    GameObject* Clone() const override { return new Shape(GetModel(this)->defaultName); }
};

// One face over three vertices. Vertex 2, at (0, 1), is the one the mesh editor test moves, so its
// y tells the versions apart.
const char* const triangle = R"({"version": 2, "name": "Tri", "center": {"x": 0, "y": 0},
    "boundingbox": {"x": 1, "y": 1}, "vertex": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 0, "y": 1}],
    "face": [{"point1": 0, "point2": 1, "point3": 2, "color": 0}]})";

/// Two instances of the same mesh: saved under one name they would overwrite each other.
const char* const twoParts = R"({"version": 2, "name": "Two", "meshinfo": [
    {"name": "left", "meshpath": "Tri", "affine": [[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]],
     "color": [{"red": 1, "green": 0, "blue": 0, "alpha": 1}]},
    {"name": "right", "meshpath": "Tri", "affine": [[1,0,0,5],[0,1,0,0],[0,0,1,0],[0,0,0,1]],
     "color": [{"red": 0, "green": 0, "blue": 1, "alpha": 1}]}]})";

/// Works in a private game folder holding a mesh, a two-part model and a state folder.
class Files : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.Write("Assets/Meshes/Tri.json", triangle);
        folder.Write("Assets/Models/Two.json", twoParts);
        fs::create_directories(folder / "Assets/GameStates");
        // The working directory belongs to the whole process. The state folder set below is
        // relative and resolves against it.
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
        GameStateManager::Destroy();
        GameStateManager::Get()->SetFolder("./Assets/GameStates/");
    }
    void TearDown() override
    {
        GameStateManager::Destroy();
        // Events still queued by this test are dropped, so they do not reach the next one.
        EventManager::Get().ClearQueue();
        // The process leaves the temporary folder here, before the `folder` member is destroyed,
        // which happens after TearDown.
        ASSERT_EQ(chdir(TINDRA_SOURCE_DIR), 0);
    }
    std::string Read(const std::string& name) const { return ReadFile(folder / name); }
    bool Exists(const std::string& name) const { return fs::exists(folder / name); }

    TestSupport::TempFolder folder;
    EditorStatus status;
};

TEST_F(Files, SaveObjectAsGivesEveryMeshOfTheModelAFileOfItsOwn)
{
    Shape shape("Two");
    Model* model = GetModel(&shape);
    ASSERT_EQ(model->GetInstances().size(), 2u);
    // The bytes from before the save, to show later that saving under a new name does not write
    // back to the source mesh.
    const std::string originalMesh = Read("Assets/Meshes/Tri.json");

    ASSERT_TRUE(EditorFiles::SaveObjectAs(status, &shape, "Crate")) << status.Text();
    EXPECT_TRUE(status.Succeeded());
    EXPECT_NE(status.Text().find("Saved model \"Crate\""), std::string::npos) << status.Text();
    EXPECT_EQ(model->modelName, "Crate");

    const JsonFile written("Assets/Models/Crate.json");
    ASSERT_EQ(written.root["meshinfo"].size(), 2u);
    EXPECT_EQ(written.root["name"].asString(), "Crate");
    // Both parts came from "Tri". The first takes the model's new name and the second gets a
    // suffix, so the two files do not overwrite each other.
    EXPECT_EQ(written.root["meshinfo"][0]["meshpath"].asString(), "Crate");
    EXPECT_EQ(written.root["meshinfo"][1]["meshpath"].asString(), "Crate_1");
    EXPECT_EQ(JsonFile("Assets/Meshes/Crate.json").root["name"].asString(), "Crate");
    EXPECT_EQ(JsonFile("Assets/Meshes/Crate_1.json").root["name"].asString(), "Crate_1");
    EXPECT_EQ(Read("Assets/Meshes/Tri.json"), originalMesh) << "the mesh it was loaded from is untouched";

    // The saved model loads back whole: both parts, each from its own mesh, in place.
    Shape again("Crate");
    const Model* loaded = GetModel(&again);
    ASSERT_EQ(loaded->GetInstances().size(), 2u);
    EXPECT_EQ(loaded->GetInstance(1)->GetName(), "right");
    // Index 3 is the fourth value of the first matrix row, the x offset. The file gives the right
    // part 5 there and the left part 0, so this also shows that the parts did not change places.
    EXPECT_EQ(loaded->GetInstance(1)->affine[3], 5.0f);
    EXPECT_EQ(loaded->GetInstance(1)->GetMesh()->GetName(), "Crate_1");
    EXPECT_EQ(loaded->GetInstance(1)->GetMesh()->GetFaces().size(), 1u);
    EXPECT_EQ(loaded->GetInstance(0)->GetColours()[0], Colour(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(Files, ARefusedOrFailedObjectSaveKeepsTheNamesAndTheFiles)
{
    Shape shape("Two");
    Model* model = GetModel(&shape);
    // No name at all, a path that climbs out of the folder, an absolute path and a subfolder: a
    // name has to be a plain file name.
    for (const char* bad : {"", "../Crate", "/tmp/Crate", "a/b"})
    {
        EXPECT_FALSE(EditorFiles::SaveObjectAs(status, &shape, bad)) << bad;
        EXPECT_FALSE(status.Succeeded());
        EXPECT_NE(status.Text().find("not saved"), std::string::npos) << status.Text();
    }
    // The second mesh's file cannot be written: a folder stands where it would go.
    fs::create_directories(folder / "Assets/Meshes/Crate_1.json/inside");
    // The folder in the way is not empty, so a file can be neither written nor renamed over it.
    // The name "Crate" itself is fine, which makes this a failure while writing rather than a
    // refusal.
    EXPECT_FALSE(EditorFiles::SaveObjectAs(status, &shape, "Crate"));
    EXPECT_NE(status.Text().find("Could not save mesh \"Crate_1\" ("), std::string::npos) << status.Text();
    EXPECT_NE(status.Text().find("model \"Crate\" was not written"), std::string::npos) << status.Text();
    // A model file here would name a mesh, "Crate_1", that does not exist on disk, so a failed
    // mesh must keep the model from being written.
    EXPECT_FALSE(Exists("Assets/Models/Crate.json"));
    EXPECT_EQ(model->modelName, "Two") << "the names go back to what they were";
    // Both instances are checked because the save would have given them different names, "Crate"
    // and "Crate_1".
    EXPECT_EQ(model->GetInstance(0)->GetMesh()->GetName(), "Tri");
    EXPECT_EQ(model->GetInstance(1)->GetMesh()->GetName(), "Tri");

    EXPECT_FALSE(EditorFiles::SaveObjectAs(status, nullptr, "Crate"));
    EXPECT_NE(status.Text().find("no object is selected"), std::string::npos) << status.Text();
    // The fixture's Crate has a transform, a collider and physics but no Model component, so there
    // is nothing to save.
    Crate bare;
    EXPECT_FALSE(EditorFiles::SaveObjectAs(status, &bare, "Crate"));
    EXPECT_NE(status.Text().find("Crate has no model"), std::string::npos) << status.Text();
}

TEST_F(Files, TheMeshEditorsSaveWritesTheModelAndEachMeshUnderItsOwnName)
{
    Shape shape("Two");
    Model* model = GetModel(&shape);
    model->GetInstance(0)->GetMesh()->GetVertices()[2] = {0.0f, 3.0f}; // an edit in the mesh editor
    ASSERT_TRUE(EditorFiles::SaveModel(status, &shape)) << status.Text();
    EXPECT_EQ(JsonFile("Assets/Meshes/Tri.json").root["vertex"][2]["y"].asFloat(), 3.0f);
    EXPECT_EQ(JsonFile("Assets/Models/Two.json").root["meshinfo"].size(), 2u);

    // "Reload All" brings back what is on disk, dropping what was not saved.
    model->GetInstance(0)->GetMesh()->GetVertices()[2] = {0.0f, 9.0f};
    // The reload goes over the objects in the manager. `shape` lives on the stack and was never
    // added, which is why the message below counts 1 object and not 2.
    GameObjectManager::Get()->Add(new Shape("Two"));
    Shape* live = static_cast<Shape*>(GameObjectManager::Get()->Objects().back());
    // Vertex 2 has had three heights: 1 in the first file, 3 as saved above, 9 here without
    // saving. After the reload 3 must be back.
    GetModel(live)->GetInstance(0)->GetMesh()->GetVertices()[2] = {0.0f, 9.0f};
    EditorFiles::ReloadAllModels(status);
    EXPECT_EQ(GetModel(live)->GetInstance(0)->GetMesh()->GetVertices()[2], glm::vec2(0.0f, 3.0f));
    EXPECT_NE(status.Text().find("Reloaded the models of 1 objects"), std::string::npos) << status.Text();
    // The manager outlives the test, so the object is removed while the game folder is still the
    // working directory.
    GameObjectManager::Get()->Clear();
}

TEST_F(Files, LoadingAModelThatDoesNotExistKeepsTheOldOne)
{
    Shape shape("Two");
    EXPECT_FALSE(EditorFiles::LoadModel(status, &shape, "Missing"));
    EXPECT_NE(status.Text().find("No model \"Missing\""), std::string::npos) << status.Text();
    EXPECT_EQ(GetModel(&shape)->modelName, "Two");
    EXPECT_EQ(GetModel(&shape)->GetInstances().size(), 2u);
    // This path would lead back to the existing Two.json, so the refusal is about the form of the
    // name and not about a missing file.
    EXPECT_FALSE(EditorFiles::LoadModel(status, &shape, "../Models/Two"));

    folder.Write("Assets/Models/One.json", R"({"version": 2, "name": "One", "meshinfo": [
        {"name": "only", "meshpath": "Tri", "affine": [[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]],
         "color": []}]})");
    EXPECT_TRUE(EditorFiles::LoadModel(status, &shape, "One")) << status.Text();
    EXPECT_EQ(GetModel(&shape)->modelName, "One");
    // Down from two instances to one: loading replaces the parts instead of adding to them.
    EXPECT_EQ(GetModel(&shape)->GetInstances().size(), 1u);
}

TEST_F(Files, StateSavesReportWhatWasWrittenOrWhyNothingWas)
{
    GameObjectManager::Get()->Add(new Crate());
    // An empty name means the current state, and the manager made in SetUp has none yet.
    EXPECT_FALSE(EditorFiles::SaveState(status, "")) << "no state loaded, no file to save to";
    EXPECT_NE(status.Text().find("no game state is loaded"), std::string::npos) << status.Text();

    ASSERT_TRUE(EditorFiles::SaveState(status, "Level")) << status.Text();
    EXPECT_NE(status.Text().find("Saved game state \"Level\" (1 objects)"), std::string::npos)
        << status.Text();
    // Saving under a name makes that state the current one, which the save with an empty name
    // further down relies on.
    EXPECT_EQ(GameStateManager::Get()->Current(), "Level");
    const std::string saved = Read("Assets/GameStates/Level.json");

    // With a second crate the level differs from the file, so a write that should not have
    // happened would change the bytes compared below.
    GameObjectManager::Get()->Add(new Crate());
    for (const char* bad : {"../Level", "/Level", ".."})
    {
        EXPECT_FALSE(EditorFiles::SaveState(status, bad)) << bad;
        EXPECT_FALSE(status.Succeeded());
        EXPECT_NE(status.Text().find("Game state not saved as"), std::string::npos) << status.Text();
    }
    EXPECT_EQ(Read("Assets/GameStates/Level.json"), saved);
    // Where "../Level" would have landed, one folder above the states.
    EXPECT_FALSE(Exists("Assets/Level.json"));

    fs::create_directories(folder / "Assets/GameStates/Taken.json/inside");
    EXPECT_FALSE(EditorFiles::SaveState(status, "Taken"));
    EXPECT_NE(status.Text().find("Could not save game state \"Taken\" ("), std::string::npos)
        << status.Text();
    EXPECT_NE(status.Text().find("the old file is unchanged"), std::string::npos) << status.Text();
    // A failed save must not switch the current state, or the next save without a name would go to
    // "Taken".
    EXPECT_EQ(GameStateManager::Get()->Current(), "Level");

    ASSERT_TRUE(EditorFiles::SaveState(status, "")) << status.Text();
    // The file held one crate and now holds two, so different bytes prove that it was written
    // again.
    EXPECT_NE(Read("Assets/GameStates/Level.json"), saved) << "Ctrl+S writes the current state's file";
    GameObjectManager::Get()->Clear();
}

TEST_F(Files, ChangingToAStateThatDoesNotExistLeavesTheLevelAsItWas)
{
    GameObjectManager::Get()->Add(new Crate());
    ASSERT_TRUE(EditorFiles::SaveState(status, "Here"));
    EXPECT_FALSE(EditorFiles::ChangeState(status, "Nowhere"));
    EXPECT_NE(status.Text().find("No game state \"Nowhere\""), std::string::npos) << status.Text();
    EXPECT_NE(status.Text().find("\"Here\" stays as it is"), std::string::npos) << status.Text();
    EXPECT_EQ(GameStateManager::Get()->Current(), "Here");
    // The missing state has to be noticed before the level is cleared, since there would be
    // nothing to put in its place.
    EXPECT_EQ(GameObjectManager::Get()->Objects().size(), 1u) << "the level is not cleared";

    EXPECT_FALSE(EditorFiles::ChangeState(status, "Here")) << "already current";
    // The file behind this path exists, yet a name with folders in it is refused, as it is for
    // models.
    EXPECT_FALSE(EditorFiles::ChangeState(status, "../GameStates/Here"));
    EXPECT_EQ(GameObjectManager::Get()->Objects().size(), 1u);

    folder.Write("Assets/GameStates/There.json", R"({"GameObjects": []})");
    EXPECT_TRUE(EditorFiles::ChangeState(status, "There")) << status.Text();
    EXPECT_EQ(GameStateManager::Get()->Current(), "There");
    // "There" holds no objects, so an empty list shows that the crate of "Here" was removed by the
    // change.
    EXPECT_TRUE(GameObjectManager::Get()->Objects().empty());
}

TEST(EditorStatusLine, AMessageStaysForAFewSecondsOfUiTime)
{
    EditorStatus status;
    // Report also prints the message to standard output, prefixed with "Editor: " and ended with a
    // newline.
    testing::internal::CaptureStdout();
    status.Report(false, "Could not save");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Editor: Could not save\n");
    EXPECT_FALSE(status.Succeeded());
    // 299 steps of 1/60 s make about 4.98 s, just short of five. The 2/60 s after the loop brings
    // it to about 5.02 s, a margin on both sides that float rounding does not use up.
    for (int frame = 0; frame < 299; ++frame)
    {
        status.Advance(1.0f / 60.0f);
    }
    EXPECT_EQ(status.Text(), "Could not save") << "still shown just before five seconds";
    status.Advance(2.0f / 60.0f);
    EXPECT_EQ(status.Text(), "");
    status.Report(true, "Saved");
    EXPECT_TRUE(status.Succeeded());
    EXPECT_EQ(status.Text(), "Saved");
}

} // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "EditorSessionFixture.h"

using namespace TestSupport;
using namespace EditorTests;
namespace fs = std::filesystem;

namespace
{

// Where things are on the 1280 x 720 window: the editor window at (60, 60), the mesh editor at (800, 60),
// modal dialogs centred; rows are 42 pixels at the editor's 32-pixel font.
constexpr const char* meshLoadItem = "860 233";   // its "Load..."
constexpr const char* verticesHeader = "900 272"; // the mesh editor's "Vertices"
constexpr const char* vertex4X = "1012 518";      // the x of "Vertex 4" (0 in the box's mesh)
constexpr const char* overwriteYes = "545 416";   // "Overwrite LEVEL?"
constexpr const char* overwriteCancel = "733 416";
constexpr const char* exitYes = "546 399"; // "Exit?"
constexpr const char* exitCancel = "733 399";
constexpr const char* guardSave = "452 416"; // "Unsaved Changes"
constexpr const char* guardCancel = "828 416";
constexpr const char* deleteYes = "545 419"; // "Delete GameObject?"
// The selected box's "X Position" field, shown without scrolling.
constexpr const char* xField = "175 446";

// A wide platform under the dialogs, a box on it at the centre of the view (pixel 640, 310) and a crane.
constexpr const char* lab = R"({"GameObjects": [
    {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
    {"name": "Box", "position": {"x": 0, "y": 10}, "scale": {"x": 20, "y": 20}},
    {"name": "Crane", "position": {"x": 100, "y": 12}}]})";
constexpr const char* other = R"({"GameObjects": [{"name": "Crane"}]})";

bool Says(const ProgramResult& run, const std::string& text)
{
    return run.output.find(text) != std::string::npos;
}

/// The real game in a private folder with its own copies of the models and meshes, in the level above.
class SafeEdits : public EditorSessionFixture
{
protected:
    void SetUp() override
    {
        MakeGameFolder(true); // the mesh tests save meshes
        game.Write("Assets/GameStates/Lab.json", lab);
        game.Write("Assets/GameStates/Other.json", other);
    }

    std::string Read(const std::string& name) const { return ReadFile(game / name); }
    Vantri::JsonFile Level(const std::string& name) const
    {
        return Vantri::JsonFile(game / ("Assets/GameStates/" + name + ".json"));
    }

    /// Opens the editor, selects the box and drags it 20 units right, let go by frame 27.
    static Script EditedLevel()
    {
        Script script;
        script.OpenEditor(1)
            .Line(20, "mouse move 640 310")
            .Line(21, "mouse down left 640 310")
            .Line(23, "mouse move 740 310")
            .Line(26, "mouse up left 740 310");
        return script;
    }
    /// From `frame` on: the box selected, the mesh editor open on it with its vertices shown (by frame + 27).
    static Script& MeshEditorOnBox(Script& script, int frame)
    {
        return script.Click(frame, "640 310")
            .Click(frame + 8, windowsMenu)
            .Click(frame + 14, meshEditorItem)
            .Click(frame + 22, verticesHeader);
    }
};

TEST_F(SafeEdits, SaveAsRefusesAnEmptyNameAndAsksBeforeReplacingAnotherLevel)
{
    const struct
    {
        const char* what;
        const char* typed;
        std::vector<std::string> answer; // script lines from frame 60 on
        const char* state;               // current at the end
        float otherBoxes;                // boxes in Other's file afterwards
        const char* said;
    } cases[] = {
        {"an empty name", "", {}, "Lab", 0, "Editor: Game state not saved as \"\": the name is empty"},
        {"Cancel clicked",
         "Other",
         {"mouse move 733 416", "mouse down left 733 416", "mouse up left 733 416"},
         "Lab",
         0,
         "Editor: Game state not saved as \"Other\": its file is kept as it was"},
        {"Enter: Cancel has the focus",
         "Other",
         {"key down Return", "key up Return"},
         "Lab",
         0,
         "Editor: Game state not saved as \"Other\": its file is kept as it was"},
        {"Escape", "Other", {"key down Escape", "key up Escape"}, "Lab", 0, "Editor: \"Other\" exists"},
        {"Yes clicked",
         "Other",
         {"mouse move 545 416", "mouse down left 545 416", "mouse up left 545 416"},
         "Other",
         1,
         "Editor: Saved game state \"Other\" (3 objects)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        game.Write("Assets/GameStates/Other.json", other);
        Script script = EditedLevel();
        script.Key(35, {"Left Ctrl", "Left Shift", "s"});
        if (*c.typed)
        {
            script.Line(45, std::string("text ") + c.typed);
        }
        // Held as a hand holds it: the Enter that opens the question must not also answer it.
        script.Line(48, "key down Return").Line(58, "key up Return");
        int frame = 60;
        for (const std::string& line : c.answer)
        {
            script.Line(frame++, line);
        }
        const ProgramResult run = Play(script, 75, "--screenshot " + (game / "shot.png"));
        EXPECT_TRUE(Says(run, c.said)) << run.output;
        EXPECT_EQ(Read("Assets/GameStates/Lab.json"), lab) << "Save As never writes over the current level";
        EXPECT_EQ(world["CurrentState"].asString(), c.state);
        EXPECT_EQ(Named(Level("Other").root, "Box").size(), c.otherBoxes)
            << Read("Assets/GameStates/Other.json");
        if (c.otherBoxes > 0)
        {
            EXPECT_FLOAT_EQ(X(Named(Level("Other").root, "Box")[0]), 20.0f) << "the edited level replaced it";
        }
        else
        {
            EXPECT_EQ(Read("Assets/GameStates/Other.json"), other);
        }
    }
}

TEST_F(SafeEdits, AMeshEditIsSavedWithTheLevelByUnsavedChangesAndByCtrlS)
{
    const std::string boxMesh = Read("Assets/Meshes/Box.json");
    ASSERT_FLOAT_EQ(Vantri::JsonFile(game / "Assets/Meshes/Box.json").root["vertex"][4]["x"].asFloat(), 0.0f);
    const struct
    {
        const char* what;
        std::vector<std::pair<int, std::string>> clicks; // after the edit
        bool ctrlS;
    } cases[] = {
        {"Exit?, then Save in Unsaved Changes", {{70, "quit"}, {80, exitYes}, {90, guardSave}}, false},
        {"Ctrl+S", {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::copy_file(fs::path(TINDRA_SOURCE_DIR) / "Assets/Meshes/Box.json", game / "Assets/Meshes/Box.json",
                      fs::copy_options::overwrite_existing);
        Script script;
        MeshEditorOnBox(script.OpenEditor(1), 10);
        // Vertex 4's x dragged 15 pixels right, at a hundredth a pixel.
        script.Line(45, std::string("mouse move ") + vertex4X)
            .Line(46, std::string("mouse down left ") + vertex4X);
        for (int frame = 47; frame <= 52; ++frame)
        {
            script.Line(frame, "mouse move " + std::to_string(1012 + 3 * (frame - 46)) + " 518");
        }
        script.Line(55, "mouse up left 1030 518");
        for (const auto& [frame, what] : c.clicks)
        {
            what == "quit" ? script.Line(frame, what) : script.Click(frame, what);
        }
        if (c.ctrlS)
        {
            script.Key(70, {"Left Ctrl", "s"});
        }
        const ProgramResult run = Play(script, 110, "--stats");
        EXPECT_TRUE(Says(run, "also saved the edited mesh(es) of model(s) \"Box\"")) << run.output;
        EXPECT_EQ(Says(run, "stats: frames=110"), c.ctrlS) << "Save in Unsaved Changes goes on to exit";
        const Vantri::JsonFile mesh(game / "Assets/Meshes/Box.json");
        const float x = mesh.root["vertex"][4]["x"].asFloat();
        EXPECT_GT(x, 0.1f) << "the mesh edit reached the mesh's file";
        EXPECT_LT(x, 0.2f) << "three decimals: the drag is not rounded to a tenth";
        EXPECT_NE(x, 0.15f - 0.05f);
        EXPECT_TRUE(Says(run, "Editor: Saved game state \"Lab\" (3 objects)")) << run.output;
        EXPECT_NE(Read("Assets/Meshes/Box.json"), boxMesh);
    }
}

TEST_F(SafeEdits, ANumberTypedIntoAFieldIsTakenOnlyWhenItIsFiniteAndSane)
{
    const struct
    {
        const char* typed;
        float savedX; // the box's x in the file after Ctrl+S
        const char* said;
    } cases[] = {
        {"1e39", 0.0f, "Editor: X Position: inf is not a finite number; the field keeps its value"},
        {"2000000", 0.0f, "Editor: X Position: 2e+06 is out of range (a number from -1e+06 to 1e+06)"},
        {"12.345", 12.345f, "Editor: Saved game state \"Lab\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Script script;
        script.OpenEditor(1).Click(20, "640 310");
        // A double click turns the drag field into a text field.
        script.Line(40, std::string("mouse move ") + xField)
            .Line(41, std::string("mouse down left ") + xField)
            .Line(42, std::string("mouse up left ") + xField)
            .Line(43, std::string("mouse down left ") + xField)
            .Line(44, std::string("mouse up left ") + xField)
            .Type(50, c.typed)
            .Key(60, {"Left Ctrl", "s"});
        const ProgramResult run = Play(script, 75);
        EXPECT_TRUE(Says(run, c.said)) << run.output;
        EXPECT_EQ(Says(run, "not a finite number") || Says(run, "out of range"), c.savedX == 0.0f);
        EXPECT_FALSE(Says(run, "Warning")) << "nothing was left out of the file";
        const std::vector<Json::Value> boxes = Named(Level("Lab").root, "Box");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_FLOAT_EQ(X(boxes[0]), c.savedX) << "the file keeps the old value";
        EXPECT_FLOAT_EQ(X(Named(world, "Box").at(0)), c.savedX) << "and so does the box";
    }
}

TEST_F(SafeEdits, ASliderTypedIntoTakesOnlyANumberWithinItsEnds)
{
    // "Camera Move Speed" (1 at start) under the opened "Camera Controls", typed into after a Ctrl+click;
    // then Left held for ten frames moves the camera by that speed.
    const auto run = [this](const char* typed)
    {
        Script script;
        script.OpenEditor(1).Click(10, "210 242");
        if (*typed)
        {
            script.Line(20, "key down Left Ctrl").Click(21, "253 472").Line(25, "key up Left Ctrl");
            script.Type(30, typed);
        }
        script.Line(50, "key down Left").Line(60, "key up Left");
        const ProgramResult result = Play(script, 70);
        return std::make_pair(result, world["Camera"]["x"].asFloat());
    };
    const float moved = run("").second;
    ASSERT_LT(moved, -1.0f);
    const struct
    {
        const char* typed;
        float times; // the camera's move, in moves at the first speed
        const char* said;
    } cases[] = {
        {"1e39", 1.0f, "Editor: Camera Move Speed: inf is not a finite number; the field keeps its value"},
        {"0.05", 1.0f, "Editor: Camera Move Speed: 0.05 is out of range (a number from 0.1 to 10)"},
        {"2", 2.0f, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const auto [result, x] = run(c.typed);
        EXPECT_TRUE(Says(result, c.said)) << result.output;
        EXPECT_NEAR(x, c.times * moved, 0.01f);
    }
}

TEST_F(SafeEdits, AVertexTypedOutOfRangeIsRefusedAndTheMeshKeepsEveryCoordinate)
{
    Script script;
    MeshEditorOnBox(script.OpenEditor(1), 10);
    script.Line(45, std::string("mouse move ") + vertex4X)
        .Line(46, std::string("mouse down left ") + vertex4X)
        .Line(47, std::string("mouse up left ") + vertex4X)
        .Line(48, std::string("mouse down left ") + vertex4X)
        .Line(49, std::string("mouse up left ") + vertex4X)
        .Type(55, "1e39")
        .Line(65, "quit")
        .Click(75, exitYes);
    const ProgramResult run = Play(script, 100, "--stats");
    EXPECT_TRUE(Says(run, "Editor: Vertex 4: inf is not a finite number")) << run.output;
    EXPECT_TRUE(Says(run, "stats: frames=100") == false) << "nothing was changed, so Exit? ends the run";
    EXPECT_FALSE(Says(run, "Unsaved changes")) << run.output;
}

TEST_F(SafeEdits, LoadingAModelIsAStepToUndoAndExitAsksAboutIt)
{
    Script script;
    MeshEditorOnBox(script.OpenEditor(1), 10);
    script.Click(40, meshFileMenu)
        .Click(46, meshLoadItem)
        .Type(55, "Crane")
        .Line(70, "quit")
        .Click(80, exitYes)
        .Click(90, guardCancel);
    ProgramResult run = Play(script, 100, "--stats");
    EXPECT_TRUE(Says(run, "Editor: Loaded model \"Crane\" into Box")) << run.output;
    EXPECT_TRUE(Says(run, "Editor: Unsaved changes: Save, Discard or Cancel before exiting")) << run.output;
    EXPECT_TRUE(Says(run, "stats: frames=100")) << "Cancel stayed";
    EXPECT_EQ(Named(world, "Box").at(0)["model"].asString(), "Crane");

    script.Key(105, {"Left Ctrl", "z"});
    run = Play(script, 115);
    EXPECT_TRUE(Says(run, "Editor: Undid edit of Box")) << run.output;
    EXPECT_NE(Named(world, "Box").at(0)["model"].asString(), "Crane") << "the box wears its own model again";
    EXPECT_EQ(Read("Assets/GameStates/Lab.json"), lab);
}

TEST_F(SafeEdits, AClickOnADialogsButtonDoesNotChangeTheSelection)
{
    // Each dialog's button stands over the platform; a click that went through would select it, and the
    // Delete afterwards would take the platform instead of the box.
    const struct
    {
        const char* what;
        Script script;
    } cases[] = {
        {"Exit?'s Cancel", EditedLevel().Line(40, "quit").Click(50, exitCancel)},
        {"Unsaved Changes' Cancel", EditedLevel().Line(40, "quit").Click(50, exitYes).Click(60, guardCancel)},
        {"Overwrite's Cancel", EditedLevel()
                                   .Key(40, {"Left Ctrl", "Left Shift", "s"})
                                   .Type(46, "Other")
                                   .Click(56, overwriteCancel)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Script script = c.script;
        script.Key(70, {"Delete"}).Click(80, deleteYes);
        const ProgramResult run = Play(script, 95);
        EXPECT_TRUE(Says(run, "Editor: Deleted Box")) << run.output;
        EXPECT_FALSE(Says(run, "Editor: Deleted Platform")) << run.output;
        EXPECT_EQ(Named(world, "Platform").size(), 1u);
        EXPECT_EQ(Named(world, "Box").size(), 0u);
    }
}

TEST_F(SafeEdits, KeysOnADialogReachNeitherTheCameraNorTheFox)
{
    game.Write("Assets/GameStates/Lab.json", R"({"GameObjects": [
        {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
        {"name": "Fox", "position": {"x": 40, "y": 15}}]})");
    const auto held = [](Script& script) -> Script&
    {
        return script.Line(40, "key down Left")
            .Line(40, "key down d")
            .Line(70, "key up d")
            .Line(70, "key up Left");
    };
    Script still;
    still.OpenEditor(1);
    Play(still, 80);
    const float cameraX = world["Camera"]["x"].asFloat();
    const float foxX = X(Named(world, "Fox").at(0));

    Script onDialog; // "Reset GameState?" is open while Left (the camera's) and d (the fox's) are held
    onDialog.OpenEditor(1).Key(10, {"Left Ctrl", "Left Shift", "r"});
    Play(held(onDialog), 80);
    EXPECT_FLOAT_EQ(world["Camera"]["x"].asFloat(), cameraX) << "the camera stayed";
    EXPECT_FLOAT_EQ(X(Named(world, "Fox").at(0)), foxX) << "the fox stayed";

    Script open; // the same keys with no dialog open do act, so they did arrive
    open.OpenEditor(1);
    Play(held(open), 80);
    EXPECT_LT(world["Camera"]["x"].asFloat(), cameraX - 1.0f);
}

} // namespace

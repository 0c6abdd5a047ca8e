#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "EditorSessionFixture.h"

using namespace TestSupport;
using namespace EditorTests;
namespace fs = std::filesystem;

namespace
{

// Where things are on the 1280 x 720 window. The editor window opens at (60, 60), 400 x 600; the mesh
// editor at (800, 60); a modal dialog is centred. Rows are 42 pixels at the editor's 32-pixel font.
constexpr const char* meshSaveAsItem = "866 197";  // its "Save As..."
constexpr const char* paletteSearch = "1075 258";  // the search field of the "Objects" window's palette
constexpr const char* paletteFirst = "1000 305";   // the first type the search leaves in the palette
constexpr const char* outlinerFilter = "1075 544"; // the filter field of its object list
constexpr const char* outlinerFirst = "1000 591";  // and the first object the filter leaves there
constexpr const char* dontAskAgain = "475 377";    // the box in "Delete GameObject?" and "Reset GameState?"
constexpr const char* confirmYes = "545 419";      // their "Yes"
constexpr const char* confirmCancel = "733 419";   // their "Cancel"
constexpr const char* undoItem = "103 161";        // "File" > "Undo"
constexpr const char* redoItem = "101 197";        // "File" > "Redo"
constexpr const char* fileMenu = "93 118";
// "Unsaved Changes" (two lines of question) and "Restore Unsaved Work?", both centred.
constexpr const char* guardSave = "452 416";
constexpr const char* guardDiscard = "640 416";
constexpr const char* guardCancel = "828 416";
constexpr const char* exitYes = "546 399";       // "Exit?"
constexpr const char* restoreButton = "444 418"; // "Restore Unsaved Work?" > "Restore"

// The level: a wide platform, a box on it at the centre of the view (pixel 640, 310) and a crane.
constexpr const char* lab = R"({"GameObjects": [
    {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
    {"name": "Box", "position": {"x": 0, "y": 10}, "scale": {"x": 20, "y": 20}},
    {"name": "Crane", "position": {"x": 100, "y": 12}}]})";

/// How often `part` occurs in `text`.
int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

/// The real game on the tests' display, run from a private game folder: the level above, the shipped
/// models and meshes copied (the editor writes there), everything else linked to the repository's.
class EditorSession : public EditorSessionFixture
{
protected:
    void SetUp() override
    {
        MakeGameFolder(true); // tests save models and meshes
        game.Write("Assets/GameStates/Lab.json", lab);
    }

    std::string Read(const std::string& name) const { return ReadFile(game / name); }
};

TEST_F(EditorSession, ADraggedObjectHangsAtTheMouseAndCtrlSSavesWhereItWasLetGo)
{
    Script script;
    script.OpenEditor(1)
        .Line(20, "mouse move 640 310")
        .Line(21, "mouse down left 640 310")
        .Line(22, "mouse move 660 290")
        .Line(24, "mouse move 700 250")
        .Line(26, "mouse move 740 200")
        .Line(40, "mouse up left 740 200")
        .Key(100, {"Left Ctrl", "s"});

    // Held: 100 pixels right and 110 up of the grab, at 5 pixels a unit, with gravity off.
    Play(script, 39);
    ASSERT_EQ(Named(world, "Box").size(), 1u);
    const Json::Value held = Named(world, "Box")[0];
    EXPECT_FLOAT_EQ(X(held), 20.0f);
    EXPECT_FLOAT_EQ(Y(held), 32.0f) << "it hangs at the mouse while the button is down";
    EXPECT_FALSE(held["gravity"].asBool());
    EXPECT_EQ(Read("Assets/GameStates/Lab.json"), lab) << "nothing is saved before Ctrl+S";

    const ProgramResult run = Play(script, 110);
    EXPECT_NE(run.output.find("Editor: Saved game state \"Lab\" (3 objects)"), std::string::npos)
        << run.output;
    const Vantri::JsonFile saved(game / "Assets/GameStates/Lab.json");
    const std::vector<Json::Value> boxes = Named(saved.root, "Box");
    ASSERT_EQ(boxes.size(), 1u) << saved.ToText();
    EXPECT_FLOAT_EQ(X(boxes[0]), 20.0f);
    EXPECT_FLOAT_EQ(Y(boxes[0]), 32.0f) << "let go, it stays where it was put: the editor holds the game";
    EXPECT_TRUE(boxes[0]["gravity"].asBool()) << "its gravity came back";
    EXPECT_EQ(Named(saved.root, "Platform").size(), 1u);
    EXPECT_EQ(Named(saved.root, "Crane").size(), 1u);
}

TEST_F(EditorSession, DeleteAsksFirstAndYesRemovesTheSelectedObject)
{
    const struct
    {
        const char* button;
        std::size_t boxesLeft;
    } cases[] = {{confirmYes, 0}, {confirmCancel, 1}};
    for (const auto& c : cases)
    {
        Script script;
        script.OpenEditor(1).Click(20, "640 310").Key(30, {"Delete"}).Click(45, c.button);
        Play(script, 60);
        EXPECT_EQ(Named(world, "Box").size(), c.boxesLeft) << c.button;
        EXPECT_EQ(Named(world, "Crane").size(), 1u) << "only the selected object goes";
        EXPECT_EQ(Named(world, "Platform").size(), 1u);
    }
    EXPECT_EQ(Read("Assets/GameStates/Lab.json"), lab) << "deleting does not save";
}

TEST_F(EditorSession, CtrlDPutsACopyOfTheSelectedObjectOnTopOfIt)
{
    Script script;
    script.OpenEditor(1).Click(20, "640 310").Key(30, {"Left Ctrl", "d"});
    Play(script, 31);
    EXPECT_EQ(Named(world, "Box").size(), 1u) << "the shortcut acts in the frame after the key";
    Play(script, 50);
    const std::vector<Json::Value> boxes = Named(world, "Box");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(X(boxes[1]), X(boxes[0]));
    EXPECT_EQ(boxes[1]["scale"], boxes[0]["scale"]) << "the copy takes the original's size";
    script.Key(60, {"Left Ctrl", "Left Shift", "d"}).Key(70, {"d"});
    Play(script, 80);
    EXPECT_EQ(Named(world, "Box").size(), 2u) << "Ctrl+Shift+D and D alone are not the shortcut";
}

TEST_F(EditorSession, TheOpenEditorHoldsTheWorldUntilPlayRunsIt)
{
    game.Write("Assets/GameStates/Lab.json", R"({"GameObjects": [
        {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
        {"name": "Box", "position": {"x": 100, "y": 60}, "scale": {"x": 20, "y": 20}}]})");
    constexpr const char* playButton = "97 200"; // "Play", which reads "Pause" while the game runs
    Script script;
    script.OpenEditor(0);
    Play(script, 90);
    ASSERT_EQ(Named(world, "Box").size(), 1u);
    EXPECT_GT(Y(Named(world, "Box")[0]), 55.0f) << "held in the air for 88 frames";

    script.Click(100, playButton);
    Play(script, 200);
    EXPECT_NEAR(Y(Named(world, "Box")[0]), 10.0f, 0.5f) << "played, it falls onto the platform";
}

TEST_F(EditorSession, DeletingThePlayerAndThenEveryObjectKeepsTheGameRunning)
{
    // A fox at (40, 15); it steers the camera for the two frames before the editor opens, which moves the
    // picture about 20 pixels right and 7 down.
    game.Write("Assets/GameStates/Lab.json", R"({"GameObjects": [
        {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
        {"name": "Box", "position": {"x": 0, "y": 10}, "scale": {"x": 20, "y": 20}},
        {"name": "Crane", "position": {"x": 100, "y": 12}},
        {"name": "Fox", "position": {"x": 40, "y": 15}}]})");
    Script script;
    script.OpenEditor(0)
        .Click(20, "820 300") // the fox
        .Key(30, {"Delete"})
        .Click(40, dontAskAgain)
        .Click(50, confirmYes)
        .Click(60, "650 316") // the box: from now on Delete acts at once
        .Key(70, {"Delete"})
        // The crane stands under the "Objects" window: picked from its list, the camera centres on it.
        .Click(80, outlinerFilter)
        .Line(84, "text crane")
        .Click(86, outlinerFirst)
        .Key(92, {"Delete"})
        .Click(100, "650 500") // the platform, the last object
        .Key(110, {"Delete"});
    const ProgramResult run = Play(script, 140, "--stats");
    EXPECT_NE(run.output.find("stats: frames=140"), std::string::npos) << run.output;
    EXPECT_EQ(world["GameObjects"].size(), 0u) << Vantri::JsonFile(game / "world.json").ToText();
    for (const char* name : {"Fox", "Box", "Crane", "Platform"})
    {
        EXPECT_NE(run.output.find(std::string("Editor: Deleted ") + name), std::string::npos) << name;
    }
}

TEST_F(EditorSession, LettersTypedIntoANameFieldNeverRunTheFox)
{
    game.Write("Assets/GameStates/Lab.json", R"({"GameObjects": [
        {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
        {"name": "Fox", "position": {"x": 40, "y": 15}}]})");
    const struct
    {
        const char* what;
        bool intoField;
    } cases[] = {{"d held in the game", false}, {"d held in \"Save GameState As\"'s name field", true}};
    for (const auto& c : cases)
    {
        Script script;
        if (c.intoField)
        {
            script.OpenEditor(1).Key(5, {"Left Ctrl", "Left Shift", "s"}); // the dialog takes the keyboard
        }
        script.Line(15, "key down d").Line(75, "key up d");
        Play(script, 80);
        const auto foxes = Named(world, "Fox");
        ASSERT_EQ(foxes.size(), 1u) << c.what;
        if (c.intoField)
        {
            EXPECT_NEAR(X(foxes[0]), 40.0f, 1.0f) << c.what;
        }
        else
        {
            EXPECT_GT(X(foxes[0]), 70.0f) << c.what;
        }
    }
}

TEST_F(EditorSession, HundredsOfSpawnedObjectsEachGetSelectedAndSaved)
{
    constexpr int spawns = 200;
    Script script;
    script.OpenEditor(1).Click(5, paletteSearch).Line(10, "text Box"); // "Box" is then the first type
    int frame = 20;
    for (int i = 0; i < spawns; ++i, frame += 10)
    {
        script.Click(frame, paletteFirst).Click(frame + 5, "700 150"); // placed in the open sky
    }
    script.Key(frame + 5, {"Left Ctrl", "s"});
    const ProgramResult run = Play(script, frame + 15, "--stats");
    EXPECT_NE(run.output.find("stats: frames=" + std::to_string(frame + 15)), std::string::npos)
        << run.output;
    EXPECT_EQ(Named(world, "Box").size(), 1u + spawns);
    const Vantri::JsonFile saved(game / "Assets/GameStates/Lab.json");
    EXPECT_EQ(Named(saved.root, "Box").size(), 1u + spawns) << "every spawned box is in the saved level";
}

TEST_F(EditorSession, SaveGameobjectAsWritesTheModelAndEachOfItsMeshesUnderItsOwnName)
{
    // A box wearing a model of two parts cut from the same mesh file.
    game.Write("Assets/Models/TwoBoxes.json", R"({"version": 2, "name": "TwoBoxes", "meshinfo": [
        {"name": "back", "meshpath": "Box", "affine": [[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]],
         "color": [{"red": 0.8, "green": 0.5, "blue": 0.3, "alpha": 1}]},
        {"name": "front", "meshpath": "Box", "affine": [[0.5,0,0,0],[0,0.5,0,0],[0,0,1,0],[0,0,0,1]],
         "color": [{"red": 0.3, "green": 0.5, "blue": 0.8, "alpha": 1}]}]})");
    game.Write("Assets/GameStates/Lab.json", R"({"GameObjects": [
        {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
        {"name": "Box", "position": {"x": 0, "y": 10}, "scale": {"x": 20, "y": 20}, "model": "TwoBoxes"}]})");
    const std::string boxMesh = Read("Assets/Meshes/Box.json");
    Script script;
    script.OpenEditor(1)
        .Click(20, "640 310")
        .Click(30, windowsMenu)
        .Click(36, meshEditorItem)
        .Click(44, meshFileMenu)
        .Click(50, meshSaveAsItem)
        .Type(60, "Crate")
        .Key(80, {"Left Ctrl", "s"});
    const ProgramResult run = Play(script, 95);
    EXPECT_NE(run.output.find("Editor: Saved model \"Crate\" with 2 mesh(es)"), std::string::npos)
        << run.output;

    const Vantri::JsonFile model(game / "Assets/Models/Crate.json");
    ASSERT_EQ(model.root["meshinfo"].size(), 2u) << model.ToText();
    EXPECT_EQ(model.root["name"].asString(), "Crate");
    EXPECT_EQ(model.root["meshinfo"][0]["meshpath"].asString(), "Crate");
    EXPECT_EQ(model.root["meshinfo"][1]["meshpath"].asString(), "Crate_1");
    EXPECT_EQ(model.root["meshinfo"][1]["name"].asString(), "front");
    EXPECT_EQ(Vantri::JsonFile(game / "Assets/Meshes/Crate.json").root["name"].asString(), "Crate");
    EXPECT_EQ(Vantri::JsonFile(game / "Assets/Meshes/Crate_1.json").root["name"].asString(), "Crate_1");
    EXPECT_EQ(Read("Assets/Meshes/Box.json"), boxMesh) << "the mesh the parts came from is untouched";

    const std::vector<Json::Value> boxes =
        Named(Vantri::JsonFile(game / "Assets/GameStates/Lab.json").root, "Box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["model"].asString(), "Crate") << "the level now names the saved model";
}

/// The reddish pixels of a PNG inside the rectangle [x0, x1) x [y0, y1) (y from the top): the colour the
/// editor gives a failure.
int FailureColouredPixels(const std::string& png, int x0, int y0, int x1, int y1)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                            static_cast<int>(png.size()), &width, &height, &channels, 4);
    if (!pixels)
    {
        return -1;
    }
    int count = 0;
    for (int y = y0; y < std::min(y1, height); ++y)
    {
        for (int x = x0; x < std::min(x1, width); ++x)
        {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            count += p[0] > 200 && p[1] > 90 && p[1] < 150 && p[2] > 80 && p[2] < 140 ? 1 : 0;
        }
    }
    stbi_image_free(pixels);
    return count;
}

TEST_F(EditorSession, ARefusedStateNameLeavesTheOldFileAndTheEditorSaysWhy)
{
    fs::create_directories(game / "Assets/GameStates/Taken.json/inside"); // a folder where the file would go
    const struct
    {
        const char* typed;
        const char* said;
    } cases[] = {
        {"../Lab", "Editor: Game state not saved as \"../Lab\": the name holds a path separator"},
        {"..", "Editor: Game state not saved as \"..\": \"..\" is not a file name"},
        {"/tmp/Lab", "Editor: Game state not saved as \"/tmp/Lab\": the name is an absolute path"},
        {"Taken", "Editor: Could not save game state \"Taken\" ("},
    };
    for (const auto& c : cases)
    {
        Script script;
        script.OpenEditor(1).Key(10, {"Left Ctrl", "Left Shift", "s"}).Type(20, c.typed);
        const ProgramResult run = Play(script, 40, "--screenshot " + (game / "shot.png"));
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.typed << ": " << run.output;
        EXPECT_EQ(Read("Assets/GameStates/Lab.json"), lab) << c.typed;
        EXPECT_EQ(world["CurrentState"].asString(), "Lab") << c.typed;
        // The reason is on screen: in the status line along the bottom, and under the name in the dialog.
        const std::string shot = Read("shot.png");
        EXPECT_GT(FailureColouredPixels(shot, 10, 650, 1270, 715), 200) << c.typed << ": status line";
        EXPECT_GT(FailureColouredPixels(shot, 440, 380, 840, 520), 200) << c.typed << ": in the dialog";
    }
    EXPECT_FALSE(fs::exists(game / "Assets/Lab.json"));
    EXPECT_FALSE(fs::exists("/tmp/Lab.json"));
}

TEST_F(EditorSession, ChangeGameStateSwitchesOnlyToAStateThatExists)
{
    game.Write("Assets/GameStates/Other.json", R"({"GameObjects": [{"name": "Crane"}]})");
    const struct
    {
        const char* typed;
        const char* state;
        std::size_t objects;
        const char* said;
    } cases[] = {
        {"Nowhere", "Lab", 3, "Editor: No game state \"Nowhere\""},
        {"Other", "Other", 1, "Editor: Changed to game state \"Other\""},
    };
    for (const auto& c : cases)
    {
        Script script;
        script.OpenEditor(1).Key(10, {"Left Ctrl", "Left Shift", "c"}).Type(20, c.typed);
        const ProgramResult run = Play(script, 40);
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.typed << ": " << run.output;
        EXPECT_EQ(world["CurrentState"].asString(), c.state) << c.typed;
        EXPECT_EQ(world["GameObjects"].size(), c.objects) << c.typed;
    }
}

TEST_F(EditorSession, AfterDontAskAgainCtrlShiftRResetsTheLevelAtOnce)
{
    Script script;
    script.OpenEditor(1)
        .Key(10, {"Left Ctrl", "Left Shift", "r"})
        .Click(20, dontAskAgain)
        .Click(30, confirmYes)
        .Line(40, "mouse move 640 310")
        .Line(41, "mouse down left 640 310")
        .Line(43, "mouse move 740 310")
        .Line(45, "mouse up left 740 310");
    Play(script, 60);
    ASSERT_EQ(Named(world, "Box").size(), 1u);
    EXPECT_NEAR(X(Named(world, "Box")[0]), 20.0f, 0.01f) << "moved after the first reset";

    // The second reset acts at once, and the move, unsaved work, is part of the level it brings back.
    script.Key(70, {"Left Ctrl", "Left Shift", "r"});
    const ProgramResult run = Play(script, 95);
    ASSERT_EQ(Named(world, "Box").size(), 1u);
    EXPECT_NEAR(X(Named(world, "Box")[0]), 20.0f, 0.01f);
    EXPECT_EQ(Count(run.output, "Editor: Reset game state \"Lab\" to the level as authored"), 2) << run.output;
    EXPECT_EQ(Count(run.output, "Editor: Unsaved changes: "), 0) << run.output;
}

/// Drags the box at the centre of the view 100 pixels (20 units) to the right from `frame` on; it is let
/// go in frame + 6.
Script& DragBox(Script& script, int frame)
{
    return script.Line(frame, "mouse move 640 310")
        .Line(frame + 1, "mouse down left 640 310")
        .Line(frame + 3, "mouse move 740 310")
        .Line(frame + 6, "mouse up left 740 310");
}

TEST_F(EditorSession, ADragUndoneWithCtrlZIsSavedWhereItStartedAndRedoBringsItBack)
{
    Script script;
    script.OpenEditor(1);
    DragBox(script, 20).Key(40, {"Left Ctrl", "z"}).Key(50, {"Left Ctrl", "s"});
    ProgramResult run = Play(script, 60);
    EXPECT_NE(run.output.find("Editor: Undid move of Box"), std::string::npos) << run.output;
    ASSERT_EQ(Named(world, "Box").size(), 1u);
    EXPECT_FLOAT_EQ(X(Named(world, "Box")[0]), 0.0f) << "Ctrl+Z put it back";
    const std::vector<Json::Value> saved =
        Named(Vantri::JsonFile(game / "Assets/GameStates/Lab.json").root, "Box");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_FLOAT_EQ(X(saved[0]), 0.0f) << "Ctrl+S saved the original position";
    EXPECT_NEAR(Y(saved[0]), 10.0f, 0.5f);

    const struct
    {
        std::initializer_list<const char*> keys;
        float x;
    } redoKeys[] = {{{"Left Ctrl", "y"}, 20.0f}, {{"Left Ctrl", "Left Shift", "z"}, 20.0f}, {{"y"}, 0.0f}};
    for (const auto& c : redoKeys)
    {
        Script again = script;
        again.Key(70, c.keys);
        Play(again, 80);
        ASSERT_EQ(Named(world, "Box").size(), 1u);
        EXPECT_FLOAT_EQ(X(Named(world, "Box")[0]), c.x) << *(c.keys.end() - 1);
    }
}

TEST_F(EditorSession, FileUndoAndRedoAreGreyedUntilThereIsSomethingToUndoOrRedo)
{
    Script script;
    script.OpenEditor(1)
        .Click(10, fileMenu)
        .Click(16, undoItem) // greyed: nothing happens, the menu stays open
        .Click(22, redoItem)
        .Click(26, "700 150") // the open sky closes the menu
        .Click(32, "640 310")
        .Key(38, {"Left Ctrl", "d"})
        .Click(46, fileMenu)
        .Click(52, undoItem);
    ProgramResult run = Play(script, 44);
    EXPECT_EQ(Named(world, "Box").size(), 2u);
    EXPECT_EQ(Count(run.output, "Editor: Undid"), 0) << run.output;
    EXPECT_EQ(Count(run.output, "Editor: Nothing to"), 0) << "greyed items do nothing at all";
    run = Play(script, 70);
    EXPECT_EQ(Named(world, "Box").size(), 1u) << "undoing the duplicate took the copy away";
    EXPECT_NE(run.output.find("Editor: Undid spawn of Box"), std::string::npos) << run.output;

    script.Click(60, fileMenu).Click(66, redoItem);
    run = Play(script, 80);
    EXPECT_EQ(Named(world, "Box").size(), 2u) << "and redoing it brought it back";
    EXPECT_NE(run.output.find("Editor: Redid spawn of Box"), std::string::npos) << run.output;
}

TEST_F(EditorSession, ExitAsksAboutUnsavedWorkAndSaveDiscardOrCancelDoWhatTheySay)
{
    const struct
    {
        const char* button;
        bool ends;       // the run stops before its last frame
        float savedBoxX; // in Lab's file afterwards
    } cases[] = {{guardSave, true, 20.0f}, {guardDiscard, true, 0.0f}, {guardCancel, false, 0.0f}};
    for (const auto& c : cases)
    {
        game.Write("Assets/GameStates/Lab.json", lab);
        Script script;
        script.OpenEditor(1);
        DragBox(script, 20).Line(40, "quit").Click(50, exitYes).Click(60, c.button);
        const ProgramResult run = Play(script, 100, "--stats");
        EXPECT_NE(run.output.find("Editor: Unsaved changes: Save, Discard or Cancel before exiting"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("stats: frames=100") == std::string::npos, c.ends)
            << c.button << run.output;
        const std::vector<Json::Value> saved =
            Named(Vantri::JsonFile(game / "Assets/GameStates/Lab.json").root, "Box");
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_FLOAT_EQ(X(saved[0]), c.savedBoxX) << c.button;
    }

    // Nothing unsaved: "Yes" ends the run at once, as it always did.
    Script script;
    script.OpenEditor(1).Line(40, "quit").Click(50, exitYes);
    const ProgramResult run = Play(script, 100, "--stats");
    EXPECT_EQ(run.output.find("Unsaved changes"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("stats: frames=100"), std::string::npos) << run.output;
}

TEST_F(EditorSession, ChangeGamestateAsksAboutUnsavedWorkFirst)
{
    game.Write("Assets/GameStates/Cave.json", R"({"GameObjects": [{"name": "Crane"}]})");
    const struct
    {
        const char* button;
        std::size_t boxes; // in the world at the end: Lab's box, or none in Cave
    } cases[] = {{guardDiscard, 0}, {guardCancel, 1}};
    for (const auto& c : cases)
    {
        Script script;
        script.OpenEditor(1);
        DragBox(script, 20).Key(40, {"Left Ctrl", "Left Shift", "c"}).Type(46, "Cave").Click(60, c.button);
        const ProgramResult run = Play(script, 75);
        EXPECT_EQ(Named(world, "Box").size(), c.boxes) << c.button;
        EXPECT_NE(run.output.find("before changing to \"Cave\""), std::string::npos) << run.output;
    }
    EXPECT_EQ(Read("Assets/GameStates/Lab.json"), lab) << "neither answer saved";
}

TEST_F(EditorSession, AnAutosavedLevelIsOfferedBackWhenItIsNextOpenedInTheEditor)
{
    // A minute of unsaved work at a tenth of a second a frame.
    Script script;
    script.OpenEditor(1);
    DragBox(script, 20);
    ProgramResult run =
        RunIn(game.path, WindowedTindra(game.path) + "--state Lab --frames 640 --fixed-dt 0.1 --input " +
                             game.Write("input.txt", script.text));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string copy = game / "Halcyra/Tindra/Recovery/Lab.json";
    ASSERT_TRUE(fs::exists(copy)) << run.output;
    EXPECT_NE(run.output.find("Editor: Autosaved \"Lab\" to "), std::string::npos) << run.output;
    EXPECT_EQ(Read("Assets/GameStates/Lab.json"), lab) << "the level file is never autosaved over";
    ASSERT_EQ(Named(Vantri::JsonFile(copy).root, "Box").size(), 1u);
    EXPECT_FLOAT_EQ(X(Named(Vantri::JsonFile(copy).root, "Box")[0]), 20.0f);

    // Next time: no offer before the editor opens; once it opens, "Restore" brings the work back.
    Script next;
    next.OpenEditor(20).Click(30, restoreButton).Key(40, {"Left Ctrl", "s"});
    run = Play(next, 25);
    EXPECT_FLOAT_EQ(X(Named(world, "Box")[0]), 0.0f);
    run = Play(next, 50);
    EXPECT_NE(run.output.find("Editor: Restored \"Lab\""), std::string::npos) << run.output;
    ASSERT_EQ(Named(world, "Box").size(), 1u);
    EXPECT_FLOAT_EQ(X(Named(world, "Box")[0]), 20.0f);
    EXPECT_FLOAT_EQ(X(Named(Vantri::JsonFile(game / "Assets/GameStates/Lab.json").root, "Box")[0]), 20.0f)
        << "saved";
    EXPECT_FALSE(fs::exists(copy)) << "the save leaves nothing to recover";
}

TEST_F(EditorSession, AFieldDraggedOverManyFramesIsOneStepToUndo)
{
    Script script;
    script.OpenEditor(1).Click(20, "640 310");
    // "Scale X, Y": the x field held and dragged 100 pixels to the right over ten frames.
    script.Line(40, "mouse move 175 524").Line(41, "mouse down left 175 524");
    for (int frame = 42; frame <= 51; ++frame)
    {
        script.Line(frame, "mouse move " + std::to_string(175 + 10 * (frame - 41)) + " 524");
    }
    script.Line(53, "mouse up left 275 524").Key(60, {"Left Ctrl", "z"}).Key(70, {"Left Ctrl", "z"});
    const auto scaleX = [this] { return Named(world, "Box").at(0)["scale"].get("x", 1.0).asFloat(); };
    Play(script, 58);
    EXPECT_GT(scaleX(), 25.0f) << "the drag widened the box";
    const ProgramResult run = Play(script, 80);
    EXPECT_FLOAT_EQ(scaleX(), 20.0f) << "one Ctrl+Z undid the whole drag";
    EXPECT_EQ(Count(run.output, "Editor: Undid edit of Box"), 1) << run.output;
    EXPECT_EQ(Count(run.output, "Editor: Nothing to undo"), 1) << "the selecting click was no step";
}

} // namespace

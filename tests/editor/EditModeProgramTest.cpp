#include <gtest/gtest.h>

#include <string>

#include "EditorSessionFixture.h"

using namespace TestSupport;
using namespace EditorTests;

namespace
{

// A fox standing on a platform and a box in the air above it.
constexpr const char* lab = R"({"GameObjects": [
    {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
    {"name": "Box", "position": {"x": 100, "y": 60}, "scale": {"x": 20, "y": 20}},
    {"name": "Fox", "position": {"x": 40, "y": 15}}]})";

class EditMode : public EditorSessionFixture
{
protected:
    void SetUp() override
    {
        MakeGameFolder(false);
        game.Write("Assets/GameStates/Lab.json", lab);
    }

    /// The editor opened in the first frame; Right held from frame 10 to 70 when `holdRight`.
    static Script Opened(bool holdRight)
    {
        Script script;
        script.OpenEditor(0);
        if (holdRight)
        {
            script.Line(10, "key down Right").Line(70, "key up Right");
        }
        return script;
    }
    Json::Value Fox() const { return Named(world, "Fox").at(0); }
};

TEST_F(EditMode, ArrowsInTheEditorMoveItsCameraNeverTheFox)
{
    Play(Opened(false), 80);
    const Json::Value still = Fox();
    const float cameraStill = world["Camera"]["x"].asFloat();

    Play(Opened(true), 80);
    const Json::Value held = Fox();
    EXPECT_EQ(held["model"], still["model"]) << "the fox keeps its form: " << held.toStyledString();
    EXPECT_EQ(held["scale"], still["scale"]);
    EXPECT_FLOAT_EQ(X(held), X(still)) << "and its place";
    EXPECT_FLOAT_EQ(Y(held), Y(still));
    EXPECT_GT(world["Camera"]["x"].asFloat(), cameraStill + 1.0f) << "the editor's camera panned right";
    EXPECT_GT(Y(Named(world, "Box").at(0)), 55.0f) << "the held game does not drop the box";
}

TEST_F(EditMode, F5RunsTheGameUnderTheEditorAndHoldsItAgain)
{
    Script script = Opened(false);
    script.Key(5, {"F5"});
    Play(script, 120);
    EXPECT_NEAR(Y(Named(world, "Box").at(0)), 10.0f, 0.5f) << "running, the box falls onto the platform";

    Script again = Opened(false);
    again.Key(5, {"F5"}).Key(9, {"F5"}).Line(40, "key down Right").Line(60, "key up Right");
    Play(again, 120);
    EXPECT_GT(Y(Named(world, "Box").at(0)), 40.0f) << "held again after a few frames";
    EXPECT_NEAR(X(Fox()), 40.0f, 1.0f) << "held, Right does not run the fox";
}

TEST_F(EditMode, WhileTheGameRunsUnderTheEditorTheArrowsAreThePlayersAlone)
{
    Play(Opened(false), 80);
    const Json::Value before = Fox();
    Script script = Opened(false);
    script.Key(5, {"F5"}).Line(10, "key down Right").Line(70, "key up Right");
    Play(script, 80);
    EXPECT_NE(Fox()["model"], before["model"]) << "Right changed the fox's form";
    EXPECT_FLOAT_EQ(world["Camera"]["x"].asFloat(), 0.0f) << "and did not pan the editor's view";
}

TEST_F(EditMode, ClosingTheEditorRunsTheGameAndReopeningHoldsIt)
{
    Script script = Opened(false);
    script.OpenEditor(10).OpenEditor(14); // shut for four frames, then open again
    Play(script, 120);
    const float y = Y(Named(world, "Box").at(0));
    EXPECT_LT(y, 60.0f) << "the box fell while the editor was shut";
    EXPECT_GT(y, 40.0f) << "and hangs again once it reopened";
}

// On the 1280 x 720 window the camera shows (0, 0) at pixel (640, 360), 5 pixels to a unit: the box at
// pixel (1140, 60), the fox at (840, 285); standing on the platform the fox is at y = 10.
constexpr const char* resetYes = "545 419"; // "Yes" in "Reset GameState?" and "Delete GameObject?"

/// Drags from pixel `from` to `to` ("X Y"), pressed at `frame`, let go at frame + 6.
Script& Drag(Script& script, int frame, const std::string& from, const std::string& to)
{
    return script.Line(frame, "mouse move " + from)
        .Line(frame + 1, "mouse down left " + from)
        .Line(frame + 3, "mouse move " + to)
        .Line(frame + 6, "mouse up left " + to);
}

TEST_F(EditMode, ResetGamestateBringsBackTheAuthoredLevelWithTheUnsavedEditsAndAsksNothing)
{
    // The box is dragged 20 units left (an edit), then the game runs: the box falls, the fox runs right.
    const auto played = []
    {
        Script script = Opened(false);
        Drag(script, 10, "1140 60", "1040 60");
        script.Key(20, {"F5"}).Line(25, "key down Right").Line(60, "key up Right").Key(100, {"F5"});
        script.Key(110, {"Left Ctrl", "Left Shift", "r"}).Click(120, resetYes);
        return script;
    };
    Script undone = played();
    undone.Key(130, {"Left Ctrl", "z"});
    Play(undone, 145);
    EXPECT_NEAR(X(Named(world, "Box").at(0)), 100.0f, 0.01f) << "the history still undoes the move";
    EXPECT_NEAR(Y(Named(world, "Box").at(0)), 60.0f, 0.01f);

    // Saved last: the save changes the level the other run starts from.
    Script saved = played();
    saved.Key(130, {"Left Ctrl", "s"});
    const ProgramResult run = Play(saved, 145);
    const Json::Value box = Named(world, "Box").at(0);
    EXPECT_NEAR(X(box), 80.0f, 0.01f) << "the designer's move is kept";
    EXPECT_NEAR(Y(box), 60.0f, 0.01f) << "what the game did is not: " << box.toStyledString();
    EXPECT_NEAR(X(Fox()), 40.0f, 0.01f);
    EXPECT_NE(run.output.find("to the level as authored, unsaved edits included"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Unsaved changes: "), std::string::npos)
        << "nothing is lost, so nothing is asked";
    const Json::Value file = Vantri::JsonFile(game / "Assets/GameStates/Lab.json").root;
    EXPECT_NEAR(X(Named(file, "Box").at(0)), 80.0f, 0.01f) << "the save after the reset writes the edit";
    EXPECT_NEAR(X(Named(file, "Fox").at(0)), 40.0f, 0.01f);
}

TEST_F(EditMode, F6PlaysFromTheMouseAndTheSavedLevelKeepsThePlayerWhereTheDesignerPutIt)
{
    struct Case
    {
        const char* what;
        bool foxDragged;
        float savedX;
    };
    for (const Case& c : {Case{"untouched", false, 40.0f}, Case{"dragged 20 units left", true, 20.0f}})
    {
        Script script = Opened(false);
        if (c.foxDragged)
        {
            Drag(script, 10, "840 285", "740 285");
        }
        // The mouse at (80, 40) in the level.
        script.Line(20, "mouse move 1040 160").Key(22, {"F6"}).Key(80, {"Left Ctrl", "s"});
        const ProgramResult run = Play(script, 95);
        EXPECT_NEAR(X(Fox()), 80.0f, 1.0f) << c.what << ": the fox starts at the mouse";
        EXPECT_NEAR(Y(Fox()), 10.0f, 1.0f) << c.what << ": and lands on the platform";
        EXPECT_LT(Y(Named(world, "Box").at(0)), 40.0f) << c.what << ": the game runs";
        EXPECT_NE(run.output.find("Playing from (80.0, 40.0)"), std::string::npos) << run.output;
        const Json::Value file = Vantri::JsonFile(game / "Assets/GameStates/Lab.json").root;
        EXPECT_NEAR(X(Named(file, "Fox").at(0)), c.savedX, 0.01f) << c.what;
        EXPECT_NEAR(Y(Named(file, "Fox").at(0)), 15.0f, 0.01f) << c.what;
    }
}

TEST_F(EditMode, ThePunchDeletedFromTheEditorIsLetGoAndTheBearPunchesAgain)
{
    // The fox alone, at the centre: the bear's punch shows at about pixel (750, 355). Under the sanitizer
    // build a fox still reading the deleted punch stops the program.
    game.Write("Assets/GameStates/Lab.json", R"({"GameObjects": [
        {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
        {"name": "Fox", "position": {"x": 0, "y": 15}}]})");
    const auto punchedAndDeleted = []
    {
        Script script;
        script.Key(10, {"Right"}).Line(20, "key down Space").OpenEditor(30).Click(40, "750 355");
        return script.Key(50, {"Delete"}).Click(60, resetYes).Key(70, {"F5"}).Line(100, "key up Space");
    };
    const ProgramResult run = Play(punchedAndDeleted(), 110);
    EXPECT_TRUE(Named(world, "CloseAttack").empty()) << run.output;
    EXPECT_NE(run.output.find("Deleted CloseAttack"), std::string::npos)
        << "the punch was the object deleted: " << run.output;

    Script again = punchedAndDeleted();
    again.Line(110, "key down Space");
    Play(again, 130);
    EXPECT_EQ(Named(world, "CloseAttack").size(), 1u) << "the bear punches again";
}

} // namespace

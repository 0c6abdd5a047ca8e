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

TEST_F(EditMode, ClosingTheEditorRunsTheGameAndReopeningHoldsIt)
{
    Script script = Opened(false);
    script.OpenEditor(10).OpenEditor(14); // shut for four frames, then open again
    Play(script, 120);
    const float y = Y(Named(world, "Box").at(0));
    EXPECT_LT(y, 60.0f) << "the box fell while the editor was shut";
    EXPECT_GT(y, 40.0f) << "and hangs again once it reopened";
}

} // namespace

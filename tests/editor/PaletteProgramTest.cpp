#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorSessionFixture.h"

using namespace TestSupport;
using namespace EditorTests;

namespace
{

// The 1280 x 720 window shows 256 x 144 world units: 5 pixels a unit, the world's origin at pixel (640, 360).
// The level: a wide platform, a box on it at pixel (640, 310), and a crane at (1140, 300), under the
// "Objects" window.
constexpr const char* lab = R"({"GameObjects": [
    {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
    {"name": "Box", "position": {"x": 0, "y": 10}, "scale": {"x": 20, "y": 20}},
    {"name": "Crane", "position": {"x": 100, "y": 12}}]})";

// The "Objects" window opens at (900, 150): the palette's search field and its first type, then the
// object list's filter field and its first row (while no type is armed).
constexpr const char* paletteSearch = "1075 258";
constexpr const char* paletteFirst = "1000 305";
constexpr const char* outlinerFilter = "1075 544";
constexpr const char* outlinerFirst = "1000 591";
constexpr const char* editorWindowSpace = "250 560"; // empty space in the editor window, nothing selected

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

/// The real game on the tests' display in a private game folder holding the level above.
class PaletteSession : public EditorSessionFixture
{
protected:
    void SetUp() override
    {
        MakeGameFolder(false);
        game.Write("Assets/GameStates/Lab.json", lab);
    }
};

TEST_F(PaletteSession, ATypeSearchedForIsPlacedAtTheMouseSelectedAndTakenBackByOneUndo)
{
    const struct
    {
        const char* what;
        const char* typed;
        bool byClick; // the first type clicked, else Enter in the field
        bool snapping;
        const char* type;
        float x, y;
    } cases[] = {
        {"Enter picks the first match", "CRA", false, false, "Crane", 30.6f, 12.6f},
        {"a click picks, on the grid", "box", true, true, "Box", 30.0f, 15.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Script script;
        script.OpenEditor(1).Click(10, paletteSearch).Line(16, std::string("text ") + c.typed);
        if (c.byClick)
        {
            script.Click(20, paletteFirst);
        }
        else
        {
            script.Key(20, {"Return"});
        }
        if (c.snapping)
        {
            script.Key(26, {"Left Alt", "g"});
        }
        // A click on a window places nothing; the one in the level, 153 pixels right of the origin and
        // 63 up, places the type: (30.6, 12.6) in the world.
        script.Click(30, editorWindowSpace).Click(40, "793 297").Key(50, {"Left Ctrl", "c"});
        const ProgramResult placed = Play(script, 58);
        const std::vector<Json::Value> objects = Named(world, c.type);
        ASSERT_EQ(objects.size(), 2u) << placed.output;
        EXPECT_NEAR(X(objects[1]), c.x, 1e-3f);
        EXPECT_NEAR(Y(objects[1]), c.y, 1e-3f);
        EXPECT_EQ(Count(placed.output, std::string("Editor: Placed ") + c.type), 1) << placed.output;
        EXPECT_EQ(Count(placed.output, std::string("Editor: Copied ") + c.type), 1) << "it is selected";
        EXPECT_EQ(world["GameObjects"].size(), 4u) << "one object, and only one, was placed";

        script.Key(60, {"Left Ctrl", "z"});
        const ProgramResult undone = Play(script, 70);
        EXPECT_EQ(Named(world, c.type).size(), 1u) << undone.output;
        EXPECT_EQ(Count(undone.output, std::string("Editor: Undid spawn of ") + c.type), 1) << undone.output;
    }
}

TEST_F(PaletteSession, APlacingClickOnAnObjectNeitherSelectsNorDragsIt)
{
    Script script;
    script.OpenEditor(1).Click(10, paletteSearch).Line(16, "text crane").Key(20, {"Return"});
    // Pressed on the box 10 pixels right of its centre, held and moved away.
    script.Line(30, "mouse move 650 310")
        .Line(31, "mouse down left 650 310")
        .Line(33, "mouse move 700 310")
        .Line(35, "mouse move 750 310")
        .Line(37, "mouse up left 750 310")
        .Key(45, {"Left Ctrl", "c"}); // copies what is selected
    const ProgramResult run = Play(script, 55);
    EXPECT_EQ(Count(run.output, "Editor: Copied Crane"), 1) << "the placed crane is selected\n" << run.output;
    const std::vector<Json::Value> boxes = Named(world, "Box");
    ASSERT_EQ(boxes.size(), 1u) << run.output;
    EXPECT_FLOAT_EQ(X(boxes[0]), 0.0f) << "the box under the click is not dragged";
    const std::vector<Json::Value> cranes = Named(world, "Crane");
    ASSERT_EQ(cranes.size(), 2u) << run.output;
    EXPECT_NEAR(X(cranes[1]), 2.0f, 1e-3f) << "placed where the button went down, and not dragged either";
}

TEST_F(PaletteSession, EscapeLetsTheArmedTypeGoAndDoesNothingElse)
{
    // In the game's own level Escape otherwise opens the pause menu, over the box.
    game.Write("Assets/GameStates/MainLevel.json", lab);
    const struct
    {
        const char* what;
        bool arm;
        float boxX; // after a drag of the box 50 pixels right
    } cases[] = {
        {"armed: Escape only disarms", true, 10.0f},
        {"nothing armed: Escape pauses, and the pause menu has the mouse", false, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Script script;
        script.OpenEditor(1);
        if (c.arm)
        {
            script.Click(10, paletteSearch).Line(16, "text box").Key(20, {"Return"});
        }
        script.Key(30, {"Escape"})
            .Line(40, "mouse move 640 310")
            .Line(41, "mouse down left 640 310")
            .Line(43, "mouse move 690 310")
            .Line(45, "mouse up left 690 310");
        const ProgramResult run = Play(script, 55, "--state MainLevel");
        const std::vector<Json::Value> boxes = Named(world, "Box");
        ASSERT_EQ(boxes.size(), 1u) << "nothing placed\n" << run.output;
        EXPECT_NEAR(X(boxes[0]), c.boxX, 1e-3f);
        EXPECT_EQ(Count(run.output, "Editor: Stopped placing Box"), c.arm ? 1 : 0) << run.output;
    }
}

TEST_F(PaletteSession, TheObjectListFiltersAsTypedAndAClickSelectsAndCentresOnTheObject)
{
    const char* typed[] = {"cra", "CRANE", " ane"};
    for (const char* text : typed)
    {
        SCOPED_TRACE(text);
        Script script;
        script.OpenEditor(1)
            .Click(10, outlinerFilter)
            .Line(16, std::string("text ") + text)
            .Click(20, outlinerFirst) // the crane, the third object, is the only row left
            .Key(30, {"Left Ctrl", "c"})
            // The crane is now at the centre of the view: dragged from there 50 pixels right, 10 units.
            .Line(40, "mouse move 640 360")
            .Line(41, "mouse down left 640 360")
            .Line(43, "mouse move 690 360")
            .Line(45, "mouse up left 690 360");
        const ProgramResult run = Play(script, 55);
        EXPECT_EQ(Count(run.output, "Editor: Copied Crane"), 1) << run.output;
        const std::vector<Json::Value> cranes = Named(world, "Crane");
        ASSERT_EQ(cranes.size(), 1u);
        EXPECT_NEAR(X(cranes[0]), 110.0f, 1e-3f);
        EXPECT_NEAR(Y(cranes[0]), 12.0f, 1e-3f);
        EXPECT_FLOAT_EQ(X(Named(world, "Box").at(0)), 0.0f) << "the rows above it are filtered away";
    }
}

TEST_F(PaletteSession, TheWindowsOpenWhereTheyWereLeftAndADamagedLayoutIsSetAside)
{
    // The "Objects" window dragged by its title 300 pixels left; the next run opens it there.
    Script moved;
    moved.OpenEditor(1)
        .Line(10, "mouse move 1000 170")
        .Line(11, "mouse down left 1000 170")
        .Line(13, "mouse move 850 170")
        .Line(15, "mouse move 700 170")
        .Line(17, "mouse up left 700 170");
    Play(moved, 25);
    const std::string layout = game / "Halcyra/Tindra/EditorLayout.ini";
    ASSERT_NE(ReadFile(layout).find("[Window][Objects]\nPos=600,150"), std::string::npos) << ReadFile(layout);
    EXPECT_FALSE(std::filesystem::exists(game / "EditorLayout.ini")) << "never in the game folder";
    EXPECT_FALSE(std::filesystem::exists(game / "imgui.ini"));

    // Its search field is now 300 pixels left of where it first opens.
    Script search;
    search.OpenEditor(1).Click(10, "775 258").Line(16, "text crane").Key(20, {"Return"}).Click(30, "500 297");
    ProgramResult run = Play(search, 40);
    EXPECT_EQ(Named(world, "Crane").size(), 2u) << run.output;

    game.Write("Halcyra/Tindra/EditorLayout.ini", "[Window][Objects]\nPos=600,150\n\x01\x02 not a layout\n");
    Script placed;
    placed.OpenEditor(1)
        .Click(10, paletteSearch)
        .Line(16, "text crane")
        .Key(20, {"Return"})
        .Click(30, "500 297");
    run = Play(placed, 40);
    EXPECT_NE(run.output.find("Editor: layout file \"" + layout + "\" line 3 is neither"), std::string::npos)
        << run.output;
    EXPECT_EQ(Named(world, "Crane").size(), 2u) << "the window opened where it does by default\n"
                                                << run.output;
    EXPECT_TRUE(std::filesystem::exists(layout + ".bad"));
}

} // namespace

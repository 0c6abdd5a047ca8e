/*
 * Drives the tree of key sequences that gives the fox its forms, and checks what happens when the
 * file holding that tree is damaged. Each frame delivers a key event and then updates the graph,
 * which moves its cursor one node along the pressed direction. A node with a "TRANSFORM" is
 * applied in the update after the one that reached it, and the cursor then starts again at the
 * root. Most tests use a small tree written to a temporary file. Those for bad files build a
 * second graph and drop the first, so that a single graph steers the fox.
 */
#include "PlayerFixtures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include <json/json.h>

#include "player/ControlBindings.h"
#include "player/Transformation.h"
#include "support/TempFolder.h"

namespace PlayerTests
{
namespace
{

// Sizes, speeds and scales differ between the root forms, so a test can tell which one was
// applied. "DRAGON" is no direction: the god mode test reaches it without a key. The first "DOWN"
// has no "TRANSFORM" and only leads on to the second.
const char* const graphFile = R"({
  "DEFAULTNODE": {
    "UP": {"TRANSFORM": {"MODEL": "Fox", "MAXSPEED": 70, "JUMPSPEED": 120, "TRANSFORMATION": 1, "SCALEX": 1,
           "SCALEY": 1, "COLLIDERTYPE": 2, "COLLIDERWIDTH": 20, "COLLIDERHEIGHT": 20}},
    "RIGHT": {"TRANSFORM": {"MODEL": "Bear", "MAXSPEED": 40, "JUMPSPEED": 0, "TRANSFORMATION": 2, "SCALEX": 1.5,
              "SCALEY": 1.5, "COLLIDERTYPE": 2, "COLLIDERWIDTH": 26, "COLLIDERHEIGHT": 24, "COLLIDEROFFSETY": 2}},
    "LEFT": {"TRANSFORM": {"MODEL": "Bunny", "MAXSPEED": 90, "JUMPSPEED": 140, "TRANSFORMATION": 3,
             "SCALEX": 0.8, "SCALEY": 0.8, "COLLIDERTYPE": 2, "COLLIDERWIDTH": 16, "COLLIDERHEIGHT": 16}},
    "DRAGON": {"TRANSFORM": {"MODEL": "Dragon", "MAXSPEED": 80, "JUMPSPEED": 0, "TRANSFORMATION": 4,
               "SCALEX": 1.2, "SCALEY": 1.2, "COLLIDERTYPE": 2, "COLLIDERWIDTH": 24, "COLLIDERHEIGHT": 20}},
    "DOWN": {"DOWN": {"TRANSFORM": {"MODEL": "Bear", "MAXSPEED": 40, "TRANSFORMATION": 2, "SCALEX": 1.5,
             "SCALEY": 1.5, "COLLIDERTYPE": 2, "COLLIDERWIDTH": 26, "COLLIDERHEIGHT": 24}}},
    "BROKEN": {"TRANSFORM": {"MAXSPEED": "fast", "TRANSFORMATION": 2}}
  }
})";

/// A fox steered by a graph read from a temporary file.
class Graph : public World
{
protected:
    // The base step must run first, as spawning the fox needs the registered archetypes. The graph
    // has no player until it is given one here.
    void SetUp() override
    {
        World::SetUp();
        graph = std::make_unique<TransformationGraph>(folder.Write("Transformations.json", graphFile));
        fox = SpawnFox(0.0f, 0.0f);
        graph->player = fox;
    }
    void TearDown() override
    {
        // The graph goes first because it holds a plain pointer to the fox, which the base step
        // then deletes.
        graph.reset();
        World::TearDown();
    }

    /// One frame: the presses are delivered (end of the previous frame), then the graph updates.
    void Press(std::initializer_list<SDL_Keycode> keys)
    {
        Keys(keys, Pressed);
        graph->Update();
    }
    // A frame whose event lists no keys. After a `Press` it supplies the update in which the node
    // just reached is applied.
    void Idle()
    {
        Keys({}, Up);
        graph->Update();
    }

    TestSupport::TempFolder folder;
    std::unique_ptr<TransformationGraph> graph;
    Fox* fox = nullptr;
};

TEST(ControlBindingsTest, TableAndOutOfRange)
{
    // `w` serves both `MoveUp` and `Jump`, but their button slots differ: 14 and 0.
    const struct
    {
        int action;
        std::int32_t key;
        std::int32_t slot;
    } table[] = {{MoveRight, 'd', 17},
                 {MoveLeft, 'a', 15},
                 {MoveUp, 'w', 14},
                 {MoveDown, 's', 16},
                 {Jump, 'w', 0},
                 {Ability, ' ', 23},
                 {TransformRight, SDLK_RIGHT, 12},
                 {TransformLeft, SDLK_LEFT, 11},
                 {TransformUp, SDLK_UP, 10},
                 {TransformDown, SDLK_DOWN, 13}};
    for (const auto& row : table)
    {
        EXPECT_EQ(ControlBindings::KeyFor(row.action), row.key) << row.action;
        EXPECT_EQ(ControlBindings::ButtonFor(row.action), row.slot) << row.action;
    }
    // An action outside the table gives -1 from either lookup; one value past each end is tried.
    EXPECT_EQ(ControlBindings::KeyFor(10), -1);
    EXPECT_EQ(ControlBindings::ButtonFor(-1), -1);
}

// The index is the node's "TRANSFORMATION" less one: the bear, form 2, puts its 1.5 in
// `formScales[1]`.
TEST_F(Graph, FormScalesComeFromTheRootForms)
{
    EXPECT_FLOAT_EQ(graph->formScales[0], 1.0f);
    EXPECT_FLOAT_EQ(graph->formScales[1], 1.5f);
    EXPECT_FLOAT_EQ(graph->formScales[2], 0.8f);
    EXPECT_FLOAT_EQ(graph->formScales[3], 1.2f);
}

TEST_F(Graph, AFormNodeAppliesTheFrameAfterItIsReached)
{
    // Only the cursor moves in this frame: the trail names the node while the fox still has its
    // old form.
    Press({SDLK_RIGHT});
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    EXPECT_EQ(graph->Trail(), "RIGHT ");
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Bear);
    EXPECT_FLOAT_EQ(fox->maxSpeed, 40.0f);
    EXPECT_EQ(GetModel(fox)->modelName, "Bear");
    EXPECT_FLOAT_EQ(GetTransform(fox)->GetScale().x, 1.5f);
    // The collider holds the node's own 26, not 26 * 1.5; the scale is kept in the transform.
    EXPECT_FLOAT_EQ(GetCollider(fox)->GetWidth(), 26.0f);
    EXPECT_FLOAT_EQ(GetCollider(fox)->GetOffset().y, 2.0f);
    // Feet kept: 0.5 * (1.5 * (24 - 2) - 1 * (20 - 0)) = 6.5, then lifted by 10.
    EXPECT_FLOAT_EQ(Position(fox).y, 16.5f);
    EXPECT_TRUE(GetPhysics(fox)->GetGravity());
    // An empty trail shows that the cursor is back at the root.
    EXPECT_EQ(graph->Trail(), "");

    // The next press starts at the root again.
    Press({SDLK_LEFT});
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Bunny);
}

TEST_F(Graph, LongerSequencesWalkThroughInnerNodes)
{
    Press({SDLK_DOWN});
    Press({SDLK_DOWN});
    EXPECT_EQ(graph->Trail(), "DOWN DOWN ");
    // The second "DOWN" has been reached but not yet applied, so a sequence of two presses takes
    // three frames.
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Bear);
}

TEST_F(Graph, AMissingDirectionLosesThePressAndTheNextFrame)
{
    Press({SDLK_DOWN});
    Press({SDLK_UP}); // "DOWN" has no "UP": the cursor falls off
    EXPECT_TRUE(graph->Cursor().isNull());
    // This update only puts the cursor back at the root, so its press is lost. The same key has to
    // be sent again in the next frame.
    Press({SDLK_RIGHT}); // the reset frame reads nothing
    EXPECT_EQ(graph->Trail(), "");
    Press({SDLK_RIGHT});
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Bear);
}

TEST_F(Graph, FirstDirectionWinsInUpDownLeftRightOrder)
{
    // All three directions are children of the root, so the order of checking alone decides, not
    // the order in the event.
    Press({SDLK_RIGHT, SDLK_LEFT, SDLK_UP});
    EXPECT_EQ(graph->Trail(), "UP ");
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    // Without "UP" in the event, "LEFT" is taken ahead of "RIGHT".
    Press({SDLK_RIGHT, SDLK_LEFT});
    EXPECT_EQ(graph->Trail(), "LEFT ");
}

TEST_F(Graph, GodModeForcesTheDragonAndBack)
{
    // The height is compared with this start. The second application adds no footing, because
    // dragon to dragon is 0.5 * (1.2 * 20 - 1.2 * 20) = 0, which leaves 2 + 10 + 10 = 22.
    const float startY = Position(fox).y;
    Editor::Get()->godMode = true;
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Dragon);
    EXPECT_FALSE(GetPhysics(fox)->GetGravity());
    // Applied twice in that frame (forced, then as the reached form node): lifted 2 x 10, plus the
    // first application's footing 0.5 * (1.2 * 20 - 1 * 20) = 2.
    EXPECT_FLOAT_EQ(Position(fox).y, startY + 22.0f);
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Dragon);

    Editor::Get()->godMode = false;
    // One frame is enough to get the fox back, where a key press needs two.
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    EXPECT_TRUE(GetPhysics(fox)->GetGravity());
}

TEST_F(Graph, NothingHappensWhilePausedOrWithoutAPlayer)
{
    Editor::Get()->pauseMenuOpen = true;
    Press({SDLK_RIGHT});
    Editor::Get()->pauseMenuOpen = false;
    // Checked after the menu has closed: the press made during the pause was dropped, not kept for
    // later.
    EXPECT_EQ(graph->Trail(), "");
    graph->player = nullptr;
    // With no player the update must return before it touches the fox or moves the cursor.
    Press({SDLK_RIGHT});
    EXPECT_EQ(graph->Trail(), "");
}

TEST_F(Graph, AFormNodeWithAWrongTypeChangesNothing)
{
    const glm::vec3 before = Position(fox);
    Json::Value node;
    node["TRANSFORM"]["MAXSPEED"] = "fast";
    node["TRANSFORM"]["TRANSFORMATION"] = 2;
    // Calls `ApplyNode` directly, so the checks made at load play no part. "TRANSFORMATION" is
    // valid here, so the fox stays unchanged only if a bad value stops the node before anything is
    // written.
    graph->ApplyNode(node);
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    EXPECT_EQ(Position(fox), before);
    EXPECT_FLOAT_EQ(fox->maxSpeed, 70.0f);
}

TEST_F(Graph, AMissingFileNeverTransforms)
{
    TransformationGraph empty(folder / "absent.json");
    empty.player = fox;
    Keys({SDLK_RIGHT}, Pressed);
    // Two updates, because even a working graph would change the form only in the second.
    empty.Update();
    empty.Update();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    EXPECT_TRUE(empty.Cursor().isNull());
}

/// `graphFile` with `change` applied to its document.
std::string EditedGraph(const std::function<void(Json::Value&)>& change)
{
    Json::Value root;
    std::istringstream in(graphFile);
    std::string errors;
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &root, &errors)) << errors;
    change(root);
    return Json::writeString(Json::StreamWriterBuilder(), root);
}

TEST_F(Graph, ADamagedFileSaysWhyAndTheFoxKeepsItsForm)
{
    // Each reason is matched straight after the path, so it starts with its own space. The parse
    // error stops at "Column " to leave the exact position open.
    const struct
    {
        const char* name;
        std::string text; // "-" for no file at all
        const char* reason;
    } cases[] = {
        {"missing", "-", " cannot be opened"},
        {"broken", "{\"DEFAULTNODE\": {", " does not parse: Line 1, Column "},
        {"nested", std::string(100000, '['),
         " does not parse: arrays or objects are nested more than 1000 deep"},
        {"array", "[1, 2]", " is not a JSON object"},
        {"no root", R"({"UP": {}})", " has no \"DEFAULTNODE\""},
        {"root not an object", R"({"DEFAULTNODE": [1]})", " has a \"DEFAULTNODE\" that is not an object"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // `none.json` is never written, so "-" gives a path with no file; the other cases
        // overwrite one file in turn.
        const std::string path = c.text == "-" ? folder / "none.json" : folder.Write("damaged.json", c.text);
        testing::internal::CaptureStdout();
        std::unique_ptr<TransformationGraph> damaged;
        // JsonCpp throws when nesting passes its stack limit, which the 100000 open brackets do.
        // The constructor has to turn that into a printed reason like the others.
        ASSERT_NO_THROW(damaged = std::make_unique<TransformationGraph>(path));
        const std::string printed = testing::internal::GetCapturedStdout();
        // `rfind` from position 0 can match only at the start, so the message must begin with the
        // path and the reason.
        EXPECT_EQ(printed.rfind(path + c.reason, 0), 0u) << printed;
        EXPECT_NE(printed.find("; the fox cannot change form\n"), std::string::npos) << printed;
        // A single newline means one line per damaged file, with no second complaint.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;

        graph.reset(); // only the damaged graph steers the fox
        damaged->player = fox;
        // One frame more than reaching and applying a form would take.
        for (int i = 0; i < 3; ++i)
        {
            Keys({SDLK_RIGHT}, Pressed);
            damaged->Update();
        }
        EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
        // With no bear read, its scale stays at 1, not the 1.5 of the intact file.
        EXPECT_EQ(damaged->formScales[1], 1.0f);
    }
}

TEST_F(Graph, AFormNodeAPlayerCouldNotUseIsReportedAtLoadAndIgnored)
{
    // The whole numbers sit just outside the allowed ranges where that matters: 0 and 9 around 1
    // to 8, 0 and 5 around 1 to 4. `value` is a `Json::Value` so that integers, doubles and text
    // can share the table, and 0 and 0.0 are reported as written.
    const struct
    {
        const char* key;
        Json::Value value;
        const char* problem; // after "\"KEY\" is "
    } cases[] = {
        {"COLLIDERTYPE", 99, "99, not a collision type 1 to 8"},
        {"COLLIDERTYPE", -5, "-5, not a collision type 1 to 8"},
        {"COLLIDERTYPE", 0, "0, not a collision type 1 to 8"},
        {"COLLIDERTYPE", 9, "9, not a collision type 1 to 8"},
        {"TRANSFORMATION", 0, "0, not a form 1 to 4"},
        {"TRANSFORMATION", 5, "5, not a form 1 to 4"},
        {"SCALEX", 0.0, "0.0, not a scale other than 0"},
        {"SCALEY", 0, "0, not a scale other than 0"},
        {"COLLIDERWIDTH", -1.0, "-1.0, not a size of 0 or more"},
        {"COLLIDERHEIGHT", -3, "-3, not a size of 0 or more"},
        {"MAXSPEED", 1e39, "not a finite number"},
        {"SCALEX", -1e300, "not a finite number"},
        {"COLLIDEROFFSETY", 1e39, "not a finite number"},
        {"JUMPSPEED", "high", "not a number"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.toStyledString());
        // Changes one key of the bear's node and leaves the rest valid, so the report can only
        // come from that key.
        const std::string path = folder.Write(
            "bad.json", EditedGraph([&](Json::Value& root)
                                    { root["DEFAULTNODE"]["RIGHT"]["TRANSFORM"][c.key] = c.value; }));
        testing::internal::CaptureStdout();
        TransformationGraph bad(path);
        const std::string printed = testing::internal::GetCapturedStdout();
        const std::string start = path + ": node DEFAULTNODE.RIGHT: \"" + c.key + "\" is ";
        EXPECT_EQ(printed.rfind(start, 0), 0u) << printed;
        EXPECT_NE(printed.find(c.problem), std::string::npos) << printed;
        // "; the node is ignored" and its newline are 22 characters. The first match must
        // therefore also be the end of the output, which allows one report and no more.
        EXPECT_EQ(printed.size() - printed.find("; the node is ignored\n"), 22u) << printed;
        // Holds for every case, also where the bad key is not a scale: one bad value discards the
        // whole node.
        EXPECT_FLOAT_EQ(bad.formScales[1], 1.0f) << "the ignored bear gives no scale";
        EXPECT_FLOAT_EQ(bad.formScales[2], 0.8f);

        graph.reset();
        bad.player = fox;
        // Taken anew in each case, because changing to the bunny and back leaves the fox at
        // another height.
        const glm::vec3 before = Position(fox);
        // `SDLK_UNKNOWN` stands for no direction. The two extra frames give a wrongly accepted
        // bear time to be applied, and leave the cursor at the root for the "LEFT" below.
        for (SDL_Keycode key : {SDLK_RIGHT, SDLK_UNKNOWN, SDLK_UNKNOWN})
        {
            Keys({key}, Pressed);
            bad.Update();
        }
        EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
        EXPECT_EQ(GetCollider(fox)->GetType(), PlayerType);
        // Compared exactly, since even the lift that comes with a form change would show here.
        EXPECT_EQ(Position(fox), before);
        // The other forms still work.
        for (SDL_Keycode key : {SDLK_LEFT, SDLK_UNKNOWN})
        {
            Keys({key}, Pressed);
            bad.Update();
        }
        EXPECT_EQ(fox->GetTransformation(), Transformation::Bunny);
        EXPECT_TRUE(std::isfinite(Position(fox).y));
        graph = std::make_unique<TransformationGraph>(folder.Write("Transformations.json", graphFile));
        graph->player = fox;
        // A new graph's cursor is at the root, so "UP" is the fox's node, and applying it directly
        // needs no key events.
        graph->ApplyNode(graph->Cursor()["UP"]); // back to the fox for the next case
        // Dropped again so that the next case's graph is the only one left to steer.
        graph.reset();
    }
}

TEST_F(Graph, AnIgnoredDragonKeepsGodModeQuiet)
{
    const std::string path = folder.Write(
        "nodragon.json", EditedGraph([](Json::Value& root)
                                     { root["DEFAULTNODE"]["DRAGON"]["TRANSFORM"]["COLLIDERTYPE"] = 99; }));
    // The load has its own capture because its one report is expected; the frames below are
    // captured apart and must print nothing.
    testing::internal::CaptureStdout();
    TransformationGraph noDragon(path);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("node DEFAULTNODE.DRAGON: \"COLLIDERTYPE\" is 99"),
              std::string::npos);
    graph.reset();
    noDragon.player = fox;
    Editor::Get()->godMode = true;
    testing::internal::CaptureStdout();
    // God mode asks for the dragon while it is on, so a complaint made per update would show up
    // within these five frames.
    for (int i = 0; i < 5; ++i)
    {
        Keys({}, Up);
        noDragon.Update();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    Editor::Get()->godMode = false;
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    // The collision type 99 never reached the fox, whose collider still has the type it was made
    // with.
    EXPECT_EQ(GetCollider(fox)->GetType(), PlayerType);
}

} // namespace
} // namespace PlayerTests

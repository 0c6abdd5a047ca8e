#include "PlayerFixtures.h"

#include "player/ControlBindings.h"
#include "player/Transformation.h"
#include "support/TempFolder.h"

namespace PlayerTests
{
namespace
{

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
    void SetUp() override
    {
        World::SetUp();
        graph = std::make_unique<TransformationGraph>(folder.Write("Transformations.json", graphFile));
        fox = SpawnFox(0.0f, 0.0f);
        graph->player = fox;
    }
    void TearDown() override
    {
        graph.reset();
        World::TearDown();
    }

    /// One frame: the presses are delivered (end of the previous frame), then the graph updates.
    void Press(std::initializer_list<SDL_Keycode> keys)
    {
        Keys(keys, Pressed);
        graph->Update();
    }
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
    EXPECT_EQ(ControlBindings::KeyFor(10), -1);
    EXPECT_EQ(ControlBindings::ButtonFor(-1), -1);
}

TEST_F(Graph, FormScalesComeFromTheRootForms)
{
    EXPECT_FLOAT_EQ(graph->formScales[0], 1.0f);
    EXPECT_FLOAT_EQ(graph->formScales[1], 1.5f);
    EXPECT_FLOAT_EQ(graph->formScales[2], 0.8f);
    EXPECT_FLOAT_EQ(graph->formScales[3], 1.2f);
}

TEST_F(Graph, AFormNodeAppliesTheFrameAfterItIsReached)
{
    Press({SDLK_RIGHT});
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    EXPECT_EQ(graph->Trail(), "RIGHT ");
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Bear);
    EXPECT_FLOAT_EQ(fox->maxSpeed, 40.0f);
    EXPECT_EQ(GetModel(fox)->modelName, "Bear");
    EXPECT_FLOAT_EQ(GetTransform(fox)->GetScale().x, 1.5f);
    EXPECT_FLOAT_EQ(GetCollider(fox)->GetWidth(), 26.0f);
    EXPECT_FLOAT_EQ(GetCollider(fox)->GetOffset().y, 2.0f);
    // Feet kept: 0.5 * (1.5 * (24 - 2) - 1 * (20 - 0)) = 6.5, then lifted by 10.
    EXPECT_FLOAT_EQ(Position(fox).y, 16.5f);
    EXPECT_TRUE(GetPhysics(fox)->GetGravity());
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
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Bear);
}

TEST_F(Graph, AMissingDirectionLosesThePressAndTheNextFrame)
{
    Press({SDLK_DOWN});
    Press({SDLK_UP}); // "DOWN" has no "UP": the cursor falls off
    EXPECT_TRUE(graph->Cursor().isNull());
    Press({SDLK_RIGHT}); // the reset frame reads nothing
    EXPECT_EQ(graph->Trail(), "");
    Press({SDLK_RIGHT});
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Bear);
}

TEST_F(Graph, FirstDirectionWinsInUpDownLeftRightOrder)
{
    Press({SDLK_RIGHT, SDLK_LEFT, SDLK_UP});
    EXPECT_EQ(graph->Trail(), "UP ");
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    Press({SDLK_RIGHT, SDLK_LEFT});
    EXPECT_EQ(graph->Trail(), "LEFT ");
}

TEST_F(Graph, GodModeForcesTheDragonAndBack)
{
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
    Idle();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    EXPECT_TRUE(GetPhysics(fox)->GetGravity());
}

TEST_F(Graph, NothingHappensWhilePausedOrWithoutAPlayer)
{
    Editor::Get()->pauseMenuOpen = true;
    Press({SDLK_RIGHT});
    Editor::Get()->pauseMenuOpen = false;
    EXPECT_EQ(graph->Trail(), "");
    graph->player = nullptr;
    Press({SDLK_RIGHT});
    EXPECT_EQ(graph->Trail(), "");
}

TEST_F(Graph, AFormNodeWithAWrongTypeChangesNothing)
{
    const glm::vec3 before = Position(fox);
    Json::Value node;
    node["TRANSFORM"]["MAXSPEED"] = "fast";
    node["TRANSFORM"]["TRANSFORMATION"] = 2;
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
    empty.Update();
    empty.Update();
    EXPECT_EQ(fox->GetTransformation(), Transformation::Fox);
    EXPECT_TRUE(empty.Cursor().isNull());
}

} // namespace
} // namespace PlayerTests

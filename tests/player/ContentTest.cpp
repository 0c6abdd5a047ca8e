// Checks the shipped content against the code that uses it: every model an object type or form names
// loads its own files, the forms' numbers agree with the player and with their models, and the levels load
// completely. Nothing here writes to Assets/.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/EventManager.h"
#include "engine/JsonFile.h"
#include "game/GameTypes.h"
#include "graphics/Mesh.h"
#include "graphics/MeshInstance.h"
#include "graphics/Model.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "objects/Transform.h"
#include "player/Fox.h"
#include "player/TransformationGraph.h"

namespace
{

using namespace Vantri;
using namespace Vantri::Objects;
using namespace Vantri::Objects::Components;

constexpr float gravity = 193.0f;
const char* const graphPath = "./Assets/Transformations.json";

/// An object with only a Transform, to carry a model by name.
class Holder : public GameObject
{
public:
    Holder()
    {
        name = "ContentHolder";
        AddComponent<Transform>();
    }
    GameObject* Clone() const override { return new Holder(); }
};

/// Axis-aligned extent of a model's meshes, each placed by its instance's matrix.
struct Extent
{
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();

    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

Extent ExtentOf(const Model& model)
{
    Extent e;
    for (const auto& instance : model.GetInstances())
    {
        const Matrix4& m = instance->affine;
        for (const glm::vec2& v : instance->GetMesh()->GetVertices())
        {
            const float x = m[0] * v.x + m[1] * v.y + m[3];
            const float y = m[4] * v.x + m[5] * v.y + m[7];
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.bottom = std::min(e.bottom, y);
            e.top = std::max(e.top, y);
        }
    }
    return e;
}

/// The model loaded its own file and meshes (a missing file silently becomes "Error"), and every face
/// picks a colour the model's table actually holds, so nothing is drawn invisible.
void ExpectOwnContent(const Model& model, const std::string& name)
{
    EXPECT_EQ(model.modelName, name);
    ASSERT_FALSE(model.GetInstances().empty()) << name;
    const JsonFile file(Model::PathOf(name));
    const Json::Value& infos = file.root["meshinfo"];
    ASSERT_EQ(infos.size(), model.GetInstances().size()) << name;
    for (std::size_t i = 0; i < model.GetInstances().size(); ++i)
    {
        const MeshInstance& instance = *model.GetInstances()[i];
        const Mesh* mesh = instance.GetMesh();
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_NE(mesh->GetName(), "Error") << name;
        // The mesh names its own file, so the editor saves the model back to the same meshes.
        EXPECT_EQ(mesh->GetName(), infos[static_cast<Json::ArrayIndex>(i)]["meshpath"].asString()) << name;
        ASSERT_FALSE(mesh->GetFaces().empty()) << name;
        const std::vector<Colour>& table = instance.GetColours();
        ASSERT_EQ(table.size(), mesh->GetFaces().size()) << name;
        for (const MeshFace& face : mesh->GetFaces())
        {
            EXPECT_GT(table[static_cast<std::size_t>(face.color) % table.size()].a, 0.0f)
                << name << ": face colour " << face.color << " is transparent";
        }
    }
}

float JumpHeight(float jumpSpeed)
{
    return jumpSpeed * jumpSpeed / (2.0f * gravity);
}

/// Every node of the graph with the directions that lead to it from the root.
void WalkForms(const Json::Value& node, const std::string& path,
               const std::function<void(const std::string&, const Json::Value&)>& visit)
{
    if (node.isMember("TRANSFORM"))
    {
        visit(path, node["TRANSFORM"]);
    }
    for (const char* direction : {"UP", "DOWN", "LEFT", "RIGHT"})
    {
        if (node.isMember(direction))
        {
            WalkForms(node[direction], path + direction + " ", visit);
        }
    }
}

/// Runs in the source tree with every object type registered, and leaves the world empty.
class Content : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(chdir(TINDRA_SOURCE_DIR), 0);
        if (ArchetypeRegistry::Get()->Archetypes().empty())
        {
            RegisterGameTypes();
        }
    }
    void TearDown() override
    {
        GameObjectManager::Get()->Clear();
        EventManager::Get().ClearQueue();
    }

    /// The game state `name`, freshly loaded into the world.
    static void Load(const std::string& name)
    {
        GameStateManager* states = GameStateManager::Get();
        if (states->Current() == name)
        {
            states->Reset();
        }
        else
        {
            states->ChangeState(name);
        }
    }

    static std::vector<GameObject*> Named(const std::string& typeName)
    {
        std::vector<GameObject*> found;
        for (GameObject* object : GameObjectManager::Get()->Objects())
        {
            if (object->name == typeName)
            {
                found.push_back(object);
            }
        }
        return found;
    }
};

TEST_F(Content, EveryRegisteredTypeLoadsItsOwnModel)
{
    for (const auto& [typeName, archetype] : ArchetypeRegistry::Get()->Archetypes())
    {
        if (const Model* model = GetModel(archetype))
        {
            SCOPED_TRACE(typeName);
            EXPECT_NE(model->defaultName, "Error");
            ExpectOwnContent(*model, model->defaultName);
        }
    }
}

TEST_F(Content, ObjectModelsFitTheirColliders)
{
    // Sizes in model units: platforms, boxes and dropping platforms are drawn in the unit square their
    // 1 x 1 colliders cover and take their size from the level's scale.
    const struct
    {
        const char* type;
        const char* model;
        float width;
        float height;
        float tolerance;
    } table[] = {
        {"Platform", "TestPlatform", 1.0f, 1.0f, 0.01f},
        {"DroppingPlatform", "DroppingPlatform", 1.0f, 1.0f, 0.01f},
        {"Box", "Box", 1.0f, 1.0f, 0.01f},
        {"Cloud", "Cloud", 12.0f, 4.5f, 2.0f},
        {"Fireball", "Fireball", 1.5f, 1.0f, 0.6f},
        {"CloseAttack", "BearStrike", 6.0f, 15.0f, 1.5f},
        {"MainMenuBackground", "Menus/MainBG", 256.0f, 144.0f, 0.01f},
        {"Fox", "Fox", 20.0f, 20.0f, 1.0f},
        {"Spider", "Spider", 5.0f, 3.0f, 0.3f},
        {"SpiderBear", "SpiderBear1", 5.0f, 3.0f, 0.3f},
        {"SpiderV", "SpiderV", 7.0f, 7.0f, 0.3f},
        {"Lightning", "RedAttack", 1.0f, 1.0f, 0.01f},
        {"Boss", "Boss", 1.0f, 1.0f, 0.15f},
        {"BreakableWall", "BreakableWall", 1.0f, 1.0f, 0.01f},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.type);
        const GameObject* archetype = ArchetypeRegistry::Get()->Find(row.type);
        ASSERT_NE(archetype, nullptr);
        const Model* model = GetModel(archetype);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->defaultName, row.model);
        ExpectOwnContent(*model, row.model);
        const Extent e = ExtentOf(*model);
        EXPECT_NEAR(e.Width(), row.width, row.tolerance);
        EXPECT_NEAR(e.Height(), row.height, row.tolerance);
        EXPECT_NEAR(0.5f * (e.left + e.right), 0.0f, row.tolerance) << "drawn off its origin";
    }

    // The fox stands where the cloud looks solid: on top of the drawing, which is the collider's top.
    const GameObject* cloud = ArchetypeRegistry::Get()->Find("Cloud");
    const Collider* collider = GetCollider(cloud);
    ASSERT_NE(collider, nullptr);
    EXPECT_NEAR(ExtentOf(*GetModel(cloud)).top, collider->Top(), 0.25f);
}

TEST_F(Content, WalkingEnemiesStandOnTheBottomOfTheirBoxes)
{
    for (const char* type : {"Spider", "SpiderBear", "Boss"})
    {
        const GameObject* archetype = ArchetypeRegistry::Get()->Find(type);
        ASSERT_NE(archetype, nullptr) << type;
        EXPECT_NEAR(ExtentOf(*GetModel(archetype)).bottom, GetCollider(archetype)->Bottom(),
                    0.05f * GetCollider(archetype)->GetHeight())
            << type << " floats above or sinks into the ground";
    }
}

/// The mean colour of a model's faces as the model draws them.
glm::vec3 MeanColour(const Model& model)
{
    glm::vec3 sum(0.0f);
    int faces = 0;
    for (const auto& instance : model.GetInstances())
    {
        const std::vector<Colour>& table = instance->GetColours();
        for (const MeshFace& face : instance->GetMesh()->GetFaces())
        {
            sum += glm::vec3(table[static_cast<std::size_t>(face.color) % table.size()]);
            ++faces;
        }
    }
    return faces ? sum / static_cast<float>(faces) : sum;
}

float Saturation(const glm::vec3& c)
{
    const float high = std::max({c.r, c.g, c.b});
    return high > 0.0f ? (high - std::min({c.r, c.g, c.b})) / high : 0.0f;
}

TEST_F(Content, EachBreakableWallLooksLikeTheFormThatBreaksIt)
{
    // All four kinds share one model; the tint must tell a player which form gets through: the wall's
    // colour is nearest to that form's own colours, and the plain wall, which stops only the bunny, is a
    // grey of no form.
    const struct
    {
        const char* wall;
        const char* form; // empty: no form in particular
    } table[] = {{"FoxBreakable", "Fox"},
                 {"BearBreakable", "Bear"},
                 {"BunnyBreakable", "Bunny"},
                 {"BreakableWall", ""}};
    Holder holder;
    std::vector<std::pair<std::string, glm::vec3>> forms;
    for (const char* form : {"Fox", "Bear", "Bunny"})
    {
        forms.emplace_back(form, MeanColour(*holder.AddComponent<Model>(form)));
    }
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.wall);
        const GameObject* wall = ArchetypeRegistry::Get()->Find(row.wall);
        ASSERT_NE(wall, nullptr);
        const glm::vec3 look = MeanColour(*GetModel(wall));
        if (*row.form)
        {
            const auto nearest =
                std::min_element(forms.begin(), forms.end(),
                                 [&look](const auto& a, const auto& b)
                                 { return glm::length(a.second - look) < glm::length(b.second - look); });
            EXPECT_EQ(nearest->first, row.form);
            EXPECT_GT(Saturation(look), 0.25f);
        }
        else
        {
            EXPECT_LT(Saturation(look), 0.2f) << "the plain wall should look like no form";
        }
    }
}

TEST_F(Content, BackgroundTilesWithoutSeams)
{
    // The backdrop repeats by its bounding-box width, so the stored width must be the drawing's width.
    Holder holder;
    Model& model = *holder.AddComponent<Model>("Background/Middle");
    ExpectOwnContent(model, "Background/Middle");
    const Extent e = ExtentOf(model);
    const Mesh* mesh = model.GetInstances().front()->GetMesh();
    EXPECT_NEAR(mesh->GetBoundingBox().x, e.Width(), 0.01f);
    EXPECT_NEAR(e.left, -e.right, 0.01f);
}

TEST_F(Content, RootFormsAreTheFourFormsWithTheirModels)
{
    const JsonFile file(graphPath);
    ASSERT_TRUE(file.ParseError().empty()) << file.ParseError();
    const Json::Value& root = file.root["DEFAULTNODE"];
    const TransformationGraph graph(graphPath);
    const struct
    {
        const char* node;
        int form;
        const char* model;
    } table[] = {{"UP", 1, "Fox"}, {"RIGHT", 2, "Bear"}, {"LEFT", 3, "Bunny"}, {"DRAGON", 4, "Dragon"}};
    for (int i = 0; i < 4; ++i)
    {
        const auto& row = table[i];
        SCOPED_TRACE(row.node);
        const Json::Value& t = root[row.node]["TRANSFORM"];
        ASSERT_TRUE(t.isObject());
        EXPECT_EQ(t["TRANSFORMATION"].asInt(), row.form);
        EXPECT_EQ(t["MODEL"].asString(), row.model);
        EXPECT_EQ(t["COLLIDERTYPE"].asInt(), PlayerType);
        EXPECT_FLOAT_EQ(graph.formScales[i], t["SCALEX"].asFloat());
        EXPECT_GT(t["MAXSPEED"].asFloat(), 0.0f);

        // The collider is the model's own box: the form's body is what touches the world.
        Holder holder;
        Model& model = *holder.AddComponent<Model>(row.model);
        ExpectOwnContent(model, row.model);
        const Extent e = ExtentOf(model);
        EXPECT_NEAR(t["COLLIDERWIDTH"].asFloat() / e.Width(), 1.0f, 0.25f);
        EXPECT_NEAR(t["COLLIDERHEIGHT"].asFloat() / e.Height(), 1.0f, 0.25f);
    }
}

TEST_F(Content, FoxFormKeepsThePlayersOwnNumbers)
{
    // Turning back into the fox must give the same fox the level started with.
    const JsonFile file(graphPath);
    const Json::Value& t = file.root["DEFAULTNODE"]["UP"]["TRANSFORM"];
    const auto* fox = dynamic_cast<const Fox*>(ArchetypeRegistry::Get()->Find("Fox"));
    ASSERT_NE(fox, nullptr);
    const Collider* collider = GetCollider(fox);
    const Transform* transform = GetTransform(fox);
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(transform, nullptr);
    EXPECT_FLOAT_EQ(t["MAXSPEED"].asFloat(), fox->maxSpeed);
    EXPECT_FLOAT_EQ(t["JUMPSPEED"].asFloat(), fox->jumpSpeed);
    EXPECT_FLOAT_EQ(t["SCALEX"].asFloat(), transform->GetScale().x);
    EXPECT_FLOAT_EQ(t["SCALEY"].asFloat(), transform->GetScale().y);
    EXPECT_EQ(t["COLLIDERTYPE"].asInt(), collider->GetType());
    EXPECT_FLOAT_EQ(t["COLLIDERWIDTH"].asFloat(), collider->GetWidth());
    EXPECT_FLOAT_EQ(t["COLLIDERHEIGHT"].asFloat(), collider->GetHeight());
    EXPECT_FLOAT_EQ(t["COLLIDEROFFSETX"].asFloat(), collider->GetOffset().x);
    EXPECT_FLOAT_EQ(t["COLLIDEROFFSETY"].asFloat(), collider->GetOffset().y);
}

TEST_F(Content, EverySequenceLeadsToARootFormUnchanged)
{
    const JsonFile file(graphPath);
    const Json::Value& root = file.root["DEFAULTNODE"];
    const char* rootForms[5] = {nullptr, "UP", "RIGHT", "LEFT", "DRAGON"};
    std::size_t longest = 0;
    WalkForms(root, "",
              [&](const std::string& path, const Json::Value& t)
              {
                  SCOPED_TRACE(path);
                  const int form = t["TRANSFORMATION"].asInt();
                  ASSERT_GE(form, 1);
                  ASSERT_LE(form, 4);
                  // Without God Mode the dragon turns straight back into the fox, so no arrow sequence may
                  // lead there.
                  EXPECT_NE(form, 4);
                  // Turning round resets the scale to the root form's, so every route to a form must match
                  // it.
                  EXPECT_EQ(t, root[rootForms[form]]["TRANSFORM"]);
                  longest = std::max<std::size_t>(longest, std::count(path.begin(), path.end(), ' '));
              });
    EXPECT_GE(longest, 2u) << "the graph needs a sequence longer than one press";
}

TEST_F(Content, LevelsLoadCompletelyWithOneFox)
{
    for (const char* level : {"Playground", "MainLevel"})
    {
        SCOPED_TRACE(level);
        const JsonFile file(GameStateManager::Get()->PathOf(level));
        ASSERT_TRUE(file.ParseError().empty()) << file.ParseError();
        Load(level);
        // An unknown type name stops loading, leaving fewer objects than the file lists.
        EXPECT_EQ(GameObjectManager::Get()->Objects().size(), file.root["GameObjects"].size());
        EXPECT_EQ(Named("Fox").size(), 1u);
        for (GameObject* object : GameObjectManager::Get()->Objects())
        {
            if (const Model* model = GetModel(object))
            {
                EXPECT_NE(model->modelName, "Error") << object->name;
            }
        }
        GameObjectManager::Get()->Clear();
    }
}

TEST_F(Content, EveryCommittedStateLoadsWithoutAMessage)
{
    // Every value of every committed state lies within the sane ranges the loader checks.
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(GameStateManager::Get()->Folder()))
    {
        if (file.path().extension() == ".json")
        {
            names.push_back(file.path().stem().string());
        }
    }
    ASSERT_GE(names.size(), 9u);
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        testing::internal::CaptureStdout();
        Load(name);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.find("GameStateManager"), std::string::npos) << printed;
        EXPECT_FALSE(GameObjectManager::Get()->Objects().empty());
        GameObjectManager::Get()->Clear();
    }
}

TEST_F(Content, PlaygroundShowsEveryPieceOfTheWorld)
{
    Load("Playground");
    for (const char* type : {"Platform", "DroppingPlatform", "Box", "Cloud", "BackgroundMiddle"})
    {
        EXPECT_FALSE(Named(type).empty()) << "no " << type;
    }

    struct Box
    {
        float left, right, top;
    };
    std::vector<Box> ground;
    for (GameObject* platform : Named("Platform"))
    {
        const Transform* transform = GetTransform(platform);
        const Collider* collider = GetCollider(platform);
        ASSERT_NE(transform, nullptr);
        ASSERT_NE(collider, nullptr);
        const glm::vec3 p = transform->GetPosition();
        const glm::vec3 s = transform->GetAbsScale();
        ground.push_back(
            {p.x + collider->Left() * s.x, p.x + collider->Right() * s.x, p.y + collider->Top() * s.y});
    }
    std::sort(ground.begin(), ground.end(), [](const Box& a, const Box& b) { return a.left < b.left; });

    // A gap: somewhere between the ends no solid ground at all, so a missed jump falls out of the world.
    bool gap = false;
    float reach = ground.front().right;
    for (const Box& box : ground)
    {
        gap = gap || box.left > reach + 1.0f;
        reach = std::max(reach, box.right);
    }
    EXPECT_TRUE(gap);

    // A ledge beside lower ground that neither the fox's nor the bunny's single jump reaches, but the
    // bunny's double jump does, with room for a late second press.
    const JsonFile file(graphPath);
    const Json::Value& root = file.root["DEFAULTNODE"];
    const float fox = JumpHeight(root["UP"]["TRANSFORM"]["JUMPSPEED"].asFloat());
    const float bunny = JumpHeight(root["LEFT"]["TRANSFORM"]["JUMPSPEED"].asFloat());
    bool ledge = false;
    for (std::size_t i = 0; i + 1 < ground.size(); ++i)
    {
        const Box& low = ground[i];
        const Box& high = ground[i + 1];
        const float rise = high.top - low.top;
        if (std::fabs(high.left - low.right) < 1.0f && rise > std::max(fox, bunny) &&
            rise < 2.0f * bunny - 10.0f)
        {
            ledge = true;
        }
    }
    EXPECT_TRUE(ledge) << "fox jump " << fox << ", bunny jump " << bunny;
}

} // namespace

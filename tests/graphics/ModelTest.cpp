/*
 * Checks how a Model reads, rewrites and saves its JSON file, and what its owner then sends to the
 * draw target. Each test writes small model and mesh files under Assets, builds a Model on a
 * Thing, and compares the instances, the return codes, the printed text or the captured primitives
 * with values worked out from the file text. AssetRegistry and GraphicsManager are reached through
 * Get() and shared, so mesh counts are compared with a count taken at the start of the test, and a
 * capture target must be detached again before it is destroyed.
 */
#include <memory>

#include <json/json.h>

#include "GraphicsFixtures.h"
#include "engine/Jerk.h"
#include "engine/JsonFile.h"
#include "graphics/Model.h"
#include "graphics/ObjectDrawing.h"
#include "graphics/ParticleEmitter.h"
#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace GraphicsTests
{
namespace
{

using namespace Vantri::Objects;
using namespace Vantri::Objects::Components;

/// A bare game object; with `placed` it carries a transform, so a model can be attached.
class Thing : public GameObject
{
public:
    explicit Thing(bool placed = true)
    {
        name = "Thing";
        if (placed)
        {
            AddComponent<Transform>();
        }
    }
    // Builds a fresh Thing with a transform; components, layer and a false `placed` are not
    // carried over.
    GameObject* Clone() const override { return new Thing(); }
};

// Three faces share the same corners and differ only in their colour index, 0 to 2. A model's
// colour table for this mesh therefore has three entries, and the number of primitives drawn tells
// how many of them are visible.
const char* const triangleMesh = R"({"version": 2, "name": "Tri",
    "vertex": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 0, "y": 1}],
    "face": [{"point1": 0, "point2": 1, "point3": 2, "color": 0}, {"point1": 0, "point2": 1, "point3": 2, "color": 1},
             {"point1": 0, "point2": 1, "point3": 2, "color": 2}]})";

// Entry i has red 0.(i + 1), so the third of five is 0.3 and a test can tell from red alone which
// entry it got. This holds up to nine entries: the tenth would be 0.10, equal to the first.
std::string Colours(int count)
{
    std::string list;
    for (int i = 0; i < count; ++i)
    {
        list += std::string(i ? ", " : "") + "{\"red\": 0." + std::to_string(i + 1) +
                ", \"green\": 0, \"blue\": 0, \"alpha\": 1}";
    }
    return list;
}

// The body part has a placement and colours, the head part neither, so one file covers both the
// given values and the defaults. The top-level "extra" key is there to be found again after a
// save.
std::string ModelFile(int version, int colourCount, bool wrapColours = false)
{
    std::string colours = Colours(colourCount);
    // Gives each colour object an array of its own, the form the version 1 test uses: {a}, {b}
    // becomes [{a}], [{b}]. Searching for the next closing brace is enough because a colour holds
    // no nested object.
    if (wrapColours)
    {
        std::string wrapped;
        std::size_t start = 0;
        for (int i = 0; i < colourCount; ++i)
        {
            const std::size_t end = colours.find('}', start);
            wrapped += std::string(i ? ", " : "") + "[" +
                       colours.substr(colours.find('{', start), end - colours.find('{', start) + 1) + "]";
            // The next search for an opening brace starts past this object and skips the comma
            // between the two.
            start = end + 1;
        }
        colours = wrapped;
    }
    return "{\"version\": " + std::to_string(version) + R"(, "name": "Pair", "extra": 1, "meshinfo": [
        {"name": "body", "meshpath": "Tri", "affine": [[2, 0, 0, 5], [0, 3, 0, 6], [0, 0, 1, 0], [0, 0, 0, 1]],
         "color": [)" +
           colours + R"(]},
        {"name": "head", "meshpath": "Tri"}]})";
}

class Models : public AssetFolderTest
{
protected:
    void SetUp() override
    {
        GraphicsManager::Get(); // made in the source tree, where its shaders and glyphs are
        AssetFolderTest::SetUp();
        Write("Assets/Meshes/Tri.json", triangleMesh);
    }
    // Held by pointer: a game object's destructor may throw, which a fixture's may not.
    std::unique_ptr<Thing> ownerObject = std::make_unique<Thing>();
    // Initialised from ownerObject, so it has to stay declared after it.
    Thing& owner = *ownerObject;
};

TEST_F(Models, LoadBuildsEveryInstanceWithItsOwnMeshPlacementAndColours)
{
    Write("Assets/Models/Pair.json", ModelFile(2, 5));
    Model model(&owner, "Pair");
    EXPECT_EQ(model.modelName, "Pair");
    EXPECT_EQ(model.defaultName, "Pair");
    EXPECT_EQ(model.name, "Model");
    ASSERT_EQ(model.GetInstances().size(), 2u);
    const MeshInstance& body = *model.GetInstance(0);
    EXPECT_EQ(body.GetName(), "body");
    // The matrix is stored flat, row after row: index 0 is the x scale 2, index 3 ends the first
    // row with the x offset 5, and index 7 ends the second with the y offset 6.
    EXPECT_EQ(body.affine[0], 2.0f);
    EXPECT_EQ(body.affine[3], 5.0f);
    EXPECT_EQ(body.affine[7], 6.0f);
    ASSERT_EQ(body.GetColours().size(), 3u) << "five colours listed, three faces: the table keeps three";
    EXPECT_FLOAT_EQ(body.GetColours()[2].r, 0.3f);
    EXPECT_EQ(AssetRegistry::Get().GetMesh(body.MeshId()), body.GetMesh());
    EXPECT_EQ(model.GetInstance(1)->affine[0], 1.0f) << "no placement in the file keeps the identity";
    EXPECT_EQ(model.GetInstance(1)->GetColours()[0], Colour(0.0f));
    EXPECT_EQ(model.GetInstance(2), nullptr);
}

TEST_F(Models, ColoursNotListedStayTransparentSoTheirFacesAreNotDrawn)
{
    Write("Assets/Models/Pair.json", ModelFile(2, 2));
    Model model(&owner, "Pair");
    // Two colours are listed for three faces, so entry 2 keeps the zero colour and only two
    // primitives reach the capture below.
    EXPECT_EQ(model.GetInstance(0)->GetColours()[2], Colour(0.0f));
    CaptureTarget capture;
    GraphicsManager::Get()->SetDrawTarget(&capture);
    GraphicsManager::Get()->DrawMeshInstance(*model.GetInstance(0), Matrix4(), 2, false);
    GraphicsManager::Get()->SetDrawTarget(nullptr);
    EXPECT_EQ(capture.primitives.size(), 2u);
}

TEST_F(Models, TwoModelsOfOneFileOwnSeparateMeshesAndReloadingReleasesTheOldOnes)
{
    Write("Assets/Models/Pair.json", ModelFile(2, 3));
    const std::size_t before = AssetRegistry::Get().MeshCount();
    Thing other;
    Model a(&owner, "Pair");
    Model b(&other, "Pair");
    EXPECT_NE(a.GetInstance(0)->MeshId(), b.GetInstance(0)->MeshId());
    // Two models of two parts each register four meshes, even though all four come from the same
    // mesh file.
    EXPECT_EQ(AssetRegistry::Get().MeshCount(), before + 4);
    // Kept before the reload, which replaces the instances. Afterwards the count is unchanged
    // because two meshes were added and two released, and looking up the old id gives null.
    const std::int32_t oldId = a.GetInstance(0)->MeshId();
    EXPECT_EQ(a.Load("Pair"), 0);
    EXPECT_EQ(AssetRegistry::Get().MeshCount(), before + 4);
    EXPECT_EQ(AssetRegistry::Get().GetMesh(oldId), nullptr);
}

TEST_F(Models, AModelMadeWhileLoadingIsDeferredReadsItsFileOnlyWhenAskedAndThenAsAnyOther)
{
    Write("Assets/Models/Pair.json", ModelFile(2, 3));
    const std::size_t before = AssetRegistry::Get().MeshCount();
    Thing second;
    Thing third;
    std::unique_ptr<Model> deferred;
    std::unique_ptr<Model> saved;
    {
        // Two scopes overlap here; both have ended when `eager` is made below, and it reads its
        // file at once.
        const Model::DeferLoading scope;
        const Model::DeferLoading nested;
        deferred = std::make_unique<Model>(&owner, "Pair");
        saved = std::make_unique<Model>(&second, "Pair");
    }
    const Model eager(&third, "Pair");
    // This count must be taken before any instance is asked for, since asking is what makes a
    // deferred model read. From here the count grows by two for each model that reads: GetInstance
    // takes it to 4 and Save to 6.
    EXPECT_EQ(AssetRegistry::Get().MeshCount(), before + 2) << "only the model made after the scopes read";
    EXPECT_EQ(deferred->modelName, "Pair");
    EXPECT_EQ(deferred->SavedFileName(), "");

    // Asked for, each reads what any model of the file holds: by index, whole, or to be saved.
    ASSERT_NE(deferred->GetInstance(0), nullptr);
    EXPECT_EQ(deferred->GetInstances().size(), eager.GetInstances().size());
    EXPECT_EQ(AssetRegistry::Get().MeshCount(), before + 4);
    EXPECT_EQ(saved->Save("PairCopy"), 0);
    EXPECT_EQ(AssetRegistry::Get().MeshCount(), before + 6);
    const Model copy(&owner, "PairCopy");
    EXPECT_EQ(copy.GetInstances().size(), eager.GetInstances().size());
}

TEST_F(Models, SaveThenLoadGivesTheSameInstancesAndKeepsOtherKeys)
{
    Write("Assets/Models/Pair.json", ModelFile(2, 3));
    Model model(&owner, "Pair");
    // These values, and -4 below, are exact in binary floating point, so they can be compared for
    // equality after the trip through text.
    model.GetInstance(1)->SetColour(1, {0.25f, 0.5f, 0.75f, 1.0f});
    model.GetInstance(1)->affine[3] = -4.0f;
    model.GetInstance(1)->SetName("hat");
    ASSERT_EQ(model.Save("Copy"), 0);
    JsonFile file("Assets/Models/Copy.json");
    EXPECT_EQ(file.root["meshinfo"][0]["meshpath"].asString(), "Tri");

    Thing other;
    Model copy(&other, "Copy");
    ASSERT_EQ(copy.GetInstances().size(), 2u);
    EXPECT_EQ(copy.GetInstance(1)->GetName(), "hat");
    EXPECT_EQ(copy.GetInstance(1)->affine[3], -4.0f);
    EXPECT_EQ(copy.GetInstance(1)->GetColours()[1], Colour(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(copy.GetInstance(0)->GetColours(), model.GetInstance(0)->GetColours());

    // A model with fewer parts than the file leaves no stale part behind; other keys stay.
    Write("Assets/Models/Single.json", R"({"version": 2, "meshinfo": [{"meshpath": "Tri"}]})");
    ASSERT_EQ(model.Load("Single"), 0);
    // Pair.json still holds two parts and the "extra" key. Saving a one-part model over it must
    // shrink "meshinfo" to one entry, keep "extra", and set "name" to the name last loaded, as
    // Single.json has none of its own.
    ASSERT_EQ(model.Save("Pair"), 0);
    const JsonFile saved("Assets/Models/Pair.json");
    EXPECT_EQ(saved.root["meshinfo"].size(), 1u);
    EXPECT_EQ(saved.root["extra"].asInt(), 1);
    EXPECT_EQ(saved.root["name"].asString(), "Single");
    // A name that climbs out of the models folder is refused with 3.
    EXPECT_EQ(model.Save("../Pair"), 3);
}

TEST_F(Models, VersionOneIsRewrittenWithPlainColours)
{
    Write("Assets/Models/Pair.json", ModelFile(1, 3, true));
    Model model(&owner, "Pair");
    ASSERT_EQ(model.GetInstances().size(), 2u);
    EXPECT_FLOAT_EQ(model.GetInstance(0)->GetColours()[1].r, 0.2f);
    // Loading alone has rewritten the file on disk: no Save is called, yet the version is 2 and
    // each colour is a plain object instead of an array around one.
    JsonFile file("Assets/Models/Pair.json");
    EXPECT_EQ(file.root["version"].asInt(), 2);
    EXPECT_TRUE(file.root["meshinfo"][0]["color"][0].isObject());
}

TEST_F(Models, AnUnknownVersionReturnsThreeAndKeepsTheInstances)
{
    Write("Assets/Models/Pair.json", ModelFile(2, 3));
    Model model(&owner, "Pair");
    Write("Assets/Models/Next.json", "{\"version\": 7, \"meshinfo\": []}");
    // The version has to be checked before anything is replaced, or the model would lose Pair's
    // two parts to the empty list in Next.json.
    EXPECT_EQ(model.Load("Next"), 3);
    EXPECT_EQ(model.GetInstances().size(), 2u);
    EXPECT_EQ(model.modelName, "Pair");
}

TEST_F(Models, AMeshThatCannotBeUpgradedStopsTheLoadWithTwo)
{
    Write("Assets/Meshes/Future.json", "{\"version\": 9}");
    Write("Assets/Models/Mixed.json",
          R"({"version": 2, "meshinfo": [{"meshpath": "Tri"}, {"meshpath": "Future"},
        {"meshpath": "Tri"}]})");
    Model model(&owner, "Error");
    // The second part's mesh has version 9 and ends the load. The third part could be loaded but
    // is not reached, so the count stays at 1.
    EXPECT_EQ(model.Load("Mixed"), 2);
    EXPECT_EQ(model.GetInstances().size(), 1u);
}

// Lives at namespace scope because BadModel keeps only a pointer to its characters.
const std::string deepModel(100000, '{');

struct BadModel
{
    // Serves as the file name, as the expected defaultName, and as the text looked for in the
    // printed line.
    const char* name;
    const char* text; // written to the model's file unless empty
    // True when exactly one line on stderr must name the model; a file that is simply absent is
    // passed over silently.
    bool printsLine;
};

// GoogleTest finds this through the namespace of BadModel and uses it to show the parameter.
// Without it the raw bytes of the struct would be printed, pointers included.
void PrintTo(const BadModel& c, std::ostream* os)
{
    *os << '"' << c.name << '"';
}

class BadModels : public Models, public ::testing::WithParamInterface<BadModel>
{
};

TEST_P(BadModels, LoadTheErrorModel)
{
    const BadModel& c = GetParam();
    // With no text, no file is written: "Missing" then has none, while "../Meshes/Tri" points at
    // the mesh file that SetUp wrote.
    if (*c.text)
    {
        Write(std::string("Assets/Models/") + c.name + ".json", c.text);
    }
    testing::internal::CaptureStderr();
    std::unique_ptr<Model> model;
    EXPECT_NO_THROW(model = std::make_unique<Model>(&owner, c.name));
    // Ends the capture before the checks, so that their own failure messages are not swallowed.
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(model->modelName, "Error");
    EXPECT_EQ(model->defaultName, c.name);
    ASSERT_EQ(model->GetInstances().size(), 1u);
    EXPECT_EQ(model->GetInstance(0)->GetMesh()->GetName(), "Error");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), c.printsLine ? 1 : 0) << printed;
    if (c.printsLine)
    {
        EXPECT_NE(printed.find(c.name), std::string::npos) << printed;
    }
}

// The cases go from unreadable text through wrong JSON types to numbers that do not fit. 1e39 is a
// valid double but above the largest float, about 3.4e38; -1e400 is beyond a double as well.
// BadOld is version 1 with a colour that lacks its array, so it fails while being upgraded. The
// "../Meshes/Tri" file does exist, so that case shows that a name leading out of the models folder
// ends at the error model too.
INSTANTIATE_TEST_SUITE_P(
    Files, BadModels,
    ::testing::Values(
        BadModel{"Missing", "", false}, BadModel{"Broken", "{\"version\": 2, ", true},
        BadModel{"Number", "42", true}, BadModel{"InfoText", "{\"version\": 2, \"meshinfo\": \"x\"}", true},
        BadModel{"ShortAffine",
                 "{\"version\": 2, \"meshinfo\": [{\"meshpath\": \"Tri\", \"affine\": [[1]]}]}", true},
        BadModel{"RedText", R"({"version": 2, "meshinfo": [{"meshpath": "Tri", "color": [{"red": "1"}]}]})",
                 true},
        BadModel{"BadOld", R"({"version": 1, "meshinfo": [{"meshpath": "Tri", "color": [{"red": 1}]}]})",
                 true},
        BadModel{"Deep", deepModel.c_str(), true},
        BadModel{"HugeAffine",
                 R"({"version": 2, "meshinfo": [{"meshpath": "Tri", "affine": [[1e39, 0, 0, 0], [0, 1, 0, 0],
                     [0, 0, 1, 0], [0, 0, 0, 1]]}]})",
                 true},
        BadModel{"OverflowRed",
                 R"({"version": 2, "meshinfo": [{"meshpath": "Tri", "color": [{"red": -1e400}]}]})", true},
        BadModel{"../Meshes/Tri", "", true}));

TEST_F(Models, AMissingErrorModelLeavesTheModelEmptyInsteadOfLooping)
{
    // Loading "Nowhere" falls back to "Error", which now fails as well; the fallback must stop
    // there, with the name already changed to "Error" and no instances.
    std::filesystem::remove("Assets/Models/Error.json");
    testing::internal::CaptureStderr();
    Model model(&owner, "Nowhere");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(model.GetInstances().empty());
    EXPECT_EQ(model.modelName, "Error");
    EXPECT_NE(printed.find("Assets/Models/Error.json"), std::string::npos);
}

TEST_F(Models, AnOwnerWithoutTransformIsRefused)
{
    Thing bare(false);
    // The refusal has two visible effects, the owner's name on stdout and the thrown Jerk, so the
    // capture spans the whole try block.
    testing::internal::CaptureStdout();
    try
    {
        Model model(&bare, "Error");
        ADD_FAILURE() << "a model attached to an object without a transform";
    }
    catch (const Tools::Jerk& jerk)
    {
        EXPECT_EQ(jerk.message, "GameObject has no Transform, cannot attatch a model!");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Thing\n");
}

/// Objects drawn through the real draw step into a capture target.
class ObjectDrawing : public Models
{
protected:
    void SetUp() override
    {
        Models::SetUp();
        // Only one colour is listed, so one of the three faces is visible. The file must exist
        // before AddComponent below makes the model that reads it.
        Write("Assets/Models/One.json",
              R"({"version": 2, "meshinfo": [{"meshpath": "Tri", "color": [{"red": 1, "alpha": 1}]}]})");
        Camera::Get()->Reset();
        GraphicsManager::Get()->SetDrawTarget(&capture);
        owner.AddComponent<Model>("One");
    }
    void TearDown() override
    {
        // The manager holds a pointer to `capture`, a member of this fixture, so it must let go
        // before the fixture is destroyed.
        GraphicsManager::Get()->SetDrawTarget(nullptr);
        Models::TearDown();
    }
    void Place(float x, float y, float scale)
    {
        GetTransform(&owner)->Set(scale, scale, 0.0f, x, y);
        GetTransform(&owner)->Recompute();
    }
    CaptureTarget capture;
};

TEST_F(ObjectDrawing, ObjectsFurtherThanTheViewPlusTheirScaleAreCulled)
{
    Place(300.0f, 0.0f, 10.0f);
    owner.Draw();
    EXPECT_TRUE(capture.primitives.empty()) << "300 > 256 + 10";
    Place(200.0f, 0.0f, 10.0f);
    owner.Draw();
    EXPECT_EQ(capture.Count(false), 1u) << "one face has a visible colour";
    Place(0.0f, -160.0f, 10.0f);
    owner.Draw();
    // The capture is not cleared between draws, so a count still at 1 means this third draw added
    // nothing. The vertical limit is 144 + 10 = 154, tested on the negative side.
    EXPECT_EQ(capture.Count(false), 1u) << "160 > 144 + 10";
}

TEST_F(ObjectDrawing, TheObjectMatrixPlacesTheModelOnItsLayer)
{
    Place(12.8f, 0.0f, 2.0f);
    owner.layer = 6;
    owner.Draw();
    ASSERT_EQ(capture.primitives.size(), 1u) << "two of three faces have no colour";
    const Primitive& p = capture.primitives[0];
    // Draw space puts the world origin at 0.5 and spans 256 units: 0.5 + 12.8 / 256 = 0.55. The
    // first edge is one unit long, doubled by the scale, hence 2 / 256. Depth falls by a seventh
    // for each layer.
    EXPECT_FLOAT_EQ(p.vertices[0].x, 0.55f);
    EXPECT_NEAR(p.vertices[1].x - p.vertices[0].x, 2.0f / 256.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.vertices[0].z, 1.0f - 6.0f / 7.0f);
}

TEST_F(ObjectDrawing, SelectedObjectsShowFaceOutlinesAndTheirColliderInBlueAndYellow)
{
    ColliderData box(4.0f, 2.0f, SolidType);
    box.AddVertex(0, 0);
    box.AddVertex(1, 0);
    box.AddVertex(0, 1);
    owner.AddComponent<Collider>(box);
    Place(0.0f, 0.0f, 1.0f);
    owner.Draw();
    // No lines while unselected, so the lines counted after the second draw all come from the
    // selected one. Outlines appear for all three faces, including the two whose colour is
    // transparent.
    EXPECT_EQ(capture.Count(true), 0u);
    owner.selected = true;
    owner.Draw();
    // 3 faces x 3 red lines, 4 blue box edges, 3 yellow outline edges
    ASSERT_EQ(capture.Count(true), 16u);
    std::size_t blue = 0;
    std::size_t yellow = 0;
    for (const Primitive& p : capture.primitives)
    {
        blue += p.line && p.vertices[0].blue == 1.0f ? 1 : 0;
        yellow += p.line && p.vertices[0].red == 1.0f && p.vertices[0].green == 1.0f ? 1 : 0;
    }
    EXPECT_EQ(blue, 4u);
    EXPECT_EQ(yellow, 3u);
}

TEST_F(ObjectDrawing, ParticlesDrawTheirShapeTurnedAndPlacedByTheOwner)
{
    Place(25.6f, 0.0f, 1.0f);
    auto* emitter = owner.AddComponent<ParticleEmitter>();
    emitter->Update();
    EXPECT_TRUE(capture.primitives.empty()) << "no particles";
    emitter->shape = {{0, 0}, {1, 0}, {0, 1}};
    emitter->colour = {0, 1, 0, 1};
    // The first particle adds its 25.6 to the owner's 25.6: 0.5 + 51.2 / 256 = 0.7. The second is
    // turned by half a circle, so its first edge runs from right to left and measures -1 / 256.
    emitter->particles = {{25.6f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.14159265f, 3.14159265f}};
    emitter->Update();
    ASSERT_EQ(capture.primitives.size(), 2u);
    EXPECT_FLOAT_EQ(capture.primitives[0].vertices[0].x, 0.7f);
    EXPECT_NEAR(capture.primitives[1].vertices[1].x - capture.primitives[1].vertices[0].x, -1.0f / 256.0f,
                1e-6f);
    // A fully transparent colour draws nothing, so the total stays at the two primitives from the
    // update before.
    emitter->colour.a = 0.0f;
    emitter->Update();
    EXPECT_EQ(capture.primitives.size(), 2u);
}

} // namespace
} // namespace GraphicsTests

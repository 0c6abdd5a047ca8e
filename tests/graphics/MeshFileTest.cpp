/*
 * Writes small JSON files into the fixture's asset folder, loads them as meshes or animations and
 * compares the result with the text. Mesh files are also saved back, to show which data survives,
 * and version 1 files are upgraded on disk as they load. A mesh file that cannot be used gives the
 * Error mesh, except that an unknown version throws; an animation that cannot be used is skipped.
 * The remaining tests cover the name check that keeps paths inside the asset folder and the
 * handles that tie a mesh's registration to their own lifetime.
 */
#include <limits>
#include <memory>
#include <string>

#include <json/json.h>

#include "GraphicsFixtures.h"
#include "engine/Jerk.h"
#include "engine/JsonFile.h"
#include "engine/ParseMemo.h"
#include "graphics/AssetName.h"

namespace GraphicsTests
{
namespace
{

// The values differ from the defaults where a test depends on them: the edge colour of 5 shows
// that saving drops it, and "extra" is a key the mesh does not use but must leave in the file.
const char* const boxV2 = R"({
    "version": 2, "name": "Box", "extra": "kept",
    "center": {"x": 0.5, "y": 0.25}, "boundingbox": {"x": 2, "y": 3},
    "vertex": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1, "y": 1}, {"x": 0, "y": 1}],
    "edge": [{"point1": 0, "point2": 1, "color": 5}],
    "face": [{"point1": 0, "point2": 1, "point3": 2, "color": 1}, {"point1": 0, "point2": 2, "point3": 3, "color": 0}]
})";

// Version 1 faces carry no colour. Three of them are enough to show that the upgrade numbers them
// 0, 1, 2.
const char* const boxV1 = R"({
    "version": 1, "name": "Old", "center": {"x": 1, "y": 2}, "boundingbox": {"x": 4, "y": 5},
    "vertex": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1, "y": 1}, {"x": 0, "y": 1}],
    "face": [{"point1": 0, "point2": 1, "point3": 2}, {"point1": 0, "point2": 2, "point3": 3},
             {"point1": 1, "point2": 2, "point3": 3}]
})";

using MeshFiles = AssetFolderTest;

TEST_F(MeshFiles, LoadReadsEveryFieldAndEachLoadIsANewMesh)
{
    Write("Assets/Meshes/Box.json", boxV2);
    const auto first = Mesh::Load("Box");
    const auto second = Mesh::Load("Box");
    // Stops here if either load gave null, since everything below dereferences both.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Id(), second->Id());
    EXPECT_EQ(first->GetName(), "Box");
    EXPECT_EQ(first->GetCenter(), glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(first->GetBoundingBox(), glm::vec2(2.0f, 3.0f));
    ASSERT_EQ(first->GetVertices().size(), 4u);
    EXPECT_EQ(first->GetVertices()[2], glm::vec2(1.0f, 1.0f));
    ASSERT_EQ(first->GetFaces().size(), 2u);
    EXPECT_EQ(first->GetFaces()[0].point3, 2);
    EXPECT_EQ(first->GetFaces()[0].color, 1);
    ASSERT_EQ(first->GetEdges().size(), 1u);
    EXPECT_EQ(first->GetEdges()[0].color, 5);
    EXPECT_EQ(second->GetFaces().size(), first->GetFaces().size());
}

// Within a level load the file is read once; each load still gets a mesh of its own, and a file rewritten
// in between is read again.
TEST_F(MeshFiles, ALoadInsideAMemoScopeGivesFreshCopiesAndSeesARewrite)
{
    Write("Assets/Meshes/Box.json", boxV2);
    // The scope stays open until the test ends, so every load below, including the one after the
    // rewrite, runs inside it.
    const ParseMemo::Scope memo;
    const auto first = Mesh::Load("Box");
    auto second = Mesh::Load("Box");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Id(), second->Id());
    EXPECT_EQ(second->GetName(), "Box");
    EXPECT_EQ(second->GetBoundingBox(), glm::vec2(2.0f, 3.0f));
    EXPECT_EQ(second->GetVertices(), first->GetVertices());
    EXPECT_EQ(second->GetFaces().size(), 2u);
    // Had the memo handed out its stored mesh, this would empty it for the load that follows.
    second->GetVertices().clear(); // a copy: the next load must not see this
    EXPECT_EQ(Mesh::Load("Box")->GetVertices().size(), 4u);

    std::string moved = boxV2;
    // Both strings are 8 characters long, so the file keeps its size. A memo that noticed changes
    // by length alone would still return 0.5.
    moved.replace(moved.find("\"x\": 0.5"), 8, "\"x\": 7.5");
    Write("Assets/Meshes/Box.json", moved);
    EXPECT_EQ(Mesh::Load("Box")->GetCenter(), glm::vec2(7.5f, 0.25f));
}

TEST_F(MeshFiles, SaveThenLoadKeepsGeometryAndOtherKeysButNotEdgeColours)
{
    Write("Assets/Meshes/Box.json", boxV2);
    auto mesh = Mesh::Load("Box");
    // The face array in the file must shrink with the mesh. If entries were only written over, the
    // second face would remain.
    mesh->GetFaces().pop_back(); // fewer faces than the file has
    mesh->SetName("Renamed");
    ASSERT_EQ(mesh->Save("Box"), 0);

    // The file is read directly, because a loaded mesh would not show the extra key or the
    // version.
    JsonFile file("Assets/Meshes/Box.json");
    EXPECT_EQ(file.root["face"].size(), 1u);
    EXPECT_EQ(file.root["extra"].asString(), "kept");
    EXPECT_EQ(file.root["version"].asInt(), 2);
    const auto again = Mesh::Load("Box");
    EXPECT_EQ(again->GetName(), "Renamed");
    EXPECT_EQ(again->GetVertices(), mesh->GetVertices());
    ASSERT_EQ(again->GetFaces().size(), 1u);
    EXPECT_EQ(again->GetFaces()[0].color, 1);
    ASSERT_EQ(again->GetEdges().size(), 1u);
    // The file had 5 before the save. Edges come back with their points but with colour 0, while
    // face colours are kept.
    EXPECT_EQ(again->GetEdges()[0].color, 0);
    EXPECT_EQ(again->GetCenter(), mesh->GetCenter());
}

TEST_F(MeshFiles, VersionOneIsRewrittenAsVersionTwoWithFaceColoursInOrder)
{
    Write("Assets/Meshes/Old.json", boxV1);
    // Loading has a side effect here: it also writes the upgraded version 2 text over the file.
    const auto mesh = Mesh::Load("Old");
    ASSERT_EQ(mesh->GetFaces().size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mesh->GetFaces()[static_cast<std::size_t>(i)].color, i);
    }
    EXPECT_EQ(mesh->GetName(), "Old");
    EXPECT_EQ(mesh->GetBoundingBox(), glm::vec2(4.0f, 5.0f));

    JsonFile file("Assets/Meshes/Old.json");
    EXPECT_EQ(file.root["version"].asInt(), 2);
    EXPECT_EQ(file.root["face"][2]["color"].asInt(), 2);
    // The upgraded text is kept so the end of the test can show that loading a version 2 file
    // leaves it exactly as it was.
    const std::string upgraded = Read("Assets/Meshes/Old.json");
    const auto again = Mesh::Load("Old"); // reads version 2 directly
    EXPECT_EQ(again->GetFaces().size(), 3u);
    EXPECT_EQ(Read("Assets/Meshes/Old.json"), upgraded);
}

// Unlike the bad files further down, these do not fall back to the Error mesh: Load throws. Both a
// version above the current one and one below the oldest are tried.
TEST_F(MeshFiles, AnUnknownVersionRaisesTheUpgradeError)
{
    for (const char* version : {"3", "0"})
    {
        Write("Assets/Meshes/Future.json", std::string("{\"version\": ") + version + ", \"vertex\": []}");
        try
        {
            Mesh::Load("Future");
            // Reached only if Load returned. Without it, a load that wrongly succeeded would pass
            // the test unnoticed.
            ADD_FAILURE() << "version " << version << " loaded";
        }
        catch (const Tools::Jerk& jerk)
        {
            EXPECT_EQ(jerk.message, "Mesh::Load could not upgrade the mesh file");
        }
    }
}

// Held at namespace scope because the parameter table below stores only a pointer to its
// characters, which must stay valid until the last test has run. The 100000 levels are far past
// the 1000 that the reader's message names in the animation tests.
const std::string deepDocument(100000, '[');

struct BadMesh
{
    const char* name; // mesh name asked for
    const char* file; // file written first (empty: none)
    const char* text; // its content
    bool printsLine;  // one line on standard error naming the file or name
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter.
// Without it the struct would be printed as raw bytes.
void PrintTo(const BadMesh& c, std::ostream* os)
{
    *os << '"' << c.name << '"';
}

class BadMeshes : public AssetFolderTest, public ::testing::WithParamInterface<BadMesh>
{
};

TEST_P(BadMeshes, LoadTheErrorMeshInstead)
{
    const BadMesh& c = GetParam();
    if (*c.file)
    {
        Write(c.file, c.text);
    }
    // Capturing starts after the file is written, so only output from the load is counted.
    testing::internal::CaptureStderr();
    std::unique_ptr<Mesh> mesh;
    // The mesh is assigned inside the macro. If Load throws, the pointer stays null and the
    // assertion below ends the test before it is used.
    EXPECT_NO_THROW(mesh = Mesh::Load(c.name));
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetName(), "Error");
    // The name alone proves little, because the empty mesh used when Error.json itself is missing
    // is also called "Error". Only the real one has faces.
    EXPECT_FALSE(mesh->GetFaces().empty()) << "the real Error mesh";
    if (c.printsLine)
    {
        // Exactly one line: a problem must not be reported a second time on the way to the Error
        // mesh.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_NE(printed.find(*c.file ? c.file : c.name), std::string::npos) << printed;
    }
    else
    {
        EXPECT_EQ(printed, "");
    }
}

// Only a missing file is silent; a file that exists but cannot be used, or a refused name, prints
// a line. The cases cover broken syntax, a root that is no object, wrong value types, a fractional
// index and a version 1 file that fails while being upgraded. The two large numbers differ: 1e39
// fits a double but exceeds the float maximum of about 3.4e38, while -1e400 does not fit a double
// either.
INSTANTIATE_TEST_SUITE_P(
    Files, BadMeshes,
    ::testing::Values(
        BadMesh{"Missing", "", "", false},
        BadMesh{"Broken", "Assets/Meshes/Broken.json", "{\"version\": 2, \"vertex\": [", true},
        BadMesh{"List", "Assets/Meshes/List.json", "[1, 2, 3]", true},
        BadMesh{"Words", "Assets/Meshes/Words.json", "{\"version\": \"two\"}", true},
        BadMesh{"StringVertex", "Assets/Meshes/StringVertex.json", "{\"version\": 2, \"vertex\": \"x\"}",
                true},
        BadMesh{"TextCoord", "Assets/Meshes/TextCoord.json",
                "{\"version\": 2, \"vertex\": [{\"x\": \"1\", \"y\": 0}]}", true},
        BadMesh{"RealIndex", "Assets/Meshes/RealIndex.json",
                "{\"version\": 2, \"vertex\": [{\"x\": 0, \"y\": 0}], \"face\": [{\"point1\": 0.5}]}", true},
        BadMesh{"BadOld", "Assets/Meshes/BadOld.json", "{\"version\": 1, \"face\": 7}", true},
        BadMesh{"Deep", "Assets/Meshes/Deep.json", deepDocument.c_str(), true},
        BadMesh{"HugeCoord", "Assets/Meshes/HugeCoord.json",
                "{\"version\": 2, \"vertex\": [{\"x\": 1e39, \"y\": 0}]}", true},
        BadMesh{"OverflowCentre", "Assets/Meshes/OverflowCentre.json",
                "{\"version\": 2, \"center\": {\"x\": 0, \"y\": -1e400}}", true},
        BadMesh{"../Models/Error", "", "", true}, BadMesh{"/etc/passwd", "", "", true},
        BadMesh{"", "", "", true}));

TEST_F(MeshFiles, IndicesOutsideTheVertexListDropOnlyThatFaceOrEdge)
{
    // With three vertices the valid indices are 0 to 2, so 3 is one past the end and -1 lies
    // before the start. Of three faces only the middle one, with colour 4, remains, and of two
    // edges only the one from 1 to 2.
    Write("Assets/Meshes/Holes.json", R"({"version": 2,
        "vertex": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 0, "y": 1}],
        "edge": [{"point1": 0, "point2": 3}, {"point1": 1, "point2": 2}],
        "face": [{"point1": 0, "point2": 1, "point3": 3}, {"point1": 0, "point2": 1, "point3": 2, "color": 4},
                 {"point1": -1, "point2": 1, "point3": 2}]})");
    const auto mesh = Mesh::Load("Holes");
    ASSERT_EQ(mesh->GetFaces().size(), 1u);
    EXPECT_EQ(mesh->GetFaces()[0].color, 4);
    ASSERT_EQ(mesh->GetEdges().size(), 1u);
    EXPECT_EQ(mesh->GetEdges()[0].point1, 1);
}

TEST_F(MeshFiles, AMissingErrorMeshGivesAnEmptyMeshInsteadOfLooping)
{
    // Now the fallback fails as well. Load has to end with an empty mesh named "Error" instead of
    // asking for the Error mesh again and again.
    std::filesystem::remove("Assets/Meshes/Error.json");
    testing::internal::CaptureStderr();
    const auto mesh = Mesh::Load("Nothing");
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->GetFaces().empty());
    EXPECT_EQ(mesh->GetName(), "Error");
    EXPECT_NE(printed.find("Assets/Meshes/Error.json"), std::string::npos);
}

TEST_F(MeshFiles, SavingRefusesUnsafeNamesAndReportsUnwritableFiles)
{
    const Mesh mesh;
    // Valid JSON, but the centre is an array and the box is text. Saving has to replace such
    // values with objects before it sets x and y in them.
    Write("Assets/Meshes/Odd.json", R"({"version": 2, "center": [1, 2], "boundingbox": "big"})");
    EXPECT_EQ(mesh.Save("Odd"), 0) << "values of another type are replaced, not written into";
    EXPECT_EQ(JsonFile("Assets/Meshes/Odd.json").root["center"]["x"].asFloat(), 0.0f);
    // A refused name and a file that cannot be opened both return 2, and success returns 0.
    EXPECT_EQ(mesh.Save("../escape"), 2);
    // Seen from Assets/Meshes, "../escape" would have ended up here.
    EXPECT_FALSE(std::filesystem::exists(folder / "Assets/escape.json"));
    // Save does not create folders on the way to the file.
    EXPECT_EQ(mesh.Save("NoSuchFolder/Box"), 2);
    EXPECT_EQ(mesh.Save("Fine"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "Assets/Meshes/Fine.json"));
}

TEST_F(MeshFiles, AMeshWithAPointThatIsNotAFiniteNumberIsNotWritten)
{
    // JSON has no notation for infinity or NaN, so such a mesh cannot be stored. The rows put the
    // bad value in x and in y, and at the first, a middle and the last vertex.
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        std::size_t vertex;
        glm::vec2 point;
    } cases[] = {{0, {inf, 0.0f}}, {3, {0.0f, -inf}}, {2, {std::numeric_limits<float>::quiet_NaN(), 1.0f}}};
    for (const auto& c : cases)
    {
        // Written afresh for each row, so the comparison at the end of the loop starts from known
        // text.
        Write("Assets/Meshes/Box.json", boxV2);
        std::unique_ptr<Mesh> mesh = Mesh::Load("Box");
        ASSERT_TRUE(mesh);
        mesh->GetVertices().at(c.vertex) = c.point;
        std::string problem;
        EXPECT_EQ(mesh->Save("Box", &problem), 2) << c.vertex;
        EXPECT_EQ(problem, "vertex " + std::to_string(c.vertex) + " is not a finite number");
        // The file is still the original byte for byte, so the refusal comes before anything is
        // written.
        EXPECT_EQ(Read("Assets/Meshes/Box.json"), boxV2) << "no vertex is written without its x";
    }
}

// Two dots are refused only when they form a whole path part: "a..b" and "dots.../x" pass, while
// "a/.." does not, even though it stays inside the folder. Absolute paths, backslashes and control
// characters are refused too.
TEST(AssetNames, OnlyPlainRelativeNamesAreSafe)
{
    for (const char* safe : {"Error", "Letters/Capital/A", "a..b", "dots.../x"})
    {
        EXPECT_TRUE(IsSafeAssetName(safe)) << safe;
    }
    for (const char* unsafe : {"", "/abs", "..", "../x", "a/../../b", "a/..", "C:\\x", "a\\b", "tab\tname"})
    {
        EXPECT_FALSE(IsSafeAssetName(unsafe)) << unsafe;
    }
}

TEST(Registry, HandlesKeepTheirMeshRegisteredExactlyAsLongAsTheyLive)
{
    AssetRegistry& registry = AssetRegistry::Get();
    // The registry is shared by the whole process, so the test compares with the count it found
    // rather than with zero.
    const std::size_t before = registry.MeshCount();
    std::int32_t id = -1;
    {
        RegisteredMesh handle(std::make_unique<Mesh>());
        id = handle.Id();
        EXPECT_EQ(registry.GetMesh(id), handle.Get());
        // The move hands over the registration: the id still finds the same mesh, and the emptied
        // handle must not unregister it when it is destroyed.
        RegisteredMesh moved = std::move(handle);
        EXPECT_FALSE(handle);
        EXPECT_EQ(registry.GetMesh(id), moved.Get());
    }
    EXPECT_EQ(registry.GetMesh(id), nullptr);
    // Two handles were destroyed at the end of the block but only one mesh was registered, so the
    // count has to drop by exactly one.
    EXPECT_EQ(registry.MeshCount(), before);
}

using Animations = AssetFolderTest;

// Ids go only to files that load. Between Walk and Jump the index lists a missing file, a version
// 1 file and one with text as a coordinate, yet the id of "jump" directly follows that of "walk".
TEST_F(Animations, TheIndexLoadsEachListedFileAndSkipsTheRest)
{
    Write("Assets/Animations/AllAnimations.json",
          R"({"version": 2, "Animation": ["Walk", "Missing", "Old", "Broken", "Jump"]})");
    Write("Assets/Animations/Walk.json",
          R"({"version": 2, "name": "walk", "Frame": [[{"x": 1, "y": 2}, {"x": 3, "y": 4}], []]})");
    Write("Assets/Animations/Old.json", R"({"version": 1, "name": "old", "Frame": []})");
    Write("Assets/Animations/Broken.json", R"({"version": 2, "name": "broken", "Frame": [[{"x": "no"}]]})");
    Write("Assets/Animations/Jump.json", R"({"version": 2, "name": "jump", "Frame": [[{"x": 5, "y": 6}]]})");
    testing::internal::CaptureStderr();
    // The constructor reads the index and the files it lists. A registry local to the test is used
    // because the shared one was not built from these files.
    const AssetRegistry registry;
    testing::internal::GetCapturedStderr();

    ASSERT_EQ(registry.AnimationCount(), 2u);
    const std::int32_t walk = registry.AnimationId("walk");
    const std::int32_t jump = registry.AnimationId("jump");
    EXPECT_EQ(jump, walk + 1);
    // An unknown name gives -1. Version 1 animations are skipped, not upgraded as meshes are.
    EXPECT_EQ(registry.AnimationId("old"), -1);
    EXPECT_EQ(registry.AnimationId("broken"), -1);
    const Animation* animation = registry.GetAnimation(walk);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->frames.size(), 2u);
    EXPECT_EQ(animation->frames[0][1], glm::vec2(3.0f, 4.0f));
    // A frame without points still counts as a frame, so the later ones keep their numbers.
    EXPECT_TRUE(animation->frames[1].empty());
}

TEST_F(Animations, DeepOrNotFiniteFilesAreSkippedWithAMessage)
{
    // Walk is listed last on purpose: finding it afterwards shows that loading carried on past
    // both bad files.
    Write("Assets/Animations/AllAnimations.json", R"({"version": 2, "Animation": ["Deep", "Huge", "Walk"]})");
    Write("Assets/Animations/Deep.json", std::string(100000, '['));
    Write("Assets/Animations/Huge.json",
          R"({"version": 2, "name": "huge", "Frame": [[{"x": -1e400, "y": 0}]]})");
    Write("Assets/Animations/Walk.json", R"({"version": 2, "name": "walk", "Frame": [[{"x": 1, "y": 2}]]})");
    testing::internal::CaptureStderr();
    std::unique_ptr<AssetRegistry> registry;
    ASSERT_NO_THROW(registry = std::make_unique<AssetRegistry>());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Assets/Animations/Deep.json: arrays or objects are nested more than 1000 deep"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Assets/Animations/Huge.json: \"x\" is not a finite number"), std::string::npos)
        << printed;
    EXPECT_EQ(registry->AnimationCount(), 1u);
    EXPECT_NE(registry->AnimationId("walk"), -1);
    EXPECT_EQ(registry->AnimationId("huge"), -1);
}

TEST_F(Animations, NoIndexOrAWrongVersionLeavesTheTablesEmpty)
{
    EXPECT_EQ(AssetRegistry().AnimationCount(), 0u);
    Write("Assets/Animations/AllAnimations.json", R"({"version": 1, "Animation": ["Walk"]})");
    // The animation itself is valid, so only the version of the index can be what keeps the table
    // empty.
    Write("Assets/Animations/Walk.json", R"({"version": 2, "name": "walk", "Frame": []})");
    EXPECT_EQ(AssetRegistry().AnimationCount(), 0u);
}

} // namespace
} // namespace GraphicsTests

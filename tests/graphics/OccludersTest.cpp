/*
 * Checks two steps of leaving out drawing that nearer things cover: whether a set of boxes with
 * depths together hides a farther box, and which boxes a mesh's opaque faces fill. Both are
 * table-driven: each row carries its input and expected answer, and one test body runs for every
 * row. The two tables share no state, and each run builds its own occluders or mesh, so rows can
 * be added or reordered freely.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/Mesh.h"
#include "graphics/Occluders.h"

namespace GraphicsTests
{
namespace
{

using Vantri::DrawBox;
using Vantri::Occluders;

// Smaller depths are nearer, so a box at 0.5 can hide one at 1.0.
constexpr float nearer = 0.5f;
constexpr float target = 1.0f; // the far layer's depth
constexpr float farther = 1.0f;

// One row of the hiding table. The unnamed namespace keeps it apart from the CoverCase in
// PrimitiveBatchTest.cpp.
struct CoverCase
{
    std::string name;
    std::vector<std::pair<DrawBox, float>> boxes;
    DrawBox far;
    bool hidden;
};

// GoogleTest finds this by argument-dependent lookup and names the row in its messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os)
{
    *os << c.name;
}

class Cover : public ::testing::TestWithParam<CoverCase>
{
};

TEST_P(Cover, NearerBoxesHideAFarOneOnlyWhenTogetherTheyFillAllOfItOnScreen)
{
    Occluders occluders;
    for (const auto& [box, z] : GetParam().boxes)
    {
        occluders.Add(box, z);
    }
    // Depth must be strictly nearer to hide: a full-screen box at 1.0 leaves a target at 1.0
    // visible.
    EXPECT_EQ(occluders.Hide(GetParam().far, target), GetParam().hidden);
    occluders.Clear();
    // With no occluders left, only a box wholly off screen still counts as hidden. The row whose
    // right edge is -2 is the one that expects true here.
    EXPECT_EQ(occluders.Hide(GetParam().far, target), GetParam().far.right < 0.0f) << "after Clear";
}

const DrawBox screen{0.0f, 0.0f, 1.0f, 1.0f};
const DrawBox middle{0.25f, 0.25f, 0.75f, 0.75f};

INSTANTIATE_TEST_SUITE_P(
    Boxes, Cover,
    ::testing::Values(
        CoverCase{"one box over all of it", {{screen, nearer}}, middle, true},
        CoverCase{"nothing in front", {}, middle, false},
        CoverCase{"a box behind it", {{screen, farther}}, middle, false},
        CoverCase{"a box at its own depth", {{screen, target}}, middle, false},
        CoverCase{"two halves meeting exactly",
                  {{{0.0f, 0.0f, 0.5f, 1.0f}, nearer}, {{0.5f, 0.0f, 1.0f, 1.0f}, nearer}},
                  middle,
                  true},
        CoverCase{"halves whose edges differ by rounding",
                  {{{0.0f, 0.0f, 0.5f, 1.0f}, nearer}, {{0.5000001f, 0.0f, 1.0f, 1.0f}, nearer}},
                  middle,
                  true},
        CoverCase{"halves a tenth of a pixel apart",
                  {{{0.0f, 0.0f, 0.5f, 1.0f}, nearer}, {{0.5001f, 0.0f, 1.0f, 1.0f}, nearer}},
                  middle,
                  false},
        CoverCase{"a stack of rows, one short of the top",
                  {{{0.0f, 0.0f, 1.0f, 0.4f}, nearer}, {{0.0f, 0.4f, 1.0f, 0.7f}, nearer}},
                  middle,
                  false},
        CoverCase{"a stack of rows and a column, overlapping",
                  {{{0.0f, 0.0f, 1.0f, 0.4f}, nearer},
                   {{0.0f, 0.3f, 0.6f, 1.0f}, nearer},
                   {{0.5f, 0.35f, 1.0f, 1.0f}, nearer}},
                  middle,
                  true},
        CoverCase{"a hole in the middle of a ring",
                  {{{0.0f, 0.0f, 1.0f, 0.45f}, nearer},
                   {{0.0f, 0.55f, 1.0f, 1.0f}, nearer},
                   {{0.0f, 0.0f, 0.45f, 1.0f}, nearer},
                   {{0.55f, 0.0f, 1.0f, 1.0f}, nearer}},
                  middle,
                  false},
        CoverCase{
            "only its part on screen needs covering", {{screen, nearer}}, {-3.0f, -2.0f, 4.0f, 5.0f}, true},
        CoverCase{"off screen altogether", {}, {-3.0f, 0.2f, -2.0f, 0.8f}, true}));

struct FilledCase
{
    std::string name;
    std::vector<glm::vec2> vertices;
    // Three indexes into the vertices, then the index of the face's colour.
    std::vector<Vantri::MeshFace> faces;
    float secondAlpha; // of colour 1
    std::vector<DrawBox> filled;
};

void PrintTo(const FilledCase& c, std::ostream* os)
{
    *os << c.name;
}

class FilledBoxes : public ::testing::TestWithParam<FilledCase>
{
};

TEST_P(FilledBoxes, TwoOpaqueFacesAlongADiagonalFillABoxAndBoxesSharingASideJoin)
{
    const FilledCase& c = GetParam();
    const Vantri::Mesh mesh(c.vertices, {}, c.faces, glm::vec2(0.0f));
    // Starts with a box no row expects, so a call that appended to the list would fail the size
    // check.
    std::vector<DrawBox> boxes{{9, 9, 9, 9}}; // replaced
    Vantri::FindFilledBoxes(mesh, {{1, 0, 0, 1}, {0, 1, 0, c.secondAlpha}}, boxes);
    // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(boxes.size(), c.filled.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        // Exact equality works because the expected sides are the small whole numbers of the
        // corners. Boxes are compared by position, so their order matters too.
        EXPECT_EQ(boxes[i].left, c.filled[i].left) << i;
        EXPECT_EQ(boxes[i].bottom, c.filled[i].bottom) << i;
        EXPECT_EQ(boxes[i].right, c.filled[i].right) << i;
        EXPECT_EQ(boxes[i].top, c.filled[i].top) << i;
    }
}

// Corners 0 (-2,-1), 1 (3,-1), 2 (3,4), 3 (-2,4); 4 is a crease inside; 5 (3,6) and 6 (-2,6) a band on top;
// 7 (9,-1) and 8 (9,4) a box to the right.
const std::vector<glm::vec2> corners{{-2, -1}, {3, -1}, {3, 4},  {-2, 4}, {0, 1},
                                     {3, 6},   {-2, 6}, {9, -1}, {9, 4}};
const DrawBox body{-2, -1, 3, 4};

// Joining needs a whole side in common. The band from y 4 to 6 spans the body's full width, giving
// -2, -1, 3, 6. The box on the right spans y -1 to 4, which no longer matches the joined side of
// -1 to 6, so it stays separate. Index 99 is past the nine corners, and that face must simply
// yield no box.
INSTANTIATE_TEST_SUITE_P(
    Meshes, FilledBoxes,
    ::testing::Values(
        FilledCase{"split along one diagonal", corners, {{0, 1, 2, 0}, {0, 2, 3, 1}}, 1.0f, {body}},
        FilledCase{"split along the other, creases on top",
                   corners,
                   {{1, 2, 3, 0}, {3, 0, 1, 0}, {0, 4, 3, 1}},
                   1.0f,
                   {body}},
        FilledCase{"one half see-through", corners, {{0, 1, 2, 0}, {0, 2, 3, 1}}, 0.5f, {}},
        FilledCase{
            "two faces on the same side of the diagonals", corners, {{0, 1, 2, 0}, {0, 1, 3, 0}}, 1.0f, {}},
        FilledCase{"half of it", corners, {{0, 1, 2, 0}}, 1.0f, {}},
        FilledCase{"faces through the middle only", corners, {{0, 1, 4, 0}, {2, 3, 4, 0}}, 1.0f, {}},
        FilledCase{"a band on top joins the body",
                   corners,
                   {{0, 1, 2, 0}, {0, 2, 3, 0}, {3, 2, 5, 0}, {3, 5, 6, 0}},
                   1.0f,
                   {{-2, -1, 3, 6}}},
        FilledCase{"a box beside joins the body",
                   corners,
                   {{1, 7, 8, 0}, {1, 8, 2, 0}, {0, 1, 2, 0}, {0, 2, 3, 0}},
                   1.0f,
                   {{-2, -1, 9, 4}}},
        FilledCase{"a box beside and a band on part of the top stay apart",
                   corners,
                   {{0, 1, 2, 0}, {0, 2, 3, 0}, {3, 2, 5, 0}, {3, 5, 6, 0}, {1, 7, 8, 0}, {1, 8, 2, 0}},
                   1.0f,
                   {{-2, -1, 3, 6}, {3, -1, 9, 4}}},
        FilledCase{"no area", {{0, 0}, {1, 0}, {2, 0}}, {{0, 1, 2, 0}}, 1.0f, {}},
        FilledCase{"a face naming a missing point", corners, {{0, 1, 2, 0}, {0, 2, 99, 0}}, 1.0f, {}}));

} // namespace
} // namespace GraphicsTests

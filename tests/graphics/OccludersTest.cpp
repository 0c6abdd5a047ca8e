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

constexpr float nearer = 0.5f;
constexpr float target = 1.0f; // the far layer's depth
constexpr float farther = 1.0f;

struct CoverCase
{
    std::string name;
    std::vector<std::pair<DrawBox, float>> boxes;
    DrawBox far;
    bool hidden;
};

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
    EXPECT_EQ(occluders.Hide(GetParam().far, target), GetParam().hidden);
    occluders.Clear();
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
                  {{{0.0f, 0.0f, 0.5f, 1.0f}, nearer}, {{0.5f, 0.0f, 1.0f, 1.0f}, nearer}}, middle, true},
        CoverCase{"halves whose edges differ by rounding",
                  {{{0.0f, 0.0f, 0.5f, 1.0f}, nearer}, {{0.5000001f, 0.0f, 1.0f, 1.0f}, nearer}}, middle, true},
        CoverCase{"halves a tenth of a pixel apart",
                  {{{0.0f, 0.0f, 0.5f, 1.0f}, nearer}, {{0.5001f, 0.0f, 1.0f, 1.0f}, nearer}}, middle, false},
        CoverCase{"a stack of rows, one short of the top",
                  {{{0.0f, 0.0f, 1.0f, 0.4f}, nearer}, {{0.0f, 0.4f, 1.0f, 0.7f}, nearer}}, middle, false},
        CoverCase{"a stack of rows and a column, overlapping",
                  {{{0.0f, 0.0f, 1.0f, 0.4f}, nearer},
                   {{0.0f, 0.3f, 0.6f, 1.0f}, nearer},
                   {{0.5f, 0.35f, 1.0f, 1.0f}, nearer}},
                  middle, true},
        CoverCase{"a hole in the middle of a ring",
                  {{{0.0f, 0.0f, 1.0f, 0.45f}, nearer},
                   {{0.0f, 0.55f, 1.0f, 1.0f}, nearer},
                   {{0.0f, 0.0f, 0.45f, 1.0f}, nearer},
                   {{0.55f, 0.0f, 1.0f, 1.0f}, nearer}},
                  middle, false},
        CoverCase{"only its part on screen needs covering",
                  {{screen, nearer}}, {-3.0f, -2.0f, 4.0f, 5.0f}, true},
        CoverCase{"off screen altogether", {}, {-3.0f, 0.2f, -2.0f, 0.8f}, true}));

struct FilledCase
{
    std::string name;
    std::vector<glm::vec2> vertices;
    std::vector<Vantri::MeshFace> faces;
    float secondAlpha; // of colour 1
    bool filled;
};

void PrintTo(const FilledCase& c, std::ostream* os)
{
    *os << c.name;
}

class FilledBox : public ::testing::TestWithParam<FilledCase>
{
};

TEST_P(FilledBox, TwoOpaqueFacesAlongADiagonalOfTheMeshsBoxFillIt)
{
    const FilledCase& c = GetParam();
    const Vantri::Mesh mesh(c.vertices, {}, c.faces, glm::vec2(0.0f));
    glm::vec2 low(0.0f);
    glm::vec2 high(0.0f);
    ASSERT_EQ(Vantri::FindFilledBox(mesh, {{1, 0, 0, 1}, {0, 1, 0, c.secondAlpha}}, low, high), c.filled);
    if (c.filled)
    {
        EXPECT_EQ(low, glm::vec2(-2.0f, -1.0f));
        EXPECT_EQ(high, glm::vec2(3.0f, 4.0f));
    }
}

// Corners 0 (-2,-1), 1 (3,-1), 2 (3,4), 3 (-2,4); 4 is a crease inside, 5 a point outside the box.
const std::vector<glm::vec2> corners{{-2, -1}, {3, -1}, {3, 4}, {-2, 4}, {0, 1}};

INSTANTIATE_TEST_SUITE_P(
    Meshes, FilledBox,
    ::testing::Values(
        FilledCase{"split along one diagonal", corners, {{0, 1, 2, 0}, {0, 2, 3, 1}}, 1.0f, true},
        FilledCase{"split along the other, creases on top", corners,
                   {{1, 2, 3, 0}, {3, 0, 1, 0}, {0, 4, 3, 1}}, 1.0f, true},
        FilledCase{"one half see-through", corners, {{0, 1, 2, 0}, {0, 2, 3, 1}}, 0.5f, false},
        FilledCase{"two faces on the same side of the diagonals", corners, {{0, 1, 2, 0}, {0, 1, 3, 0}}, 1.0f,
                   false},
        FilledCase{"half of it", corners, {{0, 1, 2, 0}}, 1.0f, false},
        FilledCase{"a face reaching past the box", {{-2, -1}, {3, -1}, {3, 4}, {-2, 4}, {9, 9}},
                   {{0, 1, 2, 0}, {0, 2, 3, 0}, {2, 4, 3, 0}}, 1.0f, false},
        FilledCase{"faces through the middle only", corners, {{0, 1, 4, 0}, {2, 3, 4, 0}}, 1.0f, false},
        FilledCase{"no area", {{0, 0}, {1, 0}, {2, 0}}, {{0, 1, 2, 0}}, 1.0f, false},
        FilledCase{"a face naming a missing point", corners, {{0, 1, 2, 0}, {0, 2, 9, 0}}, 1.0f, false}));

} // namespace
} // namespace GraphicsTests

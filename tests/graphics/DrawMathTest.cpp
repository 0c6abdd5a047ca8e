#include <cmath>

#include "GraphicsFixtures.h"

namespace GraphicsTests
{
namespace
{

const Colour red{1.0f, 0.0f, 0.0f, 1.0f};
const Colour green{0.0f, 1.0f, 0.0f, 1.0f};

/// One face whose first vertex is the local origin, so the first captured vertex is where the origin lands.
class OriginMesh : public CaptureTest
{
protected:
    RegisteredMesh mesh = MakeMesh({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}, {{0, 1, 2, 0}});
};

struct ParallaxCase
{
    std::int32_t layer;
    glm::vec2 camera;
    glm::vec2 origin;
    glm::vec2 expected; // draw space, from the world-space formulas of each layer rule
};

void PrintTo(const ParallaxCase& c, std::ostream* os)
{
    *os << "layer " << c.layer << " at " << c.origin.x << "," << c.origin.y;
}

class Parallax : public OriginMesh, public ::testing::WithParamInterface<ParallaxCase>
{
};

TEST_P(Parallax, OriginLandsWhereTheLayerRuleSays)
{
    const ParallaxCase& c = GetParam();
    Camera::Get()->SetPosition(c.camera.x, c.camera.y);
    GraphicsManager::Get()->DrawMesh(mesh.Id(), {red}, Translation4(c.origin.x, c.origin.y), c.layer, false,
                                     false);
    ASSERT_EQ(capture.primitives.size(), 1u);
    const Vertex& v = capture.primitives[0].vertices[0];
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    EXPECT_FLOAT_EQ(v.z, 1.0f - static_cast<float>(c.layer) / 7.0f);
    // Parallax moves only the origin: one world unit along x is still 1/256 of draw space.
    EXPECT_NEAR(capture.primitives[0].vertices[1].x - v.x, 1.0f / 256.0f, 1e-6f);
}

constexpr float w = 256.0f;
constexpr float h = 144.0f;

INSTANTIATE_TEST_SUITE_P(
    Layers, Parallax,
    ::testing::Values(
        // layer 0: x = mx / w - cx / (4w) + 0.375, y = (my - cy) / (10h) + 0.15
        ParallaxCase{0, {0, 0}, {0, 0}, {0.375f, 0.15f}},
        ParallaxCase{0, {40, -30}, {64, 72}, {64 / w - 40 / (4 * w) + 0.375f, (72 + 30) / (10 * h) + 0.15f}},
        // layer 4: x = 1.75 (mx - cx) / w + 2.625, y = 1.9 (my - cy) / h + 2.85
        ParallaxCase{4, {0, 0}, {0, 0}, {2.625f, 2.85f}},
        ParallaxCase{4, {10, 20}, {-50, 5}, {1.75f * (-60) / w + 2.625f, 1.9f * (-15) / h + 2.85f}},
        // other layers: x = (mx - cx) / w + 0.5, y = (my - cy) / h + 0.5
        ParallaxCase{2, {0, 0}, {128, 72}, {1.0f, 1.0f}}, ParallaxCase{5, {0, 0}, {-128, -72}, {0.0f, 0.0f}},
        ParallaxCase{7, {100, 50}, {100, 50}, {0.5f, 0.5f}}));

struct ViewCase
{
    std::int32_t layer;
    glm::vec2 origin; // of a one-unit triangle, camera at the world origin
    bool inView;
};

void PrintTo(const ViewCase& c, std::ostream* os)
{
    *os << "layer " << c.layer << " at " << c.origin.x << "," << c.origin.y;
}

class MeshInView : public OriginMesh, public ::testing::WithParamInterface<ViewCase>
{
};

TEST_P(MeshInView, AMeshIsInViewWhenAnyOfItLandsOnScreenByItsLayersRule)
{
    const ViewCase& c = GetParam();
    const Matrix4 at = Translation4(c.origin.x, c.origin.y);
    EXPECT_EQ(GraphicsManager::Get()->IsMeshInView(mesh.Id(), at, c.layer), c.inView);
    // What is in view is exactly what drawing puts inside draw space's 0..1 square.
    GraphicsManager::Get()->DrawMesh(mesh.Id(), {red}, at, c.layer, false, false);
    ASSERT_EQ(capture.primitives.size(), 1u);
    bool inside = false;
    for (const Vertex& v : capture.primitives[0].vertices)
    {
        inside = inside || (v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f);
    }
    EXPECT_EQ(inside, c.inView);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MeshInView,
    ::testing::Values(ViewCase{2, {0, 0}, true}, ViewCase{2, {127.5f, 0}, true}, ViewCase{2, {130, 0}, false},
                      ViewCase{2, {-128.5f, 0}, true}, ViewCase{2, {-130, 0}, false},
                      ViewCase{2, {0, 73}, false}, ViewCase{2, {0, -73}, false},
                      // layer 0 moves a quarter as far sideways: 130 units right is still on screen
                      ViewCase{0, {130, 0}, true}, ViewCase{0, {170, 0}, false}, ViewCase{0, {-99, 0}, false},
                      ViewCase{0, {-95, 0}, true}));

TEST_F(OriginMesh, AnUnknownMeshIsNeverInView)
{
    EXPECT_FALSE(GraphicsManager::Get()->IsMeshInView(-1, Matrix4(), 2));
}

struct ScreenCase
{
    glm::vec2 origin;
    glm::vec2 expected;
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.origin.x << "," << c.origin.y;
}

class ScreenSpace : public OriginMesh, public ::testing::WithParamInterface<ScreenCase>
{
};

TEST_P(ScreenSpace, IgnoresTheCameraAndMapsMinusOneToOneOntoTheWindow)
{
    Camera::Get()->SetPosition(500.0f, -300.0f);
    Camera::Get()->ZoomOut();
    const ScreenCase& c = GetParam();
    GraphicsManager::Get()->DrawMesh(mesh.Id(), {red}, Translation4(c.origin.x, c.origin.y), 2, true, false);
    ASSERT_EQ(capture.primitives.size(), 1u);
    EXPECT_FLOAT_EQ(capture.primitives[0].vertices[0].x, c.expected.x);
    EXPECT_FLOAT_EQ(capture.primitives[0].vertices[0].y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Corners, ScreenSpace,
                         ::testing::Values(ScreenCase{{-1, -1}, {0, 0}}, ScreenCase{{1, 1}, {1, 1}},
                                           ScreenCase{{0, 0}, {0.5f, 0.5f}}));

TEST_F(CaptureTest, AMeshFillingItsBoxOffersTheBoxAsAnOccluderWhileItStaysUpright)
{
    // Two faces along a diagonal of a 20 x 10 box, and a crease on top.
    const RegisteredMesh mesh = MakeMesh({{-10, -5}, {10, -5}, {10, 5}, {-10, 5}, {0, 0}},
                                         {{0, 1, 2, 0}, {0, 2, 3, 0}, {0, 4, 3, 1}});
    GraphicsManager& graphics = *GraphicsManager::Get();
    graphics.DrawMesh(mesh.Id(), {red, green}, Translation4(64, 36), 2, false, false);
    ASSERT_EQ(capture.occluders.size(), 1u);
    // Draw space runs 0..1 over the 256 x 144 view around the camera at the origin.
    const DrawBox box = capture.occluders[0].first;
    EXPECT_FLOAT_EQ(box.left, (64.0f - 10.0f) / 256.0f + 0.5f);
    EXPECT_FLOAT_EQ(box.right, (64.0f + 10.0f) / 256.0f + 0.5f);
    EXPECT_FLOAT_EQ(box.bottom, (36.0f - 5.0f) / 144.0f + 0.5f);
    EXPECT_FLOAT_EQ(box.top, (36.0f + 5.0f) / 144.0f + 0.5f);
    EXPECT_FLOAT_EQ(capture.occluders[0].second, LayerDepth(2));

    capture.occluders.clear();
    graphics.DrawMesh(mesh.Id(), {red, green}, Rotation4(30.0f), 2, false, false);
    graphics.DrawMesh(mesh.Id(), {{1, 0, 0, 0.5f}}, Matrix4(), 2, false, false);
    graphics.DrawMesh(mesh.Id(), {red}, Matrix4(), 2, true, false);
    EXPECT_TRUE(capture.occluders.empty()) << "turned, see-through, or in screen space";
}

TEST_F(CaptureTest, ColourIndexWrapsAroundTheTable)
{
    const RegisteredMesh mesh =
        MakeMesh({{0, 0}, {1, 0}, {0, 1}}, {{0, 1, 2, 7}, {0, 1, 2, 2}, {0, 1, 2, -1}});
    const std::vector<Colour> table = {{0.1f, 0, 0, 1}, {0.2f, 0, 0, 1}, {0.3f, 0, 0, 1}, {0.4f, 0, 0, 1}};
    GraphicsManager::Get()->DrawMesh(mesh.Id(), table, Matrix4(), 2, false, false);
    ASSERT_EQ(capture.primitives.size(), 3u);
    EXPECT_FLOAT_EQ(capture.primitives[0].vertices[0].red, 0.4f); // 7 % 4 = 3
    EXPECT_FLOAT_EQ(capture.primitives[1].vertices[0].red, 0.3f);
    // -1 read as unsigned is 4294967295, and 4294967295 % 4 = 3.
    EXPECT_FLOAT_EQ(capture.primitives[2].vertices[0].red, 0.4f);
}

TEST_F(CaptureTest, OutlinedFacesFollowEachFaceAndTransparentFacesKeepOnlyTheOutline)
{
    const RegisteredMesh mesh = MakeMesh({{0, 0}, {1, 0}, {0, 1}}, {{0, 1, 2, 0}, {0, 1, 2, 1}});
    GraphicsManager::Get()->DrawMesh(mesh.Id(), {green, {0, 0, 1, 0}}, Matrix4(), 3, false, true);
    // face 0, its three red lines, then only the three lines of the transparent face 1
    ASSERT_EQ(capture.primitives.size(), 7u);
    EXPECT_FALSE(capture.primitives[0].line);
    for (std::size_t i = 1; i < 7; ++i)
    {
        ASSERT_TRUE(capture.primitives[i].line) << i;
        EXPECT_EQ(capture.primitives[i].vertices[0].red, 1.0f);
        EXPECT_EQ(capture.primitives[i].vertices[0].green, 0.0f);
        EXPECT_FLOAT_EQ(capture.primitives[i].vertices[0].z, 1.0f - 3.0f / 7.0f);
    }
    // The outline runs a-b, b-c, c-a.
    EXPECT_EQ(capture.primitives[1].vertices[1].x, capture.primitives[2].vertices[0].x);
    EXPECT_EQ(capture.primitives[3].vertices[1].x, capture.primitives[1].vertices[0].x);
}

TEST_F(CaptureTest, NothingIsDrawnForAnUnknownMeshAnEmptyTableOrTooFewPoints)
{
    const RegisteredMesh mesh = MakeMesh({{0, 0}, {1, 0}, {0, 1}}, {{0, 1, 2, 0}});
    GraphicsManager& graphics = *GraphicsManager::Get();
    graphics.DrawMesh(mesh.Id() + 100000, {red}, Matrix4(), 2, false, true);
    graphics.DrawMesh(mesh.Id(), {}, Matrix4(), 2, false, true);
    graphics.DrawPolygonTriangle({{0, 0}, {1, 1}}, red, Matrix4(), 2, false, true, red);
    EXPECT_TRUE(capture.primitives.empty());
}

TEST_F(CaptureTest, FacesThatLostTheirVerticesAreSkippedNotRead)
{
    RegisteredMesh mesh = MakeMesh({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 1, 2, 0}, {1, 3, 2, 0}});
    mesh.Get()->GetVertices().pop_back(); // as an editor shortening the list would
    GraphicsManager::Get()->DrawMesh(mesh.Id(), {red}, Matrix4(), 2, false, false);
    EXPECT_EQ(capture.primitives.size(), 1u);
}

TEST_F(CaptureTest, RaysAndWorldLinesUseTheCameraButNoLayerRule)
{
    Camera::Get()->SetPosition(10.0f, 0.0f);
    GraphicsManager::Get()->DrawRay(10.0f, 0.0f, 128.0f, 0.0f, green);
    ASSERT_EQ(capture.primitives.size(), 1u);
    const Primitive& ray = capture.primitives[0];
    ASSERT_TRUE(ray.line);
    EXPECT_FLOAT_EQ(ray.vertices[0].x, 0.5f);
    EXPECT_FLOAT_EQ(ray.vertices[1].x, 1.0f);
    EXPECT_FLOAT_EQ(ray.vertices[0].y, 0.5f);
    EXPECT_FLOAT_EQ(ray.vertices[0].z, 0.01f);
    EXPECT_EQ(ray.vertices[0].green, 1.0f);
}

TEST_F(CaptureTest, DrawTriangleTakesItsDepthFromTheMatrixAsGiven)
{
    // Only DrawMesh writes the layer depth; a bare triangle keeps the matrix's own (here 0).
    GraphicsManager::Get()->DrawTriangle({0, 0}, {1, 0}, {0, 1}, red, Matrix4(), 6, false, false, red);
    ASSERT_EQ(capture.primitives.size(), 1u);
    EXPECT_EQ(capture.primitives[0].vertices[0].z, 0.0f);
    EXPECT_FLOAT_EQ(capture.primitives[0].vertices[0].x, 0.5f);
}

} // namespace
} // namespace GraphicsTests

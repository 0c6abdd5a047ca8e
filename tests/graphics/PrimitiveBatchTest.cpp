#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>

#include <gtest/gtest.h>

#include "graphics/PrimitiveBatch.h"

namespace GraphicsTests
{
namespace
{

using Vantri::DrawRange;
using Vantri::EdgeVertex;
using Vantri::PrimitiveBatch;
using Vantri::Vertex;

constexpr float opaque = 1.0f;
constexpr float half = 0.5f;

/// A triangle at depth z whose red channel tags it, so its place in the output can be found.
std::vector<Vertex> Triangle(float z, float tag, float alpha = opaque)
{
    return {{0, 0, z, tag, 0, 0, alpha}, {1, 0, z, tag, 0, 0, alpha}, {0, 1, z, tag, 0, 0, alpha}};
}

std::vector<Vertex> Line(float z, float tag, float alpha = opaque)
{
    return {{0, 0, z, tag, 0, 0, alpha}, {1, 1, z, tag, 0, 0, alpha}};
}

/// Builds a batch and keeps its output.
class PrimitiveBatchTest : public ::testing::Test
{
protected:
    void AddTriangle(float z, float tag, float alpha = opaque)
    {
        batch.AddTriangles(Triangle(z, tag, alpha).data(), 1);
    }
    void AddLine(float z, float tag, float alpha = opaque) { batch.AddLines(Line(z, tag, alpha).data(), 1); }
    void Build() { batch.Build(vertices, ranges); }

    /// The tags of the primitives a range draws, in order.
    std::vector<float> Tags(const DrawRange& range) const
    {
        std::vector<float> tags;
        const std::uint32_t per = range.lines ? 2 : 3;
        for (std::uint32_t v = range.first; v < range.first + range.count; v += per)
        {
            tags.push_back(vertices[v].red);
        }
        return tags;
    }
    /// The depth the GPU gets for the primitive tagged `tag`.
    float DepthOf(float tag) const
    {
        for (const Vertex& v : vertices)
        {
            if (v.red == tag)
            {
                return v.z;
            }
        }
        ADD_FAILURE() << "no primitive tagged " << tag;
        return std::nanf("");
    }

    PrimitiveBatch batch;
    std::vector<Vertex> vertices;
    std::vector<DrawRange> ranges;
};

TEST_F(PrimitiveBatchTest, OpaqueFacesAndOutlinesGoOutAsOneCallEachFacesNearestFirst)
{
    const float far = 1.0f - 2.0f / 7.0f;
    const float near = 1.0f - 5.0f / 7.0f;
    // Faces each followed by their outline, as a selected mesh draws, on two layers.
    AddTriangle(far, 1);
    AddLine(far, 2);
    AddTriangle(near, 3);
    AddLine(near, 4);
    AddTriangle(far, 5);
    AddLine(far, 6);
    AddTriangle(near, 7);
    Build();

    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_FALSE(ranges[0].lines);
    EXPECT_FALSE(ranges[0].blended);
    EXPECT_TRUE(ranges[1].lines);
    EXPECT_FALSE(ranges[1].blended);
    // Nearer layer first, and on one layer the later (nearer) face first.
    EXPECT_EQ(Tags(ranges[0]), (std::vector<float>{7, 3, 5, 1}));
    EXPECT_EQ(Tags(ranges[1]), (std::vector<float>{2, 4, 6}));
    EXPECT_EQ(vertices.size(), 4u * 3 + 3u * 2);
}

TEST_F(PrimitiveBatchTest, OpaquePrimitivesReachingOutOfTheViewGoLastInTheirCallInTheirOwnOrder)
{
    const float far = 1.0f - 2.0f / 7.0f;
    const float near = 1.0f - 5.0f / 7.0f;
    // `primitive` moved by (dx, dy): the unit triangle and line lie in the view, 0 .. 1 both ways.
    const auto moved = [](std::vector<Vertex> primitive, float dx, float dy)
    {
        for (Vertex& v : primitive)
        {
            v.x += dx;
            v.y += dy;
        }
        return primitive;
    };
    const auto add = [&](const std::vector<Vertex>& primitive)
    {
        if (primitive.size() == 3)
        {
            batch.AddTriangles(primitive.data(), 1);
        }
        else
        {
            batch.AddLines(primitive.data(), 1);
        }
    };
    add(Triangle(far, 1));
    add(moved(Triangle(near, 2), -0.5f, 0.0f)); // reaches out on the left
    add(Triangle(near, 3));
    add(moved(Triangle(far, 4), 0.0f, 2.0f)); // wholly above the view
    add(Line(far, 5));
    add(moved(Line(far, 6), 0.0f, 0.25f)); // ends above the view
    add(Line(near, 7));
    add(moved(Triangle(0.0f, 8, half), 0.0f, -1.0f)); // blended ones keep arrival order
    add(Triangle(0.0f, 9, half));
    Build();

    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(Tags(ranges[0]), (std::vector<float>{3, 1, 2, 4})) << "in view nearest first, then the rest";
    EXPECT_EQ(Tags(ranges[1]), (std::vector<float>{5, 7, 6}));
    EXPECT_TRUE(ranges[2].blended);
    EXPECT_EQ(Tags(ranges[2]), (std::vector<float>{8, 9}));
    EXPECT_EQ(DepthOf(2), batch.FinalDepth(near, 0)) << "moving keeps each primitive's depth";
    EXPECT_EQ(DepthOf(4), batch.FinalDepth(far, 1));
}

TEST_F(PrimitiveBatchTest, EachPrimitiveAtADepthIsOneStepNearerThanTheOneBefore)
{
    const float z = 1.0f - 3.0f / 7.0f;
    AddTriangle(z, 1);
    AddLine(z, 2);
    AddTriangle(z, 3);
    AddTriangle(0.0f, 4);
    AddTriangle(1.0f, 5);
    Build();
    EXPECT_EQ(DepthOf(1), batch.FinalDepth(z, 0));
    EXPECT_EQ(DepthOf(2), batch.FinalDepth(z, 1));
    EXPECT_EQ(DepthOf(3), batch.FinalDepth(z, 2));
    EXPECT_LT(DepthOf(3), DepthOf(2));
    EXPECT_LT(DepthOf(2), DepthOf(1));
    // Every step stays between the layer's depth and the next layer's.
    EXPECT_GT(DepthOf(3), batch.FinalDepth(1.0f - 4.0f / 7.0f, 0));
    // The buffer's 0 .. 1 holds the nearest and the farthest layer, the clear value 1 still the farthest.
    EXPECT_EQ(DepthOf(5), 1.0f);
    EXPECT_GT(DepthOf(4), 0.0f);

    // The steps go on through later flushes of the same frame, and start again with the next frame.
    AddTriangle(z, 6);
    Build();
    EXPECT_EQ(DepthOf(6), batch.FinalDepth(z, 3));
    batch.NewFrame();
    AddTriangle(z, 7);
    Build();
    EXPECT_EQ(DepthOf(7), batch.FinalDepth(z, 0));
}

TEST_F(PrimitiveBatchTest, AHideableStretchIsLeftOutOnlyWhenNearerOccludersFillItsBox)
{
    const float far = 1.0f;
    const float near = 1.0f - 2.0f / 7.0f;
    const Vantri::DrawBox screen{0.0f, 0.0f, 1.0f, 1.0f};
    const Vantri::DrawBox half{0.0f, 0.0f, 0.5f, 1.0f};
    const auto frame = [&](const Vantri::DrawBox& cover, float coverZ, bool coverInside)
    {
        batch.NewFrame();
        AddTriangle(near, 1);
        batch.BeginHideable(screen, far);
        AddTriangle(far, 2);
        AddLine(far, 3);
        if (coverInside)
        {
            batch.AddOccluder(cover, coverZ); // what may itself be left out hides nothing
        }
        batch.EndHideable();
        AddTriangle(far, 4);
        if (!coverInside)
        {
            batch.AddOccluder(cover, coverZ);
        }
        Build();
        std::vector<float> tags;
        for (const DrawRange& range : ranges)
        {
            const std::vector<float> more = Tags(range);
            tags.insert(tags.end(), more.begin(), more.end());
        }
        std::sort(tags.begin(), tags.end());
        return tags;
    };
    EXPECT_EQ(frame(screen, near, false), (std::vector<float>{1, 4}));
    EXPECT_EQ(batch.HiddenTriangles(), 1u);
    EXPECT_EQ(batch.HiddenSegments(), 1u);
    EXPECT_EQ(frame(half, near, false), (std::vector<float>{1, 2, 3, 4})) << "half covered";
    EXPECT_EQ(batch.HiddenTriangles(), 0u);
    EXPECT_EQ(frame(screen, far, false), (std::vector<float>{1, 2, 3, 4})) << "covered at its own depth";
    EXPECT_EQ(frame(screen, near, true), (std::vector<float>{1, 2, 3, 4})) << "covered from inside";
    // Occluders belong to one build: the next frame's stretch is drawn unless covered again.
    batch.NewFrame();
    batch.BeginHideable(screen, far);
    AddTriangle(far, 5);
    batch.EndHideable();
    Build();
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(Tags(ranges[0]), std::vector<float>{5});
}

TEST_F(PrimitiveBatchTest, BlendedPrimitivesFollowInArrivalOrderWithBlending)
{
    const float z = 0.5f;
    AddTriangle(z, 1, half);
    AddTriangle(0.25f, 2); // opaque and nearer: may go first
    AddLine(z, 3, half);
    AddTriangle(z, 4, half);
    AddTriangle(z, 5, half);
    Build();
    ASSERT_EQ(ranges.size(), 4u);
    EXPECT_EQ(Tags(ranges[0]), std::vector<float>{2});
    EXPECT_FALSE(ranges[0].blended);
    EXPECT_EQ(Tags(ranges[1]), std::vector<float>{1});
    EXPECT_TRUE(ranges[1].blended);
    EXPECT_EQ(Tags(ranges[2]), std::vector<float>{3});
    EXPECT_TRUE(ranges[2].lines);
    EXPECT_EQ(Tags(ranges[3]), (std::vector<float>{4, 5}));
    EXPECT_TRUE(ranges[3].blended);
}

TEST_F(PrimitiveBatchTest, AnOpaquePrimitiveFartherThanAnEarlierBlendedOneStartsANewGroup)
{
    AddTriangle(0.2f, 1, half); // blended, near
    AddTriangle(0.8f, 2);       // opaque, farther: drawn first it would show through 1
    AddTriangle(0.1f, 3);       // opaque, nearer than 1: may join 2's group
    AddTriangle(0.2f, 4, half);
    Build();
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(Tags(ranges[0]), std::vector<float>{1});
    EXPECT_TRUE(ranges[0].blended);
    EXPECT_EQ(Tags(ranges[1]), (std::vector<float>{3, 2}));
    EXPECT_FALSE(ranges[1].blended);
    EXPECT_EQ(Tags(ranges[2]), std::vector<float>{4});
    EXPECT_FALSE(batch.FellBack());
}

TEST_F(PrimitiveBatchTest, PrimitivesTheDepthClipWouldDropAreLeftOut)
{
    for (const float z :
         {-0.01f, 1.01f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        AddTriangle(z, 1);
        AddLine(z, 2);
    }
    EXPECT_TRUE(batch.Empty());
    AddTriangle(0.0f, 3);
    AddTriangle(1.0f, 4);
    Build();
    EXPECT_EQ(vertices.size(), 6u);
}

TEST_F(PrimitiveBatchTest, DepthsTooCloseForTheirStepsFallBackToArrivalOrderAtPlainDepths)
{
    // 2000 steps at 0.5 would reach below 0.4999999: the two depths can no longer be told apart.
    const float upper = 0.5f;
    const float lower = 0.4999999f;
    AddTriangle(lower, 1);
    for (int i = 0; i < 2000; ++i)
    {
        AddTriangle(upper, 2);
    }
    AddLine(upper, 3);
    AddTriangle(upper, 4);
    Build();
    EXPECT_TRUE(batch.FellBack());
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(Tags(ranges[0]).front(), 1.0f);
    EXPECT_EQ(Tags(ranges[0]).size(), 2001u);
    EXPECT_EQ(Tags(ranges[1]), std::vector<float>{3});
    EXPECT_EQ(Tags(ranges[2]), std::vector<float>{4});
    for (const DrawRange& range : ranges)
    {
        EXPECT_TRUE(range.blended);
    }
    EXPECT_EQ(DepthOf(4), batch.FinalDepth(upper, 0));
    EXPECT_EQ(DepthOf(1), batch.FinalDepth(lower, 0));

    // The rest of the frame agrees with it; the next frame starts afresh.
    AddTriangle(upper, 5);
    Build();
    EXPECT_TRUE(batch.FellBack());
    batch.NewFrame();
    EXPECT_FALSE(batch.FellBack());
}

TEST(PackedColour, EachChannelIsOneByteRedLowestRoundedAsAnEightBitFramebufferStoresIt)
{
    struct Case
    {
        float red, green, blue, alpha;
        std::uint32_t packed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, 0, 0, 0, 0x00000000u},
        {1, 1, 1, 1, 0xFFFFFFFFu},
        {1, 0, 0, 0, 0x000000FFu},
        {0, 0, 0, 1, 0xFF000000u},
        {2.0f / 255.0f, 0, 0, 0, 0x00000002u},             // exact steps stay exact
        {0.5f, 0, 0, 0, 0x00000080u},                      // 127.5: a half rounds to even
        {0, 1.4f / 255.0f, 1.6f / 255.0f, 0, 0x00020100u}, // to the nearest step
        {-0.5f, 7.0f, nan, 1, 0xFF00FF00u},                // out of range clamps; NaN is nothing
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Vantri::PackedColour(c.red, c.green, c.blue, c.alpha), c.packed)
            << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha;
    }
}

/// Builds with edge shapes in a 100 x 100 pixel viewport, so draw space 0 .. 1 is 0 .. 100 pixels.
class EdgeShapeTest : public PrimitiveBatchTest
{
protected:
    EdgeShapeTest() { batch.UseEdgeShapes(true); }
    /// Outlined faces are a little green, so their fill differs from their red outline.
    static constexpr float faceGreen = 0.5f;
    void BuildShapes() { batch.Build(vertices, edges, ranges, {0.0f, 0.0f, 100.0f, 100.0f}); }
    /// A face a, b, c at z tagged `tag`, then its three edges a-b, b-c, c-a in `line`.
    void AddOutlinedFace(const std::vector<glm::vec2>& c, float z, float tag, float lineAlpha = opaque)
    {
        const std::vector<Vertex> face{{c[0].x, c[0].y, z, tag, faceGreen, 0, opaque},
                                       {c[1].x, c[1].y, z, tag, faceGreen, 0, opaque},
                                       {c[2].x, c[2].y, z, tag, faceGreen, 0, opaque}};
        batch.AddTriangles(face.data(), 1);
        std::vector<Vertex> lines;
        for (int k = 0; k < 3; ++k)
        {
            for (const glm::vec2& p : {c[k], c[(k + 1) % 3]})
            {
                lines.push_back({p.x, p.y, z, 1, 0, 0, lineAlpha});
            }
        }
        batch.AddLines(lines.data(), 3);
    }
    std::vector<EdgeVertex> edges;
};

TEST_F(EdgeShapeTest, AFaceFollowedByItsOpaqueEdgesIsOneShapeAndOneDepthStep)
{
    const float z = 0.5f;
    AddOutlinedFace({{0, 0}, {0.5f, 0}, {0, 0.5f}}, z, 7);
    AddTriangle(z, 8);
    BuildShapes();
    ASSERT_EQ(edges.size(), 3u) << "corners of 45 degrees or more meet in one point each";
    for (const EdgeVertex& v : edges)
    {
        EXPECT_EQ(v.fill, Vantri::PackedColour(7.0f, faceGreen, 0, opaque));
        EXPECT_EQ(v.line, Vantri::PackedColour(1.0f, 0, 0, opaque));
        EXPECT_EQ((std::vector<float>{v.ax, v.ay, v.bx, v.by, v.cx, v.cy}),
                  (std::vector<float>{0, 0, 50, 0, 0, 50}));
        EXPECT_EQ(v.z, batch.FinalDepth(z, 0));
    }
    EXPECT_EQ(DepthOf(8), batch.FinalDepth(z, 1)) << "the next primitive is one step nearer, not four";
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_TRUE(ranges[1].edges);
    EXPECT_FALSE(ranges[1].blended);
    EXPECT_FALSE(ranges[0].edges);
}

TEST_F(EdgeShapeTest, EdgesThatDoNotOutlineTheFaceBeforeThemAreSegmentShapes)
{
    const float z = 0.5f;
    // Three segments through `ends` (two points each), the middle one's red `middleRed`.
    const auto segments = [z](const std::vector<glm::vec2>& ends, float middleRed, float alpha)
    {
        std::vector<Vertex> lines;
        for (std::size_t i = 0; i < ends.size(); ++i)
        {
            lines.push_back({ends[i].x, ends[i].y, z, i / 2 == 1 ? middleRed : 1.0f, 0, 0, alpha});
        }
        return lines;
    };
    const std::vector<glm::vec2> outline{{0, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 1}, {0, 0}};
    struct Case
    {
        const char* what;
        std::vector<Vertex> lines;
    };
    const Case cases[] = {
        {"in another order", segments({{0, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 0}, {0, 0}}, 1.0f, opaque)},
        {"in two colours", segments(outline, 0.0f, opaque)},
        {"see-through", segments(outline, 1.0f, half)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<Vertex> face{{0, 0, z, 7, 0, 0, 1}, {1, 0, z, 7, 0, 0, 1}, {0, 1, z, 7, 0, 0, 1}};
        batch.AddTriangles(face.data(), 1);
        batch.AddLines(c.lines.data(), 3);
        BuildShapes();
        EXPECT_EQ(vertices.size(), 3u) << "the face on its own";
        ASSERT_EQ(edges.size(), 3u * 6u) << "each segment two triangles";
        ASSERT_EQ(ranges.size(), 2u);
        EXPECT_TRUE(ranges[1].lines && ranges[1].edges) << "drawn by the segment program";
        EXPECT_EQ(edges[6].line, Vantri::PackedColour(c.lines[2].red, 0, 0, c.lines[2].alpha));
    }
}

TEST(OutlinedFacesAtOnce, GoOutExactlyAsEachFaceFollowedByItsThreeEdges)
{
    struct Face
    {
        glm::vec2 a, b, c;
        float z;
        float alpha;
    };
    struct Case
    {
        const char* what;
        float outlineAlpha;
        bool shapes;
    };
    // In a 100 x 100 pixel view: a plain face, a see-through one, one beyond the depth range, one a
    // fraction of a pixel thick, one with a 200-pixel edge, and one with no inside.
    const std::vector<Face> faces{
        {{0.1f, 0.1f}, {0.5f, 0.1f}, {0.1f, 0.5f}, 0.5f, 1.0f},
        {{0.2f, 0.2f}, {0.6f, 0.3f}, {0.3f, 0.7f}, 0.25f, 0.5f},
        {{0.1f, 0.1f}, {0.5f, 0.1f}, {0.1f, 0.5f}, 1.5f, 1.0f},
        {{0.1f, 0.5f}, {0.9f, 0.505f}, {0.5f, 0.503f}, 0.5f, 1.0f},
        {{0.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 0.5f}, 0.5f, 1.0f},
        {{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}, 0.5f, 1.0f},
    };
    const Case cases[] = {
        {"opaque outline", 1.0f, true}, {"see-through outline", 0.5f, true}, {"no shapes", 1.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Vantri::Colour outline{1.0f, 0.0f, 0.0f, c.outlineAlpha};
        std::vector<Vertex> triangles;
        for (const Face& f : faces)
        {
            for (const glm::vec2& p : {f.a, f.b, f.c})
            {
                triangles.push_back({p.x, p.y, f.z, 0.25f, 0.5f, 0.75f, f.alpha});
            }
        }
        const auto build = [&](bool together)
        {
            PrimitiveBatch batch;
            batch.UseEdgeShapes(c.shapes);
            if (together)
            {
                batch.AddOutlinedTriangles(triangles.data(), faces.size(), outline);
            }
            for (std::size_t i = 0; !together && i < faces.size(); ++i)
            {
                Vertex edges[6];
                Vantri::EdgesOf(&triangles[3 * i], outline, edges);
                batch.AddTriangles(&triangles[3 * i], 1);
                batch.AddLines(edges, 3);
            }
            std::vector<Vertex> vertices;
            std::vector<EdgeVertex> edges;
            std::vector<DrawRange> ranges;
            batch.Build(vertices, edges, ranges, {0.0f, 0.0f, 100.0f, 100.0f});
            return std::tuple{vertices, edges, ranges};
        };
        const auto [vertices, edges, ranges] = build(true);
        const auto [oneByOneVertices, oneByOneEdges, oneByOneRanges] = build(false);
        ASSERT_EQ(vertices.size(), oneByOneVertices.size());
        EXPECT_EQ(0, std::memcmp(vertices.data(), oneByOneVertices.data(), vertices.size() * sizeof(Vertex)));
        ASSERT_EQ(edges.size(), oneByOneEdges.size());
        EXPECT_EQ(0, std::memcmp(edges.data(), oneByOneEdges.data(), edges.size() * sizeof(EdgeVertex)));
        ASSERT_EQ(ranges.size(), oneByOneRanges.size());
        for (std::size_t r = 0; r < ranges.size(); ++r)
        {
            EXPECT_EQ(std::tuple(ranges[r].lines, ranges[r].blended, ranges[r].edges, ranges[r].first,
                                 ranges[r].count),
                      std::tuple(oneByOneRanges[r].lines, oneByOneRanges[r].blended, oneByOneRanges[r].edges,
                                 oneByOneRanges[r].first, oneByOneRanges[r].count));
        }
        EXPECT_FALSE(vertices.empty() && edges.empty());
    }
}

/// True when both hold the same number of elements with the same bytes (empty ones included).
template <class T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

TEST(EdgeShapesDecidedLate, TheFirstSegmentOrOutlinedFaceAsksOnceAndTheBatchIsAsIfToldAtTheStart)
{
    const auto face = Triangle(0.5f, 7);
    const auto segment = Line(0.5f, 8);
    const Vantri::Colour opaqueRed{1, 0, 0, 1};
    const Vantri::Colour clearRed{1, 0, 0, 0.5f};
    struct Case
    {
        const char* what;
        std::function<void(PrimitiveBatch&)> first; // what arrives after a plain face
    };
    const Case cases[] = {
        {"a segment", [&](PrimitiveBatch& b) { b.AddLines(segment.data(), 1); }},
        {"an opaque outline", [&](PrimitiveBatch& b) { b.AddOutlinedTriangles(face.data(), 1, opaqueRed); }},
        {"a see-through outline",
         [&](PrimitiveBatch& b) { b.AddOutlinedTriangles(face.data(), 1, clearRed); }},
    };
    struct Output
    {
        std::vector<Vertex> vertices;
        std::vector<EdgeVertex> edges;
        std::vector<DrawRange> ranges;
    };
    // The frame after the first arrival, then built as the renderer builds: with its viewport only when
    // edge shapes are on.
    const auto finish = [&](PrimitiveBatch& batch, bool shapes)
    {
        batch.AddOutlinedTriangles(face.data(), 1, opaqueRed);
        batch.AddTriangles(face.data(), 1);
        batch.AddLines(segment.data(), 1);
        Output out;
        batch.Build(out.vertices, out.edges, out.ranges,
                    shapes ? Vantri::Viewport{0.0f, 0.0f, 100.0f, 100.0f} : Vantri::Viewport());
        return out;
    };
    for (const bool answer : {true, false})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (answer ? ", shapes on" : ", shapes off"));
            PrimitiveBatch late;
            int asked = 0;
            late.DecideEdgeShapesWith(
                [&]
                {
                    ++asked;
                    return answer;
                });
            late.AddTriangles(face.data(), 1);
            EXPECT_EQ(asked, 0) << "a face alone never needs edge shapes";
            c.first(late);
            EXPECT_EQ(asked, 1);
            const Output lateOut = finish(late, answer);
            EXPECT_EQ(asked, 1) << "asked once, then remembered";

            PrimitiveBatch told;
            told.UseEdgeShapes(answer);
            told.AddTriangles(face.data(), 1);
            c.first(told);
            const Output toldOut = finish(told, answer);
            EXPECT_TRUE(SameBytes(lateOut.vertices, toldOut.vertices));
            EXPECT_TRUE(SameBytes(lateOut.edges, toldOut.edges));
            ASSERT_EQ(lateOut.ranges.size(), toldOut.ranges.size());
            for (std::size_t r = 0; r < lateOut.ranges.size(); ++r)
            {
                EXPECT_EQ(lateOut.ranges[r].edges, toldOut.ranges[r].edges) << r;
                EXPECT_EQ(lateOut.ranges[r].lines, toldOut.ranges[r].lines) << r;
                EXPECT_EQ(lateOut.ranges[r].count, toldOut.ranges[r].count) << r;
            }
            // And the choice mattered: an opaque outline is one shape exactly when the answer is yes.
            const bool anyEdgeRange = std::any_of(lateOut.ranges.begin(), lateOut.ranges.end(),
                                                  [](const DrawRange& r) { return r.edges; });
            EXPECT_EQ(anyEdgeRange, answer);
        }
    }
}

TEST_F(EdgeShapeTest, WithoutAViewportAnOutlinedFaceGoesOutAsATriangleAndLines)
{
    AddOutlinedFace({{0, 0}, {1, 0}, {0, 1}}, 0.5f, 7);
    Build();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(Tags(ranges[0]), std::vector<float>{7});
    EXPECT_TRUE(ranges[1].lines);
    EXPECT_EQ(Tags(ranges[1]), (std::vector<float>{1, 1, 1}));
}

TEST_F(EdgeShapeTest, LongSegmentsAndFacesWithALongEdgeStayLinesAndTriangles)
{
    // Edges of 200 pixels and more: a shape would cost the program far more than the rasteriser's line.
    AddOutlinedFace({{0, 0}, {2, 0}, {0, 2}}, 0.5f, 7);
    AddOutlinedFace({{0, 0}, {0.5f, 0}, {0, 0.5f}}, 0.5f, 8);
    BuildShapes();
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(Tags(ranges[0]), std::vector<float>{7});
    EXPECT_FALSE(ranges[1].lines) << "the small face and its edges, one shape";
    EXPECT_TRUE(ranges[1].edges);
    EXPECT_TRUE(ranges[2].lines);
    EXPECT_FALSE(ranges[2].edges);
    EXPECT_EQ(Tags(ranges[2]), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(edges.size(), 3u);
}

/// A face in draw space (the viewport is 100 pixels each way) that its shape must cover with half a pixel
/// to spare all round, the band a one-pixel line along each edge may light.
struct CoverCase
{
    const char* what;
    std::vector<glm::vec2> corners;
    bool thin = false; ///< under a pixel thick: drawn as a triangle, its edges as one shape of their own
};

class ShapeCover : public EdgeShapeTest, public ::testing::WithParamInterface<CoverCase>
{
protected:
    /// True when `p` lies in one of the shape's triangles (edges included).
    bool Covered(glm::vec2 p) const
    {
        for (std::size_t t = 0; t + 2 < edges.size(); t += 3)
        {
            float sides[3];
            for (int k = 0; k < 3; ++k)
            {
                const EdgeVertex& a = edges[t + static_cast<std::size_t>(k)];
                const EdgeVertex& b = edges[t + static_cast<std::size_t>((k + 1) % 3)];
                sides[k] =
                    (b.x - a.x) * 100.0f * (p.y - a.y * 100.0f) - (b.y - a.y) * 100.0f * (p.x - a.x * 100.0f);
            }
            if ((sides[0] >= 0 && sides[1] >= 0 && sides[2] >= 0) ||
                (sides[0] <= 0 && sides[1] <= 0 && sides[2] <= 0))
            {
                return true;
            }
        }
        return false;
    }
};

TEST_P(ShapeCover, TheShapeHoldsEveryPointWithinHalfAPixelOfTheFace)
{
    const CoverCase& c = GetParam();
    AddOutlinedFace(c.corners, 0.5f, 7);
    BuildShapes();
    ASSERT_FALSE(edges.empty()) << "drawn as a shape";
    EXPECT_EQ(vertices.size(), c.thin ? 3u : 0u);
    ASSERT_EQ(ranges.size(), c.thin ? 2u : 1u);
    EXPECT_EQ(ranges.back().lines, c.thin) << "a thin face's edges go to the segment program";
    EXPECT_LE(edges.size(), 12u) << "at most four triangles";
    for (const EdgeVertex& v : edges)
    {
        EXPECT_EQ(v.fill, c.thin ? 3u : Vantri::PackedColour(7.0f, faceGreen, 0, opaque));
    }
    for (int k = 0; k < 3; ++k)
    {
        const glm::vec2 a = c.corners[static_cast<std::size_t>(k)] * 100.0f;
        const glm::vec2 b = c.corners[static_cast<std::size_t>((k + 1) % 3)] * 100.0f;
        for (int step = 0; step <= 64; ++step)
        {
            const glm::vec2 on = a + (b - a) * (static_cast<float>(step) / 64.0f);
            for (int turn = 0; turn < 16; ++turn)
            {
                const float angle = 6.2831853f * static_cast<float>(turn) / 16.0f;
                const glm::vec2 p = on + 0.5f * glm::vec2(std::cos(angle), std::sin(angle));
                EXPECT_TRUE(Covered(p)) << "(" << p.x << ", " << p.y << ")";
            }
        }
    }
    // Nothing reaches far past the face: a sharp corner's tip runs at most sixteen pixels beyond it.
    for (const EdgeVertex& v : edges)
    {
        EXPECT_LT(std::min({std::hypot(v.x * 100.0f - v.ax, v.y * 100.0f - v.ay),
                            std::hypot(v.x * 100.0f - v.bx, v.y * 100.0f - v.by),
                            std::hypot(v.x * 100.0f - v.cx, v.y * 100.0f - v.cy)}),
                  16.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ShapeCover,
    ::testing::Values(CoverCase{"right", {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}}},
                      CoverCase{"needle", {{0.1f, 0.5f}, {0.9f, 0.52f}, {0.9f, 0.49f}}},
                      CoverCase{"obtuse", {{0.1f, 0.3f}, {0.9f, 0.3f}, {0.5f, 0.34f}}},
                      CoverCase{"clockwise", {{0.2f, 0.2f}, {0.2f, 0.8f}, {0.7f, 0.3f}}},
                      CoverCase{"thin", {{0.1f, 0.5f}, {0.9f, 0.505f}, {0.5f, 0.503f}}, true}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace GraphicsTests

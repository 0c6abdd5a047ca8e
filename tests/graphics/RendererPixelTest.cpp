#include <algorithm>
#include <cmath>
#include <random>

#include "GraphicsFixtures.h"

namespace GraphicsTests
{
namespace
{

const Colour red{1.0f, 0.0f, 0.0f, 1.0f};
const Colour blue{0.0f, 0.0f, 1.0f, 1.0f};
const std::array<int, 4> redPixel{255, 0, 0, 255};
const std::array<int, 4> bluePixel{0, 0, 255, 255};

/// A square from (-10, -10) to (10, 10) in world units, as two faces of colour 0.
class Squares : public PixelTest
{
protected:
    void DrawSquare(const Colour& colour, std::int32_t layer, glm::vec2 at = {0, 0}, bool outline = false)
    {
        graphics->DrawMesh(square.Id(), {colour}, Translation4(at.x, at.y), layer, false, outline);
    }
    RegisteredMesh square = RegisteredMesh(std::make_unique<Mesh>(
        std::vector<glm::vec2>{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, std::vector<MeshEdge>{},
        std::vector<MeshFace>{{0, 1, 2, 0}, {0, 2, 3, 0}}, glm::vec2(0.0f)));
};

TEST_F(PixelTest, AFrameEndsWithTheBackgroundEverywhere)
{
    graphics->DrawTriangle({-100, -100}, {100, -100}, {0, 100}, red, Matrix4(), 2, false, false, red);
    graphics->EndFrame();
    for (const auto& [x, y] : {std::pair{0, 0}, {640, 360}, {1279, 719}})
    {
        EXPECT_TRUE(Near(Pixel(x, y), BackgroundPixel())) << x << "," << y;
    }
}

TEST_F(PixelTest, FullScreenSwitchesOnlyOnAChange)
{
    Window& window = *graphics->GetWindow();
    const auto fullscreen = [&window]
    {
        return (SDL_GetWindowFlags(window.GetSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    ASSERT_FALSE(window.IsFullscreen());
    EXPECT_FALSE(fullscreen());
    window.SetFullscreen(true);
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_TRUE(fullscreen());
    // Leaving SDL's flag alone behind the window's back shows whether a same-value call reaches SDL.
    SDL_SetWindowFullscreen(window.GetSdlWindow(), 0);
    window.SetFullscreen(true);
    EXPECT_FALSE(fullscreen()) << "a call with the current value must not touch SDL";
    window.SetFullscreen(false);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_FALSE(fullscreen());
}

struct LayerCase
{
    std::int32_t first;
    std::int32_t second;
    std::array<int, 4> expected; // the second square is blue
};

void PrintTo(const LayerCase& c, std::ostream* os)
{
    *os << "layers " << c.first << " then " << c.second;
}

class LayerOrder : public Squares, public ::testing::WithParamInterface<LayerCase>
{
};

TEST_P(LayerOrder, NearerLayersCoverFartherOnesAndSameLayerLaterWins)
{
    const LayerCase& c = GetParam();
    DrawSquare(red, c.first);
    DrawSquare(blue, c.second);
    EXPECT_TRUE(Near(WorldPixel(0, 0), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerOrder,
                         ::testing::Values(LayerCase{5, 3, redPixel}, LayerCase{3, 5, bluePixel},
                                           LayerCase{2, 2, bluePixel}, LayerCase{6, 6, bluePixel}));

TEST_F(Squares, TransparentFacesAreSkippedButTheirOutlineIsDrawn)
{
    graphics->DrawMesh(square.Id(), {Colour(0.0f, 1.0f, 0.0f, 0.0f)}, Matrix4(), 2, false, true);
    EXPECT_TRUE(Near(WorldPixel(-5, 5), BackgroundPixel()));
    // The bottom edge (y = -10) is one red line; look for it in a few rows around it.
    bool found = false;
    for (int y = 305; y <= 315; ++y)
    {
        found = found || Near(Pixel(640, y), redPixel);
    }
    EXPECT_TRUE(found);
}

struct CornerCase
{
    glm::vec2 origin;
    std::array<int, 2> inside;  // pixel the square covers
    std::array<int, 2> outside; // pixel just beyond it
};

void PrintTo(const CornerCase& c, std::ostream* os)
{
    *os << c.origin.x << "," << c.origin.y;
}

class ScreenCorners : public Squares, public ::testing::WithParamInterface<CornerCase>
{
};

TEST_P(ScreenCorners, ScreenSpaceOriginsSitAtTheWindowCorners)
{
    Camera::Get()->SetPosition(1000.0f, 1000.0f); // screen space must not care
    // A square 0.1 of the window wide centred on the origin: the quarter inside the window shows.
    const CornerCase& c = GetParam();
    Matrix4 m = Translation4(c.origin.x, c.origin.y);
    m[0] = m[5] = -c.origin.x * 0.005f;
    graphics->DrawMesh(square.Id(), {red}, m, 5, true, false);
    EXPECT_TRUE(Near(Pixel(c.inside[0], c.inside[1]), redPixel));
    EXPECT_TRUE(Near(Pixel(c.outside[0], c.outside[1]), BackgroundPixel()));
}

// The visible quarter is 64 x 36 pixels.
INSTANTIATE_TEST_SUITE_P(Corners, ScreenCorners,
                         ::testing::Values(CornerCase{{-1, -1}, {1, 1}, {140, 1}},
                                           CornerCase{{1, 1}, {1278, 718}, {1278, 640}}));

/// Forwards to the renderer and draws after every primitive, as drawing each primitive with its own buffer
/// and draw call would.
class OneCallPerPrimitive : public DrawTarget
{
public:
    explicit OneCallPerPrimitive(Renderer& renderer_) : renderer(renderer_) {}
    void DrawLines(const Vertex* v, std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            renderer.DrawLines(v + 2 * i, 1);
            renderer.Flush();
        }
    }
    void DrawTriangles(const Vertex* v, std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            renderer.DrawTriangles(v + 3 * i, 1);
            renderer.Flush();
        }
    }

private:
    Renderer& renderer;
};

/// Overlapping squares on every layer in a fixed pseudo-random order: every `halfTransparentEvery`-th one
/// (none for 0) has alpha 0.5, and every `outlinedEvery`-th one is outlined.
struct SquareScene
{
    unsigned seed;
    int count;
    int halfTransparentEvery;
    int outlinedEvery;
};

void DrawSquares(GraphicsManager& graphics, const RegisteredMesh& square, const SquareScene& scene)
{
    std::mt19937 random(scene.seed);
    std::uniform_real_distribution<float> place(-110.0f, 110.0f);
    std::uniform_real_distribution<float> shade(0.0f, 1.0f);
    for (int i = 0; i < scene.count; ++i)
    {
        const bool halfTransparent = scene.halfTransparentEvery > 0 && i % scene.halfTransparentEvery == 0;
        const Colour colour{shade(random), shade(random), shade(random), halfTransparent ? 0.5f : 1.0f};
        const std::int32_t layer = static_cast<std::int32_t>(random() % 8);
        const float x = place(random);
        const float y = place(random) * 0.6f;
        graphics.DrawMesh(square.Id(), {colour}, Translation4(x, y), layer, false,
                          i % scene.outlinedEvery == 0);
    }
}

/// One scene drawn through the batched renderer, then again with a flush after every primitive.
struct BothWays
{
    std::vector<std::uint8_t> batched;
    std::vector<std::uint8_t> separate;
    RenderCounts batchedCounts;
    RenderCounts separateCounts;
};

BothWays DrawBothWays(GraphicsManager& graphics, const RegisteredMesh& square, const SquareScene& scene)
{
    BothWays frames;
    graphics.GetRenderer()->TakeFrameCounts();
    DrawSquares(graphics, square, scene);
    frames.batched = graphics.ReadPixels(0, 0, 1280, 720);
    frames.batchedCounts = graphics.GetRenderer()->TakeFrameCounts();
    graphics.EndFrame();

    OneCallPerPrimitive single(*graphics.GetRenderer());
    graphics.SetDrawTarget(&single);
    DrawSquares(graphics, square, scene);
    graphics.SetDrawTarget(nullptr);
    frames.separate = graphics.ReadPixels(0, 0, 1280, 720);
    frames.separateCounts = graphics.GetRenderer()->TakeFrameCounts();
    return frames;
}

TEST_F(Squares, BatchedDrawingGivesExactlyThePictureOfOneDrawPerPrimitive)
{
    const BothWays frames = DrawBothWays(*graphics, square, {7, 300, 3, 5});
    ASSERT_EQ(frames.batched.size(), frames.separate.size());
    EXPECT_TRUE(frames.batched == frames.separate)
        << "the batched frame differs from the one-call-per-primitive frame";
    EXPECT_EQ(frames.batchedCounts.triangles, frames.separateCounts.triangles);
    EXPECT_EQ(frames.batchedCounts.lines, frames.separateCounts.lines);
    EXPECT_EQ(frames.separateCounts.drawCalls, frames.separateCounts.triangles + frames.separateCounts.lines);
    EXPECT_LT(frames.batchedCounts.drawCalls, frames.separateCounts.drawCalls / 2);
}

TEST_F(Squares, OpaquePrimitivesTakeOneDrawCallPerKindWhateverTheirOrder)
{
    graphics->GetRenderer()->TakeFrameCounts();
    for (int i = 0; i < 50; ++i)
    {
        DrawSquare(red, 2, {static_cast<float>(i), 0.0f});
    }
    graphics->DrawWorldLine({0, 0}, {10, 10}, blue, Matrix4());
    graphics->DrawWorldLine({0, 10}, {10, 0}, blue, Matrix4());
    DrawSquare(red, 2);
    graphics->Flush();
    const RenderCounts counts = graphics->GetRenderer()->TakeFrameCounts();
    EXPECT_EQ(counts.drawCalls, 2u);
    EXPECT_EQ(counts.triangles, 102u);
    EXPECT_EQ(counts.lines, 2u);
}

TEST_F(Squares, OutlinedFacesTakeOneDrawCallAndKeepThePictureOfDrawingInOrder)
{
    // Every square outlined: each face followed by its three outline segments. A face and its outline go
    // out as one shape, so the whole frame is one call.
    const BothWays frames = DrawBothWays(*graphics, square, {11, 120, 0, 1});
    EXPECT_EQ(frames.batchedCounts.drawCalls, 1u);
    EXPECT_EQ(frames.batchedCounts.triangles, 240u);
    EXPECT_EQ(frames.batchedCounts.lines, 720u);
    ASSERT_EQ(frames.batched.size(), frames.separate.size());
    EXPECT_TRUE(frames.batched == frames.separate)
        << "the batched frame differs from the one-call-per-primitive frame";
}

TEST_F(Squares, ALaterFaceAtTheSameDepthCoversAnEarlierFacesOutline)
{
    // Lines go out after the faces, yet the second square, drawn after the first one's outline on the
    // same layer, must still cover that outline's right edge (x = 10), as drawing in order would.
    const Colour green{0.0f, 1.0f, 0.0f, 1.0f};
    DrawSquare(green, 3, {0, 0}, true);
    DrawSquare(blue, 3, {15, 0});
    for (int x = 686; x <= 694; ++x)
    {
        EXPECT_TRUE(Near(Pixel(x, 360), bluePixel)) << "column " << x;
    }
    bool leftEdgeRed = false;
    for (int x = 586; x <= 594; ++x)
    {
        leftEdgeRed = leftEdgeRed || Near(Pixel(x, 360), redPixel);
    }
    EXPECT_TRUE(leftEdgeRed) << "the uncovered edge of the outline shows";
    EXPECT_TRUE(Near(WorldPixel(-5, 0), {0, 255, 0, 255}));
}

TEST_F(Squares, AFarBackdropThatNearerBoxesHideIsLeftOutAndThePictureStaysTheSame)
{
    Renderer& renderer = *graphics->GetRenderer();
    // Boxes as tall as the 256 x 144 view from `left` to `right`, drawn on the platforms' layer.
    const auto box = [](float left, float right)
    {
        return RegisteredMesh(std::make_unique<Mesh>(
            std::vector<glm::vec2>{{left, -72}, {right, -72}, {right, 72}, {left, 72}},
            std::vector<MeshEdge>{}, std::vector<MeshFace>{{0, 1, 2, 0}, {0, 2, 3, 0}}, glm::vec2(0.0f)));
    };
    const auto frame = [&](const RegisteredMesh& left, const RegisteredMesh& right, bool far)
    {
        graphics->EndFrame();
        renderer.TakeFrameCounts();
        if (far)
        {
            // On the far layer the square lands around draw space (0.375, 0.15): window (480, 108).
            graphics->DrawMeshUnlessHidden(square.Id(), {red}, Matrix4(), 0, false);
        }
        graphics->DrawMesh(left.Id(), {blue}, Matrix4(), 2, false, false);
        graphics->DrawMesh(right.Id(), {blue}, Matrix4(), 2, false, false);
        std::vector<std::uint8_t> pixels = graphics->ReadPixels(0, 0, 1280, 720);
        return std::pair{pixels, renderer.TakeFrameCounts().triangles};
    };
    // Two halves meeting in front of the far square, where it lands.
    const RegisteredMesh left = box(-128, -32);
    const RegisteredMesh right = box(-32, 128);
    const auto [withoutFar, nearOnly] = frame(left, right, false);
    const auto [withFar, drawn] = frame(left, right, true);
    EXPECT_EQ(nearOnly, 4u);
    EXPECT_EQ(drawn, 4u) << "the far square's two faces are left out";
    EXPECT_TRUE(withFar == withoutFar) << "leaving out the hidden square changed the picture";
    // A gap of two units between the halves shows the far square through it.
    const RegisteredMesh leftOfGap = box(-128, -33);
    const RegisteredMesh rightOfGap = box(-31, 128);
    const auto [throughGap, all] = frame(leftOfGap, rightOfGap, true);
    EXPECT_EQ(all, 6u);
    EXPECT_TRUE(Near(Pixel(480, 108), redPixel));
    EXPECT_TRUE(Near(Pixel(460, 108), bluePixel));
}

/// Outlined meshes of random triangles, thin and sharp ones among them, a third of them see-through, on
/// several layers, drawn batched and then a primitive at a time.
class OutlinedTriangles : public Squares, public ::testing::WithParamInterface<unsigned>
{
protected:
    static RegisteredMesh RandomMesh(std::mt19937& random)
    {
        std::uniform_real_distribution<float> local(-25.0f, 25.0f);
        std::vector<glm::vec2> corners;
        std::vector<MeshFace> faces;
        for (std::int32_t f = 0; f < 60; ++f)
        {
            for (int k = 0; k < 3; ++k)
            {
                corners.emplace_back(local(random), local(random));
            }
            faces.push_back({3 * f, 3 * f + 1, 3 * f + 2, f % 3});
        }
        // A face with no area draws only its outline; one with a needle-sharp corner reaches far past it;
        // one a fraction of a pixel thick is a triangle whose three edges share one shape.
        corners.insert(corners.end(), {{-20, -20},
                                       {0, 0},
                                       {20, 20},
                                       {-30, 5},
                                       {30, 5.2f},
                                       {30, 4.9f},
                                       {-10, 3},
                                       {10, 3.1f},
                                       {0, 3.02f}});
        faces.push_back({180, 181, 182, 0});
        faces.push_back({183, 184, 185, 1});
        faces.push_back({186, 187, 188, 2});
        return RegisteredMesh(std::make_unique<Mesh>(std::move(corners), std::vector<MeshEdge>{},
                                                     std::move(faces), glm::vec2(0.0f)));
    }
};

TEST_P(OutlinedTriangles, GiveThePictureOfEachFaceThenItsLines)
{
    std::mt19937 random(GetParam());
    const RegisteredMesh mesh = RandomMesh(random);
    std::uniform_real_distribution<float> shade(0.0f, 1.0f);
    const std::vector<Colour> colours{{shade(random), shade(random), shade(random), 1.0f},
                                      {shade(random), shade(random), shade(random), 0.5f},
                                      {shade(random), shade(random), shade(random), 1.0f}};
    // In a row and unturned (seed 5), the face with no area lies on the pixel grid's diagonal, where the
    // rasteriser's rounding and the program's differ most; other seeds turn and scatter the meshes.
    std::uniform_real_distribution<float> spread(-100.0f, 100.0f);
    std::vector<Matrix4> placements;
    for (int m = 0; m < 6; ++m)
    {
        placements.push_back(
            GetParam() == 5u
                ? Translation4(-90.0f + 36.0f * static_cast<float>(m), 8.0f * static_cast<float>(m % 3 - 1))
                : Multiply(Translation4(spread(random), 0.5f * spread(random)), Rotation4(spread(random))));
    }
    const auto draw = [&]
    {
        for (int m = 0; m < 6; ++m)
        {
            graphics->DrawMesh(mesh.Id(), colours, placements[static_cast<std::size_t>(m)], m % 4, false,
                               true);
        }
    };
    draw();
    const std::vector<std::uint8_t> batched = graphics->ReadPixels(0, 0, 1280, 720);
    graphics->EndFrame();
    OneCallPerPrimitive single(*graphics->GetRenderer());
    graphics->SetDrawTarget(&single);
    draw();
    graphics->SetDrawTarget(nullptr);
    const std::vector<std::uint8_t> separate = graphics->ReadPixels(0, 0, 1280, 720);
    ASSERT_EQ(batched.size(), separate.size());
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < batched.size(); i += 4)
    {
        if (!std::equal(&batched[i], &batched[i] + 4, &separate[i]))
        {
            first = differing == 0 ? i / 4 : first;
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0u) << "pixels differ from drawing each face and then each of its lines, first at ("
                             << first % 1280 << ", " << first / 1280 << ")";
}

INSTANTIATE_TEST_SUITE_P(Seeds, OutlinedTriangles, ::testing::Values(5u, 6u, 7u, 8u));

/// A segment from `from` to `to` in window pixels, and the one pixel per column (per row when it climbs
/// more than it runs) it must light: the one whose centre lies within half a pixel of it.
struct SegmentCase
{
    glm::vec2 from;
    glm::vec2 to;
};

class OnePixelLines : public PixelTest, public ::testing::WithParamInterface<SegmentCase>
{
};

TEST_P(OnePixelLines, LightOnePixelPerColumnOrRowAlongTheirWholeLength)
{
    const SegmentCase c = GetParam();
    // Draw space runs 0 .. 1 across the 1280 x 720 window.
    const glm::vec2 window(1280.0f, 720.0f);
    graphics->GetRenderer()->DrawLine(c.from / window, c.to / window, red, 0.5f);
    const std::vector<std::uint8_t> pixels = graphics->ReadPixels(0, 0, 1280, 720);
    const auto lit = [&](int x, int y)
    {
        const std::uint8_t* p =
            &pixels[4 * (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x))];
        return p[0] == 255 && p[1] == 0 && p[2] == 0;
    };
    const glm::vec2 d = c.to - c.from;
    const bool acrossMore = std::fabs(d.x) >= std::fabs(d.y);
    const float startMajor = acrossMore ? c.from.x : c.from.y;
    const float endMajor = acrossMore ? c.to.x : c.to.y;
    const int first = static_cast<int>(std::ceil(std::min(startMajor, endMajor) - 0.5f)) + 1;
    const int last = static_cast<int>(std::floor(std::max(startMajor, endMajor) - 0.5f)) - 1;
    ASSERT_LT(first, last);
    for (int major = first; major <= last; ++major)
    {
        const float centre = static_cast<float>(major) + 0.5f;
        const float t = (centre - startMajor) / (endMajor - startMajor);
        const float minor = acrossMore ? c.from.y + t * d.y : c.from.x + t * d.x;
        int count = 0;
        int at = -1;
        for (int other = 0; other < (acrossMore ? 720 : 1280); ++other)
        {
            if (acrossMore ? lit(major, other) : lit(other, major))
            {
                ++count;
                at = other;
            }
        }
        EXPECT_EQ(count, 1) << "at " << major;
        EXPECT_LE(std::fabs(static_cast<float>(at) + 0.5f - minor), 0.5f) << "at " << major;
    }
}

// Each short enough (at most 160 pixels) to be drawn as a shape.
INSTANTIATE_TEST_SUITE_P(Segments, OnePixelLines,
                         ::testing::Values(SegmentCase{{100.3f, 200.2f}, {250.6f, 260.9f}},
                                           SegmentCase{{900.5f, 100.5f}, {760.25f, 170.75f}},
                                           SegmentCase{{640.2f, 50.1f}, {610.7f, 200.3f}},
                                           SegmentCase{{20.0f, 700.0f}, {170.0f, 700.0f}},
                                           SegmentCase{{400.4f, 600.0f}, {400.4f, 450.0f}}));

TEST_F(PixelTest, WithoutTheOutlineProgramsSegmentsAreDrawnAsLines)
{
    graphics->Flush();
    {
        Renderer fallback("./Shaders/basic.vs", "./Shaders/basic.fs", "./NoSuchFolder/");
        fallback.DrawFilledTriangle({0.25f, 0.25f}, {0.75f, 0.25f}, {0.5f, 0.75f}, blue, 0.5f);
        // Through the centres of window row 540, above the triangle.
        fallback.DrawLine({0.1f, 540.5f / 720.0f}, {0.9f, 540.5f / 720.0f}, red, 0.5f);
        fallback.Flush();
        EXPECT_EQ(fallback.TakeFrameCounts().drawCalls, 2u) << "one call of triangles, one of lines";
        const std::vector<std::uint8_t> row = graphics->ReadPixels(640, 540, 1, 1);
        ASSERT_EQ(row.size(), 4u);
        EXPECT_EQ((std::array<int, 4>{row[0], row[1], row[2], row[3]}), redPixel);
        const std::vector<std::uint8_t> inside = graphics->ReadPixels(640, 300, 1, 1);
        EXPECT_EQ((std::array<int, 4>{inside[0], inside[1], inside[2], inside[3]}), bluePixel);
    }
}

TEST(GraphicsAtProcessExit, TheWindowLeftToTheExitEndsTheProcessCleanly)
{
    // The child starts afresh rather than as a fork of a process holding the driver's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GraphicsManager* const graphics = GraphicsManager::Get();
            graphics->DrawTriangle({-100, -100}, {100, -100}, {0, 100}, red, Matrix4(), 2, true, false, blue);
            graphics->EndFrame(); // the driver has compiled, drawn and presented
            GraphicsManager::LeaveForExit();
            // Still there for whatever runs before the exit; under the sanitizers a freed window ends here.
            const bool kept = GraphicsManager::Find() == graphics && graphics->CanDraw();
            std::exit(kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace GraphicsTests

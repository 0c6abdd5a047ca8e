/*
 * Checks how DrawText turns a string into placed glyphs, and that the real glyph meshes and their
 * pixels are sound. The layout tests load marker glyphs from a temporary folder, let the capturing
 * fixture record the triangles, and decode each one back into a glyph number and an origin. The
 * remaining tests use the real letters, so the layout fixture has to load those again when it
 * finishes.
 */
#include <cmath>
#include <utility>

#include "GraphicsFixtures.h"
#include "graphics/Letters.h"

namespace GraphicsTests
{
namespace
{

/// Swaps the real glyphs for marker glyphs: glyph k is one triangle whose second vertex sits k/100 above
/// its first, so every captured triangle says which glyph it was and where its origin went.
class TextLayout : public CaptureTest
{
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        ClearLetters();
        ASSERT_FALSE(folder.path.empty());
        WriteMarker("Letters/Symbols/copyright", 37);
        for (char c = 'A'; c <= 'Z'; ++c)
        {
            WriteMarker(std::string("Letters/Capital/") + c, static_cast<std::size_t>(c - 'A' + 1));
        }
        for (char c = '0'; c <= '9'; ++c)
        {
            WriteMarker(std::string("Letters/Numbers/") + c, static_cast<std::size_t>(c - '0' + 27));
        }
        // LoadLetters finds the glyph files relative to the working directory, which the whole
        // process shares. It must be set back at once, also because TearDown's reload depends on
        // it to find the real glyphs.
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
        LoadLetters();
        ASSERT_EQ(chdir(TINDRA_SOURCE_DIR), 0);
    }
    void TearDown() override
    {
        ClearLetters();
        LoadLetters(); // the real glyphs again, for whoever draws next
        CaptureTest::TearDown();
    }

    void WriteMarker(const std::string& name, std::size_t glyph)
    {
        const float k = static_cast<float>(glyph) / 100.0f;
        folder.Write(
            "Assets/Meshes/" + name + ".json",
            "{\"version\": 2, \"vertex\": [{\"x\": 0, \"y\": 0}, {\"x\": 0, \"y\": " + std::to_string(k) +
                "}, {\"x\": 0.01, \"y\": 0}], \"face\": [{\"point1\": 0, \"point2\": 1, \"point3\": 2}]}");
    }

    /// (glyph, origin x) of every glyph drawn, decoded from screen space with an identity y axis.
    std::vector<std::pair<int, float>> Glyphs() const
    {
        std::vector<std::pair<int, float>> glyphs;
        for (const Primitive& p : capture.primitives)
        {
            // Holds only for a y scale of 1: glyph 28 is 0.28 tall, and rounding 28.0 absorbs the
            // float error.
            const float height = p.vertices[1].y - p.vertices[0].y;
            // The first vertex is the glyph's local origin, so this maps its 0 .. 1 draw
            // coordinate back to -1 .. 1: 0.85 gives 0.7.
            glyphs.emplace_back(static_cast<int>(std::lround(height * 100.0f)),
                                2.0f * p.vertices[0].x - 1.0f);
        }
        return glyphs;
    }

    TestSupport::TempFolder folder;
};

struct TextCase
{
    const char* text;
    // Moves the start by the text's full width: "AB" at scale 10 is 2 * 7 = 14 wide, so it starts
    // at -7 centred and at -14 right aligned. The value 9 starts at 0, as left alignment does.
    std::int32_t alignment;
    float scale;
    std::vector<std::pair<int, float>> expected; // glyph and the x of its origin
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"' << " align " << c.alignment;
}

class TextCases : public TextLayout, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(TextCases, GlyphsAndAdvances)
{
    const TextCase& c = GetParam();
    Matrix4 m = Scale4(c.scale, 1.0f);
    const std::size_t processed = DrawText(c.text, m, c.alignment, true);
    // Counts bytes, not glyphs drawn. In "?\xC3\xA9Z" three bytes without a glyph still advance,
    // putting Z at 3 * 0.7 = 2.1. "(c)" counts as three but takes one step, so in "(c) 12" the 1
    // sits at 1.4.
    EXPECT_EQ(processed, std::string(c.text).size());
    const auto glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), c.expected.size()) << c.text;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        EXPECT_EQ(glyphs[i].first, c.expected[i].first) << c.text << " glyph " << i;
        EXPECT_NEAR(glyphs[i].second, c.expected[i].second, 1e-4f) << c.text << " glyph " << i;
    }
}

// Advances are 0.7 of the x scale; with scale 1 a step is 0.7.
INSTANTIATE_TEST_SUITE_P(
    Layout, TextCases,
    ::testing::Values(TextCase{"Ab1", AlignLeft, 1.0f, {{1, 0.0f}, {2, 0.7f}, {28, 1.4f}}},
                      TextCase{"A B", AlignLeft, 1.0f, {{1, 0.0f}, {2, 1.4f}}},
                      TextCase{"(c) 12", AlignLeft, 1.0f, {{37, 0.0f}, {28, 1.4f}, {29, 2.1f}}},
                      TextCase{"(C)", AlignLeft, 1.0f, {{3, 0.7f}}},
                      TextCase{"(c", AlignLeft, 1.0f, {{3, 0.7f}}},
                      TextCase{"?\xC3\xA9Z", AlignLeft, 1.0f, {{26, 2.1f}}},
                      TextCase{"", AlignLeft, 1.0f, {}},
                      TextCase{"AB", AlignCentre, 10.0f, {{1, -7.0f}, {2, 0.0f}}},
                      TextCase{"AB", AlignRight, 10.0f, {{1, -14.0f}, {2, -7.0f}}},
                      TextCase{"AB", 9, 10.0f, {{1, 0.0f}, {2, 7.0f}}}));

TEST_F(TextLayout, GlyphsAreSquashedToTheAdvanceAndDrawnOnLayerFive)
{
    DrawText("A", Scale4(10.0f, 2.0f), AlignLeft, true);
    ASSERT_EQ(capture.primitives.size(), 1u);
    const Primitive& p = capture.primitives[0];
    EXPECT_NEAR(p.vertices[2].x - p.vertices[0].x, 0.01f * 7.0f, 1e-5f); // x scale 0.7 * 10
    EXPECT_NEAR(p.vertices[1].y - p.vertices[0].y, 0.01f * 2.0f, 1e-5f); // y scale unchanged
    EXPECT_FLOAT_EQ(p.vertices[0].z, 1.0f - 5.0f / 7.0f);
    EXPECT_EQ(p.vertices[0].red, 0.0f); // colour index 0 of the text colours: black
}

TEST_F(TextLayout, NothingIsDrawnOnceTheLettersAreCleared)
{
    ClearLetters();
    // Without letters no character counts as processed, unlike a blank or unknown one, which does.
    EXPECT_EQ(DrawText("ABC", Matrix4(), AlignLeft, true), 0u);
    EXPECT_TRUE(capture.primitives.empty());
}

TEST(Letters, TheRealGlyphsFitTheirBoxAndUseTheFourTextColours)
{
    GraphicsManager::Get();
    ASSERT_TRUE(LettersLoaded());
    // Glyph 0 is left out because it is the blank one, which must have no faces and is checked
    // after the loop.
    for (std::size_t i = 1; i < letterCount; ++i)
    {
        const Mesh* glyph = AssetRegistry::Get().GetMesh(LetterMeshId(i));
        ASSERT_NE(glyph, nullptr) << i;
        // A glyph that failed to load is still a valid mesh, so the null check alone would miss
        // it.
        EXPECT_NE(glyph->GetName(), "Error") << "glyph " << i << " fell back to the Error mesh";
        EXPECT_FALSE(glyph->GetFaces().empty()) << i;
        for (const glm::vec2& v : glyph->GetVertices())
        {
            EXPECT_TRUE(v.x >= -1e-4f && v.x <= 0.6001f && v.y >= -1e-4f && v.y <= 1.0001f) << i;
        }
        for (const MeshFace& face : glyph->GetFaces())
        {
            EXPECT_TRUE(face.color >= 0 && face.color <= 3) << i;
        }
    }
    const Mesh* blank = AssetRegistry::Get().GetMesh(LetterMeshId(0));
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->GetFaces().empty());
    ASSERT_EQ(TextColours().size(), 4u);
    EXPECT_FLOAT_EQ(TextColours()[3].r, 0.2f);
}

TEST_F(PixelTest, TextAppearsWhereDrawTextPutsIt)
{
    // "TI" at the world origin, 20 units tall: T's bar across the top, I's stem one advance (14) later.
    DrawText("TI", Scale4(20.0f, 20.0f), AlignLeft, false);
    // A seventh of the text's height, about 2.86, so the bar is probed half a cell below the top,
    // at y 18.57. Glyphs are 0.6 * 14 = 8.4 wide, which puts both T probes at the middle, x 4.2.
    const float cell = 20.0f / 7.0f;
    EXPECT_FALSE(Near(WorldPixel(0.6f * 14.0f / 2.0f, 20.0f - cell / 2.0f), BackgroundPixel())) << "T bar";
    EXPECT_FALSE(Near(WorldPixel(0.3f * 14.0f, 10.0f), BackgroundPixel())) << "T stem";
    // Inside the T's box but under its bar, so a solid block in place of the letter would fail
    // here.
    EXPECT_TRUE(Near(WorldPixel(1.0f, 10.0f), BackgroundPixel())) << "beside the T stem";
    EXPECT_FALSE(Near(WorldPixel(14.0f + 0.3f * 14.0f, 10.0f), BackgroundPixel())) << "I stem";
    EXPECT_TRUE(Near(WorldPixel(-5.0f, 10.0f), BackgroundPixel())) << "before the text";
    EXPECT_TRUE(Near(WorldPixel(14.0f * 2.0f + 2.0f, 10.0f), BackgroundPixel())) << "after the text";
}

} // namespace
} // namespace GraphicsTests

/*
 * Checks the registry names of the interface objects, then the text object and the two counters
 * built around an icon and a text. The drawing tests set a property, call Update and measure the
 * triangles the fixture captured, mostly against a first draw instead of fixed coordinates.
 * Triangles arrive in drawing order, so a face count serves as an index to where the next glyph
 * starts. The crane and star counts are globals, which the tests set back to 0 when they finish.
 */
#include <memory>

#include "InterfaceFixtures.h"
#include "graphics/Letters.h"
#include "interface/Button.h"
#include "interface/Checkbox.h"
#include "interface/ContinueOnInput.h"
#include "interface/CraneCounter.h"
#include "interface/Health.h"
#include "interface/Slider.h"
#include "interface/StarCounter.h"
#include "interface/TextGO.h"

namespace InterfaceTests
{
namespace
{

using Objects::CraneCounter;
using Objects::StarCounter;
using Objects::TextGO;

TEST_F(Widgets, TheRegistryKnowsEachInterfaceTypeByItsObjectName)
{
    const struct
    {
        const char* name;
        // A lambda without captures converts to a plain function pointer, which lets each row
        // carry a cast to its own type.
        bool (*isType)(const GameObject*);
    } cases[] = {
        {"Text", [](const GameObject* o) { return dynamic_cast<const TextGO*>(o) != nullptr; }},
        {"Button", [](const GameObject* o) { return dynamic_cast<const Objects::Button*>(o) != nullptr; }},
        {"Slider", [](const GameObject* o) { return dynamic_cast<const Objects::Slider*>(o) != nullptr; }},
        {"Checkbox",
         [](const GameObject* o) { return dynamic_cast<const Objects::Checkbox*>(o) != nullptr; }},
        {"HUD Health",
         [](const GameObject* o) { return dynamic_cast<const Objects::HUD::Health*>(o) != nullptr; }},
        {"CraneCounter", [](const GameObject* o) { return dynamic_cast<const CraneCounter*>(o) != nullptr; }},
        {"StarCounter", [](const GameObject* o) { return dynamic_cast<const StarCounter*>(o) != nullptr; }},
        {"ContinueOnInput",
         [](const GameObject* o) { return dynamic_cast<const Objects::ContinueOnInput*>(o) != nullptr; }},
    };
    for (const auto& c : cases)
    {
        // Create hands over a new object that the caller must delete, hence the unique_ptr.
        std::unique_ptr<GameObject> object(ArchetypeRegistry::Get()->Create(c.name));
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_TRUE(c.isType(object.get())) << c.name;
        EXPECT_EQ(object->name, c.name);
    }
    // Objects are filed by their object names, not their class names.
    EXPECT_EQ(ArchetypeRegistry::Get()->Create("TextGO"), nullptr);
    EXPECT_EQ(ArchetypeRegistry::Get()->Create("Health"), nullptr);
}

TEST_F(Widgets, TextTakesOnlyTheExactAlignmentWords)
{
    TextGO text(0.0f, 0.0f);
    EXPECT_EQ(text.GetString("text"), "text");
    EXPECT_EQ(text.GetString("allignment"), "left");
    // In order: each step starts from what the one before left.
    const struct
    {
        const char* word;
        std::int32_t expected;
    } steps[] = {{"right", AlignRight},   {"Center", AlignRight}, {"center", AlignCentre},
                 {"centre", AlignCentre}, {"left", AlignLeft},    {"right ", AlignLeft},
                 {"right", AlignRight},   {"default", AlignLeft}};
    // The order puts each unknown word after a different alignment, so a wrong reset would show:
    // "Center" leaves right in place and "right " with its trailing blank leaves left. "default"
    // comes after right because it does set left.
    for (const auto& step : steps)
    {
        text.GetString("allignment") = step.word;
        text.Update();
        EXPECT_EQ(text.alignment, step.expected) << '"' << step.word << '"';
    }
}

TEST_F(Widgets, TextDrawsWhatItHoldsOnTheNextFrame)
{
    // Without the letter shapes nothing would be drawn and the measurements below would have no
    // triangles to read.
    ASSERT_TRUE(LettersLoaded());
    TextGO text(10.0f, 0.0f);
    GetTransform(&text)->SetScale(8.0f, 8.0f);
    text.GetString("text") = "I";
    text.Update();
    // The face count of one "I" is the unit for the checks that follow.
    const std::size_t one = capture.triangles.size();
    ASSERT_GT(one, 0u);
    const float start = capture.XRange()[0];
    EXPECT_GE(start, DrawX(10.0f) - 1e-5f) << "the glyph starts at the origin";
    EXPECT_LT(start, DrawX(10.0f + 5.6f));

    capture.Clear();
    text.GetString("text") = "I I";
    text.Update();
    EXPECT_EQ(capture.triangles.size(), 2 * one) << "a blank draws nothing";
    // One glyph advances by 0.7 of the text's scale: 0.7 * 8 = 5.6 world units, or 0.021875 in the
    // captured coordinates.
    const float step = 0.7f * 8.0f / 256.0f;
    // The blank adds no triangles but still takes a step, so the triangle at index `one` is the
    // first of the second "I", at 2 * 0.021875 = 0.04375 past the start.
    EXPECT_NEAR(capture.XRange(one)[0], start + 2 * step, 1e-5f) << "the third glyph is two steps on";

    capture.Clear();
    text.GetString("allignment") = "right";
    text.Update();
    // The text is three glyphs long, blank included, so right alignment moves it by three steps
    // and centring by one and a half.
    EXPECT_NEAR(capture.XRange()[0], start - 3 * step, 1e-5f) << "right-aligned, the text ends at its origin";
    capture.Clear();
    text.GetString("allignment") = "center";
    text.Update();
    EXPECT_NEAR(capture.XRange()[0], start - 1.5f * step, 1e-5f) << "centred on its origin";
}

TEST_F(Widgets, ATextCloneKeepsItsTextAndAlignment)
{
    TextGO text(3.0f, 4.0f);
    text.GetString("text") = "HELLO";
    text.GetString("allignment") = "center";
    // The alignment word takes effect in Update, so this must run before cloning. The clone is
    // then checked without an update of its own, which shows that the resolved alignment was
    // copied too.
    text.Update();
    std::unique_ptr<GameObject> copy(text.Clone());
    auto* clone = dynamic_cast<TextGO*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetString("text"), "HELLO");
    EXPECT_EQ(clone->GetString("allignment"), "center");
    EXPECT_EQ(clone->alignment, AlignCentre);
    EXPECT_EQ(GetTransform(clone)->GetPosition(), glm::vec3(3.0f, 4.0f, 1.0f));
}

TEST_F(Widgets, CountersShowTheirCountsAfterAnX)
{
    CraneCounter cranes(-0.9f, 0.7f);
    StarCounter stars(-0.9f, 0.5f);
    EXPECT_EQ(cranes.layer, 5);
    for (int count : {0, 12, -3})
    {
        CraneCount = count;
        // The star count differs by one so that a counter reading the wrong global would fail.
        StarCount = count + 1;
        cranes.Update();
        stars.Update();
        EXPECT_EQ(cranes.GetString("text"), "X" + std::to_string(count));
        EXPECT_EQ(stars.GetString("text"), "X" + std::to_string(count + 1));
    }
    EXPECT_EQ(Objects::Counter::TextFor(-3), "X-3");
    CraneCount = 0;
    StarCount = 0;
}

TEST_F(Widgets, CountersStayOnTheScreenWhenTheCameraMoves)
{
    CraneCounter cranes(-0.9f, 0.7f);
    CraneCount = 12;
    cranes.Update();
    // This is a copy, since the capture is cleared before the second draw.
    const std::vector<std::array<Vertex, 3>> before = capture.triangles;
    ASSERT_FALSE(before.empty());
    capture.Clear();
    Camera::Get()->SetPosition(500.0f, -300.0f);
    Camera::Get()->ZoomOut();
    cranes.Update();
    ASSERT_EQ(capture.triangles.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            // The coordinates are compared exactly: a counter that ignores the camera repeats the
            // same arithmetic, so no tolerance is needed.
            EXPECT_EQ(capture.triangles[i][k].x, before[i][k].x);
            EXPECT_EQ(capture.triangles[i][k].y, before[i][k].y);
        }
    }
    CraneCount = 0;
}

TEST_F(Widgets, ACountersDigitsFollowTheIconWithoutOverlapping)
{
    // How many faces each glyph has, from the glyphs drawn on their own.
    std::vector<std::size_t> faces;
    for (const char* glyph : {"X", "8", "0"})
    {
        capture.Clear();
        DrawText(glyph, Matrix4(), AlignLeft, true);
        faces.push_back(capture.triangles.size());
        ASSERT_GT(faces.back(), 0u) << glyph;
    }
    capture.Clear();
    StarCounter stars(0.0f, 0.0f);
    const Model* model = GetModel(&stars);
    ASSERT_NE(model, nullptr);
    const std::size_t icon = model->GetInstance(0)->GetMesh()->GetFaces().size();
    StarCount = 80;
    stars.Update();
    // The sum must match before the ranges below mean anything, because they cut the capture into
    // pieces by these same counts.
    ASSERT_EQ(capture.triangles.size(), icon + faces[0] + faces[1] + faces[2]) << "the icon, then X80";
    std::size_t first = icon;
    float lastRight = capture.XRange(0, icon)[1];
    for (std::size_t g = 0; g < faces.size(); ++g)
    {
        // Each glyph's triangles lie in [first, first + faces[g]). Its left edge must be past the
        // right edge of the piece before it, which is the icon for the X and the X for the 8.
        const auto range = capture.XRange(first, first + faces[g]);
        EXPECT_GT(range[0], lastRight) << "glyph " << g << " starts clear of what comes before it";
        lastRight = range[1];
        first += faces[g];
    }
    StarCount = 0;
}

} // namespace
} // namespace InterfaceTests

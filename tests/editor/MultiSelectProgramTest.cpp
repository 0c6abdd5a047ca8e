#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "EditorSessionFixture.h"

using namespace TestSupport;
using namespace EditorTests;

namespace
{

// The 1280 x 720 window shows 256 x 144 world units: 5 pixels a unit, the world's origin at pixel (640, 360).
// Three boxes of 10 units stand on a wide platform, between the editor window and the Objects window: at
// pixels (590, 335), (665, 335) and (740, 335), each 50 pixels wide.
constexpr const char* lab = R"({"GameObjects": [
    {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
    {"name": "Box", "position": {"x": -10, "y": 5}, "scale": {"x": 10, "y": 10}},
    {"name": "Box", "position": {"x": 5, "y": 5}, "scale": {"x": 10, "y": 10}},
    {"name": "Box", "position": {"x": 20, "y": 5}, "scale": {"x": 10, "y": 10}}]})";

/// The real game on the tests' display in a private game folder holding the level above.
class MultiSelectSession : public EditorSessionFixture
{
protected:
    void SetUp() override
    {
        MakeGameFolder(false);
        game.Write("Assets/GameStates/Lab.json", lab);
    }

    /// Opens the editor and drags a rectangle from empty space above the boxes (550, 290) down past the
    /// right one (800, 365): it holds the three boxes wholly, and only part of the platform.
    static Script RectangleOverTheBoxes()
    {
        Script script;
        script.OpenEditor(1)
            .Line(10, "mouse move 550 290")
            .Line(11, "mouse down left 550 290")
            .Line(13, "mouse move 680 330")
            .Line(15, "mouse move 800 365");
        return script;
    }

    /// The boxes' places in the dumped world, in the level's order.
    std::vector<std::pair<float, float>> BoxPlaces() const
    {
        std::vector<std::pair<float, float>> places;
        for (const Json::Value& box : Named(world, "Box"))
        {
            places.emplace_back(X(box), Y(box));
        }
        return places;
    }
};

using Places = std::vector<std::pair<float, float>>;

// "Delete GameObject?" asked about several objects: one line taller than about one.
constexpr const char* deleteSeveralYes = "540 437";

/// The pixels (RGBA) of the 1280 x 720 PNG file at `path`; empty when it cannot be read or is another size.
std::vector<stbi_uc> PixelsOf(const std::string& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels)
    {
        return {};
    }
    std::vector<stbi_uc> copy;
    if (width == 1280 && height == 720)
    {
        copy.assign(pixels, pixels + 4 * width * height);
    }
    stbi_image_free(pixels);
    return copy;
}

/// The red channel of pixel (x, y).
int Red(const std::vector<stbi_uc>& pixels, int x, int y)
{
    return pixels[4 * (static_cast<std::size_t>(y) * 1280 + x)];
}

/// How many pixels of the square of `half` pixels around (x, y) differ between two pictures.
int ChangedAround(const std::vector<stbi_uc>& a, const std::vector<stbi_uc>& b, int x, int y, int half)
{
    int changed = 0;
    for (int row = y - half; row <= y + half; ++row)
    {
        for (int column = x - half; column <= x + half; ++column)
        {
            const std::size_t at = 4 * (static_cast<std::size_t>(row) * 1280 + column);
            changed += std::equal(&a[at], &a[at] + 3, &b[at]) ? 0 : 1;
        }
    }
    return changed;
}

TEST_F(MultiSelectSession, ARectangleSelectsThreeBoxesOneDragMovesThemAllAndOneUndoTakesTheMoveBack)
{
    const Places start = {{-10.0f, 5.0f}, {5.0f, 5.0f}, {20.0f, 5.0f}};
    const Places moved = {{0.0f, 15.0f}, {15.0f, 15.0f}, {30.0f, 15.0f}};
    const struct
    {
        const char* name;
        std::vector<std::vector<const char*>> keys; // pressed in turn after the drag, 10 frames apart
        Places places;
        const char* said;
    } cases[] = {
        {"dragged", {}, moved, "Editor: Selected 3 objects"},
        {"dragged, Ctrl+C", {{"Left Ctrl", "c"}}, moved, "Editor: Copied 3 objects"}, // still all selected
        {"Ctrl+Z", {{"Left Ctrl", "z"}}, start, "Editor: Undid move of 3 objects"},
        {"Ctrl+Z, Ctrl+Y",
         {{"Left Ctrl", "z"}, {"Left Ctrl", "y"}},
         moved,
         "Editor: Redid move of 3 objects"},
    };
    for (const auto& c : cases)
    {
        Script script = RectangleOverTheBoxes();
        // The middle box grabbed at its centre and taken 50 pixels right and 50 up: 10 units each way.
        script.Line(17, "mouse up left 800 365")
            .Line(25, "mouse move 665 335")
            .Line(26, "mouse down left 665 335")
            .Line(28, "mouse move 690 310")
            .Line(30, "mouse move 715 285")
            .Line(32, "mouse up left 715 285");
        int frame = 40;
        for (const std::vector<const char*>& keys : c.keys)
        {
            script.Key(frame, {keys[0], keys[1]});
            frame += 10;
        }
        const ProgramResult run = Play(script, frame + 10);
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.name << "\n" << run.output;
        const Places places = BoxPlaces();
        ASSERT_EQ(places.size(), 3u) << c.name << "\n" << run.output;
        for (std::size_t i = 0; i < places.size(); ++i)
        {
            EXPECT_NEAR(places[i].first, c.places[i].first, 1e-3f) << c.name << ", box " << i;
            EXPECT_NEAR(places[i].second, c.places[i].second, 1e-3f) << c.name << ", box " << i;
        }
        const std::vector<Json::Value> platforms = Named(world, "Platform");
        ASSERT_EQ(platforms.size(), 1u);
        EXPECT_FLOAT_EQ(X(platforms[0]), 0.0f) << c.name << ": the platform was not wholly inside";
        EXPECT_FLOAT_EQ(Y(platforms[0]), -40.0f) << c.name;
    }
}

TEST_F(MultiSelectSession, TwoBoxesShiftClickedAreDuplicatedDeletedOrPastedTogetherAndOneUndoTakesItBack)
{
    const Places start = {{-10.0f, 5.0f}, {5.0f, 5.0f}, {20.0f, 5.0f}};
    const struct
    {
        const char* name;
        std::function<void(Script&)> act; // from frame 30 on, the left and right boxes selected
        const char* said;
        Places places;
        bool heights = true; // a copy on top of its original is pushed off it, even in a held game
    } cases[] = {
        {"Ctrl+D",
         [](Script& script) {
             script.Key(30, {"Left Ctrl", "d"});
         },
         "Editor: Duplicated 2 objects",
         {{-10.0f, 5.0f}, {5.0f, 5.0f}, {20.0f, 5.0f}, {-10.0f, 5.0f}, {20.0f, 5.0f}},
         false},
        {"Delete, Yes",
         [](Script& script) { script.Key(30, {"Delete"}).Click(40, deleteSeveralYes); },
         "Editor: Deleted 2 objects",
         {{5.0f, 5.0f}}},
        // The right box, clicked last, is the anchor: at the mouse (32, 22), the left one 30 units left of
        // it.
        {"Ctrl+C, Ctrl+V",
         [](Script& script) {
             script.Key(30, {"Left Ctrl", "c"}).Line(35, "mouse move 800 250").Key(40, {"Left Ctrl", "v"});
         },
         "Editor: Pasted 2 objects at (32.0, 22.0)",
         {{-10.0f, 5.0f}, {5.0f, 5.0f}, {20.0f, 5.0f}, {32.0f, 22.0f}, {2.0f, 22.0f}}},
    };
    for (const auto& c : cases)
    {
        for (const bool undo : {false, true})
        {
            Script script;
            script.OpenEditor(1)
                .Line(10, "key down Left Shift")
                .Click(12, "590 335")
                .Click(16, "740 335")
                .Line(20, "key up Left Shift");
            c.act(script);
            if (undo)
            {
                script.Key(60, {"Left Ctrl", "z"});
            }
            const ProgramResult run = Play(script, 70);
            const std::string name = std::string(c.name) + (undo ? ", Ctrl+Z" : "");
            EXPECT_NE(run.output.find(c.said), std::string::npos) << name << "\n" << run.output;
            const Places expected = undo ? start : c.places;
            const Places places = BoxPlaces();
            ASSERT_EQ(places.size(), expected.size()) << name << "\n" << run.output;
            for (std::size_t i = 0; i < places.size(); ++i)
            {
                EXPECT_NEAR(places[i].first, expected[i].first, 1e-3f) << name << ", box " << i;
                if (c.heights)
                {
                    EXPECT_NEAR(places[i].second, expected[i].second, 1e-3f) << name << ", box " << i;
                }
            }
        }
    }
}

TEST_F(MultiSelectSession, TheRectangleShowsWhileDraggedAndEverySelectedBoxIsOutlinedAfterwards)
{
    const auto shoot = [this](Script script, const std::string& name)
    {
        Play(script, 22, "--screenshot " + (game / name));
        return PixelsOf(game / name);
    };
    Script none;
    none.OpenEditor(1);
    Script released = RectangleOverTheBoxes();
    released.Line(17, "mouse up left 800 365");
    const std::vector<stbi_uc> before = shoot(none, "none.png");
    const std::vector<stbi_uc> dragging = shoot(RectangleOverTheBoxes(), "dragging.png");
    const std::vector<stbi_uc> after = shoot(released, "released.png");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(dragging.empty());
    ASSERT_FALSE(after.empty());
    // The top edge at y = 290 runs through the sky, whose red is well above the edge's blue.
    EXPECT_GT(Red(before, 675, 290), 130);
    EXPECT_LT(Red(dragging, 675, 290), 120) << "the rectangle's edge shows while it is dragged";
    EXPECT_GT(Red(after, 675, 290), 130) << "and is gone once the button is let go";
    for (const int x : {590, 665, 740})
    {
        EXPECT_GT(ChangedAround(before, after, x, 335, 20), 40) << "the box at pixel " << x << " is outlined";
    }
}

} // namespace

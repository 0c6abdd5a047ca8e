#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "EditorSessionFixture.h"

using namespace TestSupport;
using namespace EditorTests;
namespace fs = std::filesystem;

namespace
{

// The 1280 x 720 window shows 256 x 144 world units: 5 pixels a unit, the world's origin at pixel (640, 360).
// The level: a wide platform and a box on it at pixel (640, 310); "Yard" is the platform alone.
constexpr const char* lab = R"({"GameObjects": [
    {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}},
    {"name": "Box", "position": {"x": 0, "y": 10}, "scale": {"x": 20, "y": 20}}]})";
constexpr const char* yard = R"({"GameObjects": [
    {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 80}}]})";

// The editor window's "View" menu and its items (rows of 36 pixels at the editor's 32-pixel font).
constexpr const char* viewMenu = "268 118";
constexpr const char* snapToGridItem = "310 345";
constexpr const char* gridSizeItem = "310 381";
constexpr const char* gridSize20Item = "573 489"; // in the "Grid Size" menu that opens beside it

/// The pixels (RGBA) of the PNG file at `path`; empty when it cannot be read.
std::vector<stbi_uc> PixelsOf(const std::string& path, int& width)
{
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels)
    {
        return {};
    }
    std::vector<stbi_uc> copy(pixels, pixels + 4 * width * height);
    stbi_image_free(pixels);
    return copy;
}

/// The real game on the tests' display in a private game folder holding the levels above.
class PlacementSession : public EditorSessionFixture
{
protected:
    void SetUp() override
    {
        MakeGameFolder(false);
        game.Write("Assets/GameStates/Lab.json", lab);
        game.Write("Assets/GameStates/Yard.json", yard);
    }
};

TEST_F(PlacementSession, ADraggedObjectHangsOnTheGridWhileSnappingIsOnAndExactlyAtTheMouseOtherwise)
{
    enum class Snapping
    {
        Off,
        AltG,       // Alt+G, the grid of 5 it starts with
        MenuSize20, // "View" > "Snap to Grid", then "View" > "Grid Size" > "20"
    };
    const struct
    {
        Snapping snapping;
        float x, y;
    } cases[] = {
        {Snapping::Off, 4.6f, 12.6f}, {Snapping::AltG, 5.0f, 15.0f}, {Snapping::MenuSize20, 0.0f, 20.0f}};
    for (const auto& c : cases)
    {
        Script script;
        script.Key(1, {"`"});
        if (c.snapping == Snapping::AltG)
        {
            script.Key(10, {"Left Alt", "g"});
        }
        if (c.snapping == Snapping::MenuSize20)
        {
            script.Click(10, viewMenu)
                .Click(20, snapToGridItem)
                .Click(30, viewMenu)
                .Line(40, "mouse move " + std::string(gridSizeItem))
                .Click(50, gridSize20Item);
        }
        // Grabbed at its centre and moved 23 pixels right and 13 up: 4.6 and 2.6 units.
        script.Line(70, "mouse move 640 310")
            .Line(71, "mouse down left 640 310")
            .Line(73, "mouse move 655 300")
            .Line(75, "mouse move 663 297");
        const ProgramResult run = Play(script, 85);
        const std::vector<Json::Value> boxes = Named(world, "Box");
        ASSERT_EQ(boxes.size(), 1u) << run.output;
        EXPECT_NEAR(X(boxes[0]), c.x, 1e-3f) << "case " << static_cast<int>(c.snapping);
        EXPECT_NEAR(Y(boxes[0]), c.y, 1e-3f) << "case " << static_cast<int>(c.snapping);
        EXPECT_FALSE(boxes[0]["gravity"].asBool()) << "still held";
    }
}

TEST_F(PlacementSession, ABoxCopiedInOneLevelPastesIntoAnotherAtTheMouseOnTheGridAndInPlace)
{
    Script script;
    script.Key(1, {"`"})
        .Key(5, {"Left Alt", "g"})
        .Line(10, "mouse move 640 310")
        .Line(11, "mouse down left 640 310")
        .Line(12, "mouse up left 640 310")
        .Key(20, {"Left Ctrl", "c"})
        .Key(30, {"Left Ctrl", "Left Shift", "c"})
        .Type(40, "Yard")
        // 150 pixels right and 13 up of the box: (30.6, 12.6) in the world, (30, 15) on the grid of 5.
        .Line(60, "mouse move 793 297")
        .Key(62, {"Left Ctrl", "v"})
        .Key(70, {"Left Ctrl", "Left Shift", "v"})
        .Key(120, {"Left Ctrl", "s"});
    const ProgramResult run = Play(script, 130);
    EXPECT_NE(run.output.find("Editor: Copied Box"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Editor: Changed to game state \"Yard\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Editor: Pasted Box at (30.0, 15.0)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Editor: Pasted Box at (0.0, 10.0)"), std::string::npos) << run.output;

    const Vantri::JsonFile saved(game / "Assets/GameStates/Yard.json");
    const std::vector<Json::Value> boxes = Named(saved.root, "Box");
    ASSERT_EQ(boxes.size(), 2u) << saved.ToText();
    EXPECT_FLOAT_EQ(X(boxes[0]), 30.0f) << "pasted where the mouse was, on the grid";
    EXPECT_FLOAT_EQ(X(boxes[1]), 0.0f) << "pasted where the copied box stood";
    for (const Json::Value& box : boxes)
    {
        EXPECT_FLOAT_EQ(box["scale"]["x"].asFloat(), 20.0f) << "the copy keeps the box's own values";
        EXPECT_TRUE(box["gravity"].asBool());
    }
    // The editor holds the game, so each is saved where it was pasted.
    EXPECT_FLOAT_EQ(Y(boxes[0]), 15.0f);
    EXPECT_FLOAT_EQ(Y(boxes[1]), 10.0f);
    EXPECT_EQ(Named(saved.root, "Platform").size(), 1u);
    EXPECT_EQ(ReadFile(game / "Assets/GameStates/Lab.json"), lab) << "the level copied from is untouched";
}

TEST_F(PlacementSession, TheGridShowsOverTheGameOnlyWhileTheEditorIsOpenWithSnappingOn)
{
    const auto shoot = [this](const Script& script, const std::string& name)
    {
        Play(script, 20, "--screenshot " + (game / name));
        int width = 0;
        std::vector<stbi_uc> pixels = PixelsOf(game / name, width);
        EXPECT_EQ(width, 1280) << name;
        return pixels;
    };
    Script plain;
    plain.Key(1, {"`"});
    const std::vector<stbi_uc> without = shoot(plain, "plain.png");
    ASSERT_FALSE(without.empty());

    const struct
    {
        const char* name;
        std::vector<const char*> keys; // pressed in turn, 4 frames apart
        bool grid;
    } cases[] = {
        {"open, Alt+G", {"`", "g"}, true},
        {"Alt+G, then closed", {"`", "g", "`"}, false},
        {"Alt+G twice", {"`", "g", "g"}, false},
    };
    for (const auto& c : cases)
    {
        Script script;
        int frame = 1;
        for (const char* key : c.keys)
        {
            if (std::string(key) == "g")
            {
                script.Key(frame, {"Left Alt", "g"});
            }
            else
            {
                script.Key(frame, {key});
            }
            frame += 4;
        }
        const std::vector<stbi_uc> shot = shoot(script, "shot.png");
        ASSERT_EQ(shot.size(), without.size()) << c.name;
        // Along one row of the game right of the editor window: one line every 25 pixels (5 units), each only
        // a shade darker than the game under it.
        int changed = 0;
        int strongest = 0;
        const int y = 30;
        for (int x = 480; x < 1280; ++x)
        {
            const std::size_t at = 4 * (static_cast<std::size_t>(y) * 1280 + x);
            int difference = 0;
            for (int channel = 0; channel < 3; ++channel)
            {
                difference =
                    std::max(difference, std::abs(int(shot[at + channel]) - int(without[at + channel])));
            }
            changed += difference > 0 ? 1 : 0;
            strongest = std::max(strongest, difference);
        }
        if (c.grid)
        {
            EXPECT_GE(changed, 30) << c.name << ": 32 lines cross the row";
            EXPECT_LE(changed, 70) << c.name << ": thin lines, not a veil";
            EXPECT_LT(strongest, 120) << c.name << ": a light grid";
        }
        else
        {
            EXPECT_EQ(changed, 0) << c.name;
        }
    }
}

} // namespace

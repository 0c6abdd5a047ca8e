// What a player sees of the new world objects, read from the real game's screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace
{

namespace fs = std::filesystem;
using TestSupport::RunIn;

using Rgb = std::array<int, 3>;

/// The RGB pixel at (x, y) counted from the top left of a decoded 1280 x 720 screenshot.
Rgb PixelAt(const std::vector<unsigned char>& rgba, int x, int y)
{
    // Rows run from the top, four bytes a pixel: (331, 351) starts at byte (351 * 1280 + 331) * 4
    // = 1798444. Nothing is checked here, so the caller must have confirmed the picture's size.
    const std::size_t i = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

TEST(Looks, EachBreakableWallIsDrawnInTheColourOfTheFormThatBreaksIt)
{
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "this test needs a display: run it under xvfb-run";
    TestSupport::TempFolder game;
    const fs::path source = TINDRA_SOURCE_DIR;
    // A real folder rather than a link, so that the level written below stays out of the
    // repository's own assets.
    fs::create_directories(fs::path(game.path) / "Assets/GameStates");
    for (const char* entry : {"Models", "Meshes", "Fonts", "Animations", "Audio", "Transformations.json"})
    {
        if (fs::exists(source / "Assets" / entry))
        {
            fs::create_symlink(source / "Assets" / entry, fs::path(game.path) / "Assets" / entry);
        }
    }
    fs::create_symlink(source / "Shaders", fs::path(game.path) / "Shaders");
    // No player, so the view stays 256 x 144 units around the origin, 5 pixels a unit.
    game.Write("Assets/GameStates/Walls.json", R"({"GameObjects": [
        {"name": "BreakableWall", "position": {"x": -60}}, {"name": "FoxBreakable", "position": {"x": -20}},
        {"name": "BearBreakable", "position": {"x": 20}}, {"name": "BunnyBreakable", "position": {"x": 60}}]})");
    const std::string shot = game / "walls.png";
    const auto run = RunIn(game.path, TestSupport::WindowedTindra(game.path) +
                                          "--state Walls --frames 3 --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which is why the copy
    // below counts 4 bytes a pixel and ignores `channels`.
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no readable screenshot";
    const std::vector<unsigned char> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    // Freed before the size checks, since a failing ASSERT leaves the test at once.
    stbi_image_free(pixels);
    // `PixelAt` has the row length of 1280 built in, so another size would sample the wrong
    // places.
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);

    // A lit brick face, 1.75 units left of each wall's centre and 1.8 above it.
    const auto litFace = [&rgba](float wallX)
    { return PixelAt(rgba, static_cast<int>(640 + 5 * (wallX - 1.75f)), 351); };
    // The gap between the strongest and weakest channel: near 0 for a grey, 77 for the sky's (153,
    // 230, 230).
    const auto spread = [](const Rgb& c)
    { return *std::max_element(c.begin(), c.end()) - *std::min_element(c.begin(), c.end()); };

    // For the wall at -60 the column is 640 + 5 * (-60 - 1.75) = 331.25, cut to 331; row 351 is 9
    // pixels, or 1.8 units, above the middle row 360.
    const Rgb plain = litFace(-60);
    EXPECT_LT(spread(plain), 40) << "the plain wall belongs to no form: grey";
    const Rgb fox = litFace(-20);
    // Red above 200 here and below 190 for the bear, so no pixel can pass as both.
    EXPECT_TRUE(fox[0] > 200 && fox[0] > fox[1] + 60 && fox[1] > fox[2] + 50) << "fox orange";
    const Rgb bear = litFace(20);
    EXPECT_TRUE(bear[0] < 190 && bear[0] > bear[1] + 30 && bear[1] > bear[2] + 20) << "bear brown";
    const Rgb bunny = litFace(60);
    // Blue above green rules out the fox and bear colours, which both need green above blue.
    EXPECT_TRUE(bunny[0] > 220 && bunny[2] > bunny[1] + 8 && bunny[1] > 130) << "bunny pink";
    for (const Rgb& c : {plain, fox, bear, bunny})
    {
        SCOPED_TRACE(std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]));
        // The sky fails the colour checks above too; this one tells the reader that the sample
        // missed the wall.
        EXPECT_NE(c, (Rgb{153, 230, 230})) << "sampled the sky, not a wall";
    }
}

} // namespace

/*
 * Runs the whole program from a command line and judges it from outside, by its exit status, its
 * printed lines and the screenshot it leaves. One test expects a run without a display to finish
 * its frames, draw nothing and write no picture. The other builds a temporary game folder with one
 * known platform, runs three frames there, then decodes the PNG and compares chosen pixels with
 * the background colour.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace
{

using TestSupport::RunIn;
using TestSupport::Tindra;

/// The lines of `text` that contain `word`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& word)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        // When the last line has no newline, find returns npos and min turns that into the text's
        // size; start then becomes size + 1 and ends the loop. For "a\nb" the lines are [0, 1) and
        // [2, 3).
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.find(word) != std::string::npos)
        {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

TEST(Program, WithoutADisplayItSaysSoOnceAndRunsItsFrames)
{
    TestSupport::TempFolder home;
    const auto result =
        RunIn(TINDRA_SOURCE_DIR, TestSupport::HeadlessTindra(home.path) +
                                     "--frames 60 --stats --screenshot '" + (home / "shot.png") + "'");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(LinesWith(result.output, "running without drawing").size(), 1u) << result.output;
    EXPECT_EQ(LinesWith(result.output, "frames=60").size(), 1u) << result.output;
    EXPECT_NE(result.output.find("draw_calls=0.000"), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(home / "shot.png"));
}

/// A game folder whose assets link to the repository's, with one extra state "Shot": a single platform,
/// 100 x 10 units, centred 40 units above the origin, so the picture's content is known to the pixel.
class ShotGame
{
public:
    ShotGame()
    {
        namespace fs = std::filesystem;
        const fs::path source = TINDRA_SOURCE_DIR;
        const fs::path root = folder.path;
        // GameStates is a real folder and not a link, so Shot.json lands here and not in the
        // repository. It is made first because the links below need their parent folder Assets.
        fs::create_directories(root / "Assets/GameStates");
        for (const char* entry : {"Models", "Meshes", "Fonts", "Animations", "Audio", "Transformations.json"})
        {
            if (fs::exists(source / "Assets" / entry))
            {
                fs::create_symlink(source / "Assets" / entry, root / "Assets" / entry);
            }
        }
        fs::create_symlink(source / "Shaders", root / "Shaders");
        folder.Write("Assets/GameStates/Shot.json",
                     R"({ "GameObjects": [ { "name": "Platform", "position": { "x": 0.0, "y": 40.0 },)"
                     R"( "scale": { "x": 100.0, "y": 10.0 } } ] })");
    }

    TestSupport::TempFolder folder;
};

/// The decoded picture of a PNG file, RGBA rows from the top.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::array<int, 4> At(int x, int y) const
    {
        // Four bytes a pixel, row by row: (640, 160) in a picture 1280 wide starts at (160 * 1280
        // + 640) * 4 = 821760. The range is not checked, so callers must know the picture's size
        // first.
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    bool IsBackground(int x, int y) const
    {
        const std::array<int, 4> background = {153, 230, 230, 255};
        const std::array<int, 4> p = At(x, y);
        for (int c = 0; c < 4; ++c)
        {
            // A channel may be off by one, so a green of 229 or 231 still counts as 230.
            if (std::abs(p[c] - background[c]) > 1)
            {
                return false;
            }
        }
        return true;
    }
};

// The last argument, 4, asks for RGBA whatever the file holds; `channels` only receives the file's
// own count. When decoding fails, rgba stays empty. The pixels belong to stb_image, so they are
// copied before being freed.
Picture Decode(const std::string& png)
{
    Picture picture;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                              &picture.width, &picture.height, &channels, 4);
    if (pixels)
    {
        picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 4);
        stbi_image_free(pixels);
    }
    return picture;
}

TEST(Program, ScreenshotWritesThePictureOfTheLastFrame)
{
    const char* display = std::getenv("DISPLAY");
    // An unset and an empty DISPLAY both fail the test here rather than skip it.
    ASSERT_TRUE(display && *display) << "this test needs a display: run it under xvfb-run";
    ShotGame game;
    const std::string shot = game.folder / "shot.png";
    const auto result =
        RunIn(game.folder.path, TestSupport::WindowedTindra(game.folder.path) +
                                    "--state Shot --frames 3 --stats --screenshot '" + shot + "'");
    EXPECT_EQ(result.status, 0) << result.output;
    const auto stats = LinesWith(result.output, "stats: frames=");
    ASSERT_EQ(stats.size(), 1u) << result.output;
    EXPECT_EQ(LinesWith(result.output, "stats: enter Shot first_frame_ms=").size(), 1u) << result.output;
    EXPECT_NE(stats[0].find(" draw_calls="), std::string::npos);
    EXPECT_NE(stats[0].find(" triangles="), std::string::npos);

    const std::string png = TestSupport::ReadFile(shot);
    // Must stop the test before substr(1, 3), which throws on an empty string. The letters start
    // at byte 1 because a PNG's first byte is not text.
    ASSERT_GT(png.size(), 24u) << "no screenshot written";
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const Picture picture = Decode(png);
    // Both sizes are asserted because the probes reach (1274, 714) and At would read past the end
    // of a smaller picture.
    ASSERT_EQ(picture.width, 1280) << "not a readable PNG";
    ASSERT_EQ(picture.height, 720);

    // The default view shows 256 x 144 units around the origin at 5 pixels a unit: the platform covers
    // x 390..890 and, counted from the top, y 135..185.
    const struct
    {
        int x, y;
        // True where the pixel must differ from the background; the platform's own colour is not
        // tested.
        bool platform;
        const char* where;
    } probes[] = {
        {640, 160, true, "the platform's centre"},
        {395, 140, true, "near its top left corner"},
        {885, 180, true, "near its bottom right corner"},
        {640, 560, false, "its mirror image below the centre (a picture upside down)"},
        {640, 100, false, "above it"},
        {640, 200, false, "below it"},
        {380, 160, false, "left of it"},
        {900, 160, false, "right of it"},
        {5, 5, false, "the top left corner"},
        {1274, 714, false, "the bottom right corner"},
    };
    for (const auto& p : probes)
    {
        EXPECT_EQ(!picture.IsBackground(p.x, p.y), p.platform)
            << p.where << " (" << p.x << ", " << p.y << ")";
    }
}

} // namespace

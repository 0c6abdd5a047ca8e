#include <algorithm>
#include <cstdlib>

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

TEST(Program, ScreenshotWritesThePictureOfTheLastFrame)
{
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "this test needs a display: run it under xvfb-run";
    TestSupport::TempFolder home;
    const std::string shot = home / "shot.png";
    const auto result =
        RunIn(TINDRA_SOURCE_DIR, "HOME='" + home.path + "' XDG_DATA_HOME='" + home.path + "' '" + Tindra() +
                                     "' --frames 3 --stats --screenshot '" + shot + "'");
    EXPECT_EQ(result.status, 0) << result.output;
    const auto stats = LinesWith(result.output, "stats:");
    ASSERT_EQ(stats.size(), 1u) << result.output;
    EXPECT_NE(stats[0].find(" draw_calls="), std::string::npos);
    EXPECT_NE(stats[0].find(" triangles="), std::string::npos);

    const std::string png = TestSupport::ReadFile(shot);
    ASSERT_GT(png.size(), 24u) << "no screenshot written";
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto number = [&png](std::size_t at)
    {
        return (std::uint32_t(std::uint8_t(png[at])) << 24) |
               (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint32_t(std::uint8_t(png[at + 3]));
    };
    EXPECT_EQ(number(16), 1280u); // IHDR width
    EXPECT_EQ(number(20), 720u);  // IHDR height
}

} // namespace

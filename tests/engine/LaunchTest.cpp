#include <gtest/gtest.h>

#include <filesystem>

#include "engine/AssetRoot.h"
#include "engine/LaunchOptions.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

using namespace Vantri;
using namespace TestSupport;

namespace
{

TEST(LaunchOptionsTest, ParsesEveryFlag)
{
    std::string error;
    const auto options = LaunchOptions::Parse({"--state", "Playground", "--frames", "12", "--fixed-dt",
                                               "0.0166667", "--stats", "--trace", "--record", "run.txt"},
                                              error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->state, "Playground");
    EXPECT_EQ(options->frames, 12);
    EXPECT_FLOAT_EQ(options->fixedDt, 0.0166667f);
    EXPECT_TRUE(options->stats);
    EXPECT_TRUE(options->trace);
    EXPECT_EQ(options->recording, "run.txt");

    const auto defaults = LaunchOptions::Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->state, "Halcyra");
    EXPECT_EQ(defaults->frames, -1);
    EXPECT_EQ(defaults->fixedDt, 0.0f);
    EXPECT_FALSE(defaults->stats);
}

TEST(LaunchOptionsTest, RefusesBadFlagsAndValues)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},        {"--frames"},        {"--frames", "ten"},   {"--frames", "0"},
        {"--frames", "-3"}, {"--fixed-dt", "0"}, {"--fixed-dt", "nan"}, {"--fixed-dt", "1s"},
        {"--state", ""},    {"state"},           {"--record"},          {"--record", ""},
    };
    for (const auto& arguments : bad)
    {
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(arguments, error)) << arguments[0];
        EXPECT_FALSE(error.empty());
    }
    EXPECT_NE(LaunchOptions::Usage().find("[--frames N]"), std::string::npos);
}

TEST(AssetRootTest, FindsTheNearestFolderWithAssets)
{
    TempFolder folder;
    std::filesystem::create_directories(folder / "game/Assets");
    std::filesystem::create_directories(folder / "game/build/deep");
    EXPECT_EQ(FindAssetRoot(folder / "game/build/deep"), folder / "game");
    EXPECT_EQ(FindAssetRoot(folder / "game"), folder / "game");
    EXPECT_EQ(FindAssetRoot(folder.path), "");
}

TEST(TindraProgramTest, RunsHeadlessForAFixedNumberOfFramesAndSavesSettings)
{
    TempFolder home;
    const ProgramResult run =
        RunIn(TINDRA_SOURCE_DIR, HeadlessTindra(home.path) + "--frames 60 --stats --fixed-dt 0.02");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("stats: frames=60 mean_ms="), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" p99_ms="), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(home / "Halcyra/Tindra/VideoSettings.json"));
}

TEST(TindraProgramTest, BadFlagsPrintUsageAndExitWithTwo)
{
    for (const char* flags : {"--bogus", "--frames", "--frames x", "--fixed-dt -1"})
    {
        const ProgramResult run = RunIn(TINDRA_SOURCE_DIR, Tindra() + " " + flags);
        EXPECT_EQ(run.status, 2) << flags;
        EXPECT_NE(run.output.find("usage: tindra"), std::string::npos) << run.output;
    }
}

TEST(TindraProgramTest, MovesToTheAssetFolderUnlessTheWorkingFolderHasOne)
{
    TempFolder elsewhere;
    const std::string game = HeadlessTindra(elsewhere.path);
    const ProgramResult moved = RunIn(elsewhere.path, game + "--frames 1 --trace");
    EXPECT_EQ(moved.status, 0) << moved.output;
    const std::string root = std::filesystem::canonical(TINDRA_SOURCE_DIR).string();
    EXPECT_NE(moved.output.find("assets: " + root), std::string::npos) << moved.output;

    const ProgramResult dumped = RunIn(elsewhere.path, game + "--frames 1 --dump-world here.json");
    EXPECT_EQ(dumped.status, 0) << dumped.output;
    EXPECT_TRUE(std::filesystem::exists(elsewhere / "here.json")) << "output files stay where the player is";

    std::filesystem::create_directories(elsewhere / "Assets");
    const ProgramResult stayed = RunIn(elsewhere.path, game + "--frames 1 --trace");
    EXPECT_EQ(stayed.status, 0) << stayed.output;
    EXPECT_NE(stayed.output.find("assets: " + std::filesystem::canonical(elsewhere.path).string()),
              std::string::npos)
        << stayed.output;
}

} // namespace

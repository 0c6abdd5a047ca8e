/*
 * Checks how the game starts, first in parts and then as a whole. The early tests call the option
 * parser and the data folder search directly; the later ones run the built program through RunIn
 * and judge it by its exit status and printed text. MakeData lays out small folder trees for both
 * kinds, with completeData as the content of a full data folder. The statuses keep the outcomes
 * apart: 0 for a normal end, 1 for missing or incomplete data, 2 for bad flags.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/AssetRoot.h"
#include "engine/LaunchOptions.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

using namespace Vantri;
using namespace TestSupport;

namespace
{

// The argument list starts with the first flag, without the program's name. Parse returns an empty
// result on failure and puts the reason in error, so the result is asserted before its fields are
// read.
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

    // The defaults lie outside what can usefully be typed: the next test expects --frames to
    // refuse 0 and -3, and --fixed-dt to refuse 0.
    const auto defaults = LaunchOptions::Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->state, "Halcyra");
    EXPECT_EQ(defaults->frames, -1);
    EXPECT_EQ(defaults->fixedDt, 0.0f);
    EXPECT_FALSE(defaults->stats);
}

TEST(LaunchOptionsTest, RefusesBadFlagsAndValues)
{
    // The rows cover a flag without its value, text that is no number, a number with a tail (1s),
    // numbers out of range, empty values and a word without dashes. nan is a case of its own,
    // since the standard number parsers accept it and a range check written with < or > is false
    // for it.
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

TEST(LaunchOptionsTest, HelpTellsOfEveryFlagAndWhereDataAndSettingsAre)
{
    std::string error;
    const auto help = LaunchOptions::Parse({"--help"}, error);
    ASSERT_TRUE(help) << error;
    EXPECT_TRUE(help->help);
    EXPECT_FALSE(help->version);
    const auto version = LaunchOptions::Parse({"--version"}, error);
    ASSERT_TRUE(version) << error;
    EXPECT_TRUE(version->version);

    const std::string text = LaunchOptions::Help();
    // rfind with position 0 can match only at the very start, which makes it a starts-with test.
    EXPECT_EQ(text.rfind(LaunchOptions::Usage(), 0), 0u) << "help starts with the usage line";
    // Every flag of the usage line has its own line below, saying what it does.
    const std::string usage = LaunchOptions::Usage();
    int flags = 0;
    for (std::size_t at = usage.find("[--"); at != std::string::npos; at = usage.find("[--", at + 1))
    {
        // Cuts the name out of its bracket: in "[--frames N]" with at = 0 the space is at 9, so 9
        // - 0 - 1 = 8 characters, "--frames", are taken from index 1. A flag without a value ends
        // at the closing bracket instead.
        const std::string flag = usage.substr(at + 1, usage.find_first_of(" ]", at) - at - 1);
        EXPECT_NE(text.find("\n  " + flag + " "), std::string::npos) << flag;
        ++flags;
    }
    // The count keeps the loop from passing when it finds no flag at all, and has to change with
    // the usage line.
    EXPECT_EQ(flags, 11);
    for (const char* mentioned : {"TINDRA_DATA_DIR", "../share/tindra", "~/.local/share/Halcyra/Tindra/"})
    {
        EXPECT_NE(text.find(mentioned), std::string::npos) << mentioned;
    }
}

// The search goes upward from the given folder: from game/build/deep past build to game. A start
// folder that has Assets itself is the answer; one that has it only further down gives an empty
// string.
TEST(AssetRootTest, FindsTheNearestFolderWithAssets)
{
    TempFolder folder;
    std::filesystem::create_directories(folder / "game/Assets");
    std::filesystem::create_directories(folder / "game/build/deep");
    EXPECT_EQ(FindAssetRoot(folder / "game/build/deep"), folder / "game");
    EXPECT_EQ(FindAssetRoot(folder / "game"), folder / "game");
    EXPECT_EQ(FindAssetRoot(folder.path), "");
}

/// Lays out `entries` under `folder`: a name ending in "/" is a folder, any other a file.
void MakeData(const std::filesystem::path& folder, const std::vector<std::string>& entries)
{
    std::filesystem::create_directories(folder);
    for (const std::string& entry : entries)
    {
        // For "Assets/" the trailing slash makes parent_path return the folder Assets itself, so
        // it is created; for "Shaders/basic.vs" it returns Shaders, and the file follows. Existing
        // folders are kept, so several calls can add to one tree.
        std::filesystem::create_directories((folder / entry).parent_path());
        if (entry.back() != '/')
        {
            std::ofstream(folder / entry) << "#version 330 core\n";
        }
    }
}

/// Everything the game checks a data folder for.
const std::vector<std::string> completeData = {"Assets/GameStates/", "Shaders/basic.vs"};

TEST(DataFolderTest, TakesTheFirstPlaceWithDataAndReportsOneThatIsIncomplete)
{
    TempFolder temp;
    // Links in the temporary path are resolved first, because roots and messages are compared as
    // text.
    const std::filesystem::path t = std::filesystem::canonical(temp.path);
    MakeData(t / "installed/share/tindra", completeData);
    MakeData(t / "installed/bin", {});
    MakeData(t / "source", completeData);
    MakeData(t / "source/build/deep", {});
    MakeData(t / "work", completeData);
    MakeData(t / "broken", {"Assets/", "Shaders/"}); // a game folder, but its data is gone
    MakeData(t / "foreign", {"Assets/"});            // another project's folder
    MakeData(t / "damaged/share/tindra", {"Assets/GameStates/"});
    MakeData(t / "damaged/bin", {});
    MakeData(t / "plain", {});
    MakeData(t / "lonely/bin", {});

    struct Case
    {
        const char* what;
        std::string environment, working, program; // relative to t, except a relative environment
        std::string root;                          // expected folder, relative to t; empty for an error
        std::vector<std::string> named;            // what the error names
    };
    const std::string in = t.string() + "/";
    // TINDRA_DATA_DIR, when set, ends the search whether or not it holds data. Otherwise the
    // working folder comes first, then the places around the program: share/tindra beside its
    // folder, and that folder with those above it. A relative variable starts at the working
    // folder: "../work" from plain leads to work.
    const std::vector<Case> cases = {
        {"TINDRA_DATA_DIR comes first", in + "work", in + "plain", in + "installed/bin", "work", {}},
        {"a relative TINDRA_DATA_DIR is taken from the working folder",
         "../work",
         in + "plain",
         "",
         "work",
         {}},
        {"TINDRA_DATA_DIR is the only place looked at",
         in + "plain",
         in + "work",
         in + "installed/bin",
         "",
         {in + "plain", "TINDRA_DATA_DIR", "it has no Assets/GameStates folder and no Shaders/basic.vs"}},
        {"a TINDRA_DATA_DIR that does not exist",
         in + "nowhere",
         in + "work",
         "",
         "",
         {in + "nowhere", "does not exist"}},
        {"the working folder comes before the program's", "", in + "work", in + "installed/bin", "work", {}},
        {"installed: share/tindra beside the program's bin",
         "",
         in + "plain",
         in + "installed/bin/",
         "installed/share/tindra",
         {}},
        {"a source tree above the build folder", "", in + "plain", in + "source/build/deep", "source", {}},
        {"an incomplete working folder is reported, not passed over",
         "",
         in + "broken",
         in + "installed/bin",
         "",
         {in + "broken", "the working folder", "no Shaders/basic.vs"}},
        {"another project's Assets folder in the working folder is passed over",
         "",
         in + "foreign",
         in + "installed/bin",
         "installed/share/tindra",
         {}},
        {"an incomplete install is reported",
         "",
         in + "plain",
         in + "damaged/bin",
         "",
         {in + "damaged/share/tindra", "beside the program", "no Shaders/basic.vs"}},
        {"no data anywhere names every place looked at",
         "",
         in + "plain",
         in + "lonely/bin",
         "",
         {in + "plain (the working folder)", in + "lonely/share/tindra",
          in + "lonely/bin and every folder above", "TINDRA_DATA_DIR"}},
        {"an unknown program folder leaves the working folder alone to look at",
         "",
         in + "plain",
         "",
         "",
         {in + "plain (the working folder)"}},
    };
    for (const Case& c : cases)
    {
        const DataFolder found = LocateDataFolder({c.environment, c.working, c.program});
        // A row with a root expects success and an empty error; one without expects an empty root
        // and an error holding each of the named texts, in whatever order.
        if (!c.root.empty())
        {
            EXPECT_EQ(found.root, (t / c.root).string()) << c.what;
            EXPECT_EQ(found.error, "") << c.what;
            continue;
        }
        EXPECT_EQ(found.root, "") << c.what;
        for (const std::string& text : c.named)
        {
            EXPECT_NE(found.error.find(text), std::string::npos) << c.what << ": " << text << "\n"
                                                                 << found.error;
        }
    }
}

TEST(TindraProgramTest, RunsHeadlessForAFixedNumberOfFramesAndSavesSettings)
{
    TempFolder home;
    // --frames makes the run end by itself. Nothing here changes a setting, yet the settings file
    // is expected afterwards, so the game has to write it on its own.
    const ProgramResult run =
        RunIn(TINDRA_SOURCE_DIR, HeadlessTindra(home.path) + "--frames 60 --stats --fixed-dt 0.02");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("stats: frames=60 mean_ms="), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" p99_ms="), std::string::npos);
    EXPECT_NE(run.output.find("stats: enter Halcyra first_frame_ms="), std::string::npos) << run.output;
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

// One folder is built up step by step, so the order matters: empty, then with Assets, then with
// Shaders too, then complete. The first two send the game to the source tree, the third makes it
// refuse to start, and the last keeps it in the working folder.
TEST(TindraProgramTest, MovesToTheAssetFolderUnlessTheWorkingFolderHasOne)
{
    TempFolder elsewhere;
    const std::string game = HeadlessTindra(elsewhere.path);
    const ProgramResult moved = RunIn(elsewhere.path, game + "--frames 1 --trace");
    EXPECT_EQ(moved.status, 0) << moved.output;
    const std::string root = std::filesystem::canonical(TINDRA_SOURCE_DIR).string();
    EXPECT_NE(moved.output.find("assets: " + root), std::string::npos) << moved.output;

    // The game moves to the source tree in this run too, so the relative here.json must be
    // resolved against the folder it was started in.
    const ProgramResult dumped = RunIn(elsewhere.path, game + "--frames 1 --dump-world here.json");
    EXPECT_EQ(dumped.status, 0) << dumped.output;
    EXPECT_TRUE(std::filesystem::exists(elsewhere / "here.json")) << "output files stay where the player is";

    // An Assets folder alone is some other project's: the game still finds its own data.
    MakeData(elsewhere.path, {"Assets/"});
    const ProgramResult passed = RunIn(elsewhere.path, game + "--frames 1 --trace");
    EXPECT_EQ(passed.status, 0) << passed.output;
    EXPECT_NE(passed.output.find("assets: " + root), std::string::npos) << passed.output;

    // A game folder with only part of the data is named in one message rather than passed over.
    MakeData(elsewhere.path, {"Shaders/"});
    const ProgramResult refused = RunIn(elsewhere.path, game + "--frames 1");
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find(
                  "tindra: the game's data folder " + std::filesystem::canonical(elsewhere.path).string() +
                  " (the working folder) is incomplete: it has no Assets/GameStates folder and "
                  "no Shaders/basic.vs"),
              std::string::npos)
        << refused.output;

    MakeData(elsewhere.path, completeData);
    const ProgramResult stayed = RunIn(elsewhere.path, game + "--frames 1 --trace");
    EXPECT_EQ(stayed.status, 0) << stayed.output;
    EXPECT_NE(stayed.output.find("assets: " + std::filesystem::canonical(elsewhere.path).string()),
              std::string::npos)
        << stayed.output;
}

TEST(TindraProgramTest, HelpVersionAndMissingDataNeedNoWindow)
{
    TempFolder elsewhere;
    struct Case
    {
        std::string flags;
        std::string environment;
        int status;
        std::string printed; // a regular expression the output holds
    };
    // The dot of the default regex syntax does not match a line break, hence the [\\s\\S]* between
    // the usage line and the --frames line. The --version pattern covers the whole output, so
    // nothing else may be printed. The rows also fix precedence: --version wins over a run with
    // --frames, but a bad flag behind it still ends with 2.
    const std::vector<Case> cases = {
        {"--help", "", 0,
         "^usage: tindra \\[--help\\] \\[--version\\][\\s\\S]*\n  --frames N +stop after N frames\n"},
        {"--version", "", 0, "^tindra [0-9]+\\.[0-9]+\\.[0-9]+\n$"},
        {"--frames 1 --version", "", 0, "^tindra [0-9]+\\.[0-9]+\\.[0-9]+\n$"},
        {"--version --bogus", "", 2, "unknown option '--bogus'"},
        {"--frames 1", "TINDRA_DATA_DIR='" + elsewhere.path + "/none' ", 1,
         "^tindra: the game's data folder " + elsewhere.path +
             "/none \\(from TINDRA_DATA_DIR\\) does not exist"},
    };
    for (const Case& c : cases)
    {
        // The variable stands in front of the command as a shell assignment, so it holds for this
        // run alone.
        const ProgramResult run =
            RunIn(elsewhere.path, c.environment + HeadlessTindra(elsewhere.path) + c.flags);
        EXPECT_EQ(run.status, c.status) << c.flags << "\n" << run.output;
        EXPECT_TRUE(std::regex_search(run.output, std::regex(c.printed))) << c.flags << "\n" << run.output;
    }
}

} // namespace

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/JsonFile.h"
#include "engine/VideoSettings.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

using namespace Vantri;
using namespace TestSupport;
namespace fs = std::filesystem;

namespace
{

TEST(SavedFilesTest, TemporariesLeftByAKilledSaveGoAtTheNextSaveOfThatFile)
{
    TempFolder folder;
    const std::string target = folder.Write("Level.json", "{}");
    const struct
    {
        const char* name;
        bool removed;
    } leftovers[] = {
        {"Level.json.tmp-a1B2c3", true},   // ours, from an earlier save of this file
        {"Level.json.tmp-ZZZZZZ", true},   // ours
        {"Other.json.tmp-a1B2c3", false},  // another file's: its own next save clears it
        {"Level.json.tmp-abc", false},     // not a name our saves make
        {"Level.json.tmp-a1B2c3x", false}, // not a name our saves make
    };
    for (const auto& leftover : leftovers)
    {
        folder.Write(leftover.name, "half a docu");
    }
    fs::create_directory(folder / "Level.json.tmp-folder"); // never a file of ours: left alone

    JsonFile file(target);
    file.root["saved"] = true;
    ASSERT_FALSE(file.Save()) << file.SaveError();
    EXPECT_TRUE(file.SaveError().empty());
    for (const auto& leftover : leftovers)
    {
        EXPECT_EQ(!fs::exists(folder / leftover.name), leftover.removed) << leftover.name;
    }
    EXPECT_TRUE(fs::is_directory(folder / "Level.json.tmp-folder"));
    EXPECT_TRUE(JsonFile(target).root["saved"].asBool());
}

TEST(SavedFilesTest, AFailedSaveSaysWhy)
{
    TempFolder folder;
    fs::create_directory(folder / "Taken.json"); // a folder where the file should go
    JsonFile file;
    file.SetPath(folder / "Taken.json");
    file.root["x"] = 1;
    EXPECT_TRUE(file.Save());
    EXPECT_FALSE(file.SaveError().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1)
        << "the failed save left its temporary behind";

    JsonFile nowhere;
    EXPECT_TRUE(nowhere.Save());
    EXPECT_EQ(nowhere.SaveError(), "no file to save to");
}

/// The per-user settings folder of a game run with `home` as its data folder.
std::string SettingsFolder(const TempFolder& home)
{
    return home / "Halcyra/Tindra";
}

TEST(SettingsAtExitTest, AFailedSaveIsReportedAndTheRunStillEndsWell)
{
    TempFolder home;
    fs::create_directories(SettingsFolder(home) + "/VideoSettings.json"); // a folder in the file's place
    const ProgramResult run = RunIn(TINDRA_SOURCE_DIR, HeadlessTindra(home.path) + "--frames 2");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("could not save"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("VideoSettings.json"), std::string::npos) << run.output;
}

TEST(SettingsAtExitTest, WithoutAPerUserFolderNothingIsWrittenIntoTheGameFolder)
{
    const std::string strayFile = std::string(TINDRA_SOURCE_DIR) + "/VideoSettings.json";
    ASSERT_FALSE(fs::exists(strayFile)) << "a stray settings file is already in the game folder";
    const ProgramResult run =
        RunIn(TINDRA_SOURCE_DIR,
              "env -u HOME -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" +
                  Tindra() + "' --frames 2");
    const bool strayWritten = fs::exists(strayFile);
    fs::remove(strayFile);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(strayWritten);
    EXPECT_NE(run.output.find("no per-user data folder"), std::string::npos) << run.output;
}

TEST(SettingsAtExitTest, TerminateAndInterruptEndTheRunCleanly)
{
    for (const char* signal : {"TERM", "INT"})
    {
        TempFolder home;
        // Far more frames than the run can reach before the signal: only the signal can end it early.
        const ProgramResult run =
            RunIn(TINDRA_SOURCE_DIR, std::string("timeout --preserve-status -k 10 -s ") + signal + " 3 " +
                                         HeadlessTindra(home.path) + "--frames 100000000 --fixed-dt 0.016");
        EXPECT_EQ(run.status, 0) << signal << "\n" << run.output;
        EXPECT_NE(run.output.find("Stopped by signal"), std::string::npos) << signal << "\n" << run.output;
        EXPECT_TRUE(fs::is_regular_file(SettingsFolder(home) + "/VideoSettings.json")) << signal;
    }
}

} // namespace

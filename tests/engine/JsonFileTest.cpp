#include <gtest/gtest.h>

#include <filesystem>

#include "engine/JsonFile.h"
#include "engine/VideoSettings.h"
#include "support/TempFolder.h"

using namespace Vantri;
using TestSupport::ReadFile;
using TestSupport::TempFolder;

namespace
{

TEST(JsonFileTest, LoadReportsMissingFilesAndKeepsTheDocument)
{
    TempFolder folder;
    JsonFile file;
    file.root["kept"] = 1;
    EXPECT_EQ(file.Load(folder / "absent.json"), 1);
    EXPECT_EQ(file.root["kept"].asInt(), 1);
    EXPECT_TRUE(file.Reload());

    const std::string path = folder.Write("doc.json", "{ \"a\": 2, // comment\n \"b\": \"x\" }");
    EXPECT_EQ(file.Load(path), 0);
    EXPECT_EQ(file.root["a"].asInt(), 2);
    EXPECT_TRUE(file.ParseError().empty());
    EXPECT_EQ(JsonFile(path).root["b"].asString(), "x");
    EXPECT_EQ(JsonFile(file).root["a"].asInt(), 2); // a copy re-reads the file
    EXPECT_TRUE(JsonFile(folder / "absent.json").root.isNull());
}

TEST(JsonFileTest, ParseErrorsNameLineAndColumn)
{
    TempFolder folder;
    JsonFile file;
    EXPECT_EQ(file.Load(folder.Write("bad.json", "{\n  \"a\": ,\n}")), 0);
    EXPECT_TRUE(file.root.isNull());
    EXPECT_NE(file.ParseError().find("Line 2"), std::string::npos) << file.ParseError();
    EXPECT_NE(file.ParseError().find("Column"), std::string::npos);
    EXPECT_EQ(file.ParseError().find('\n'), std::string::npos);
}

TEST(JsonFileTest, SaveWritesTabIndentedAndRoundTrips)
{
    TempFolder folder;
    JsonFile file;
    file.Load(folder / "out.json");
    file.Set("name", std::string("Playground"));
    file.Set("count", 3);
    file.SetVec2("position", {1.5f, -2.0f, 1.0f});
    EXPECT_FALSE(file.Save());
    const std::string text = ReadFile(folder / "out.json");
    EXPECT_NE(text.find("\n\t\"count\""), std::string::npos) << text;
    EXPECT_NE(text.find("\n\t\t\"x\" : 1.5"), std::string::npos) << text;

    const JsonFile back(folder / "out.json");
    EXPECT_EQ(back.root["position"]["y"].asDouble(), -2.0);
    EXPECT_TRUE(back.root["position"]["x"].isDouble());
    EXPECT_EQ(back.root["name"].asString(), "Playground");
    // Nothing but the target is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

TEST(JsonFileTest, FailedSaveLeavesTheOldFileIntact)
{
    TempFolder folder;
    const std::string path = folder.Write("keep.json", "{\"old\": true}");
    JsonFile file(path);
    file.root["old"] = false;
    std::filesystem::permissions(folder.path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool failed = file.Save();
    std::filesystem::permissions(folder.path, std::filesystem::perms::owner_all);
    if (geteuid() != 0) // root ignores folder permissions
    {
        EXPECT_TRUE(failed);
    }
    EXPECT_TRUE(JsonFile(path).root.isObject());
    EXPECT_TRUE(JsonFile().Save()); // no path: nothing to write to
    JsonFile nowhere;
    nowhere.Load(folder / "missing-folder/x.json");
    EXPECT_TRUE(nowhere.Save());
}

struct SettingsCase
{
    const char* name;
    const char* content; // null: no file at all
    bool expected;
};

class VideoSettingsTest : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P(VideoSettingsTest, ReadsTheStoredModeOrFallsBackToFullscreen)
{
    TempFolder folder;
    const SettingsCase& c = GetParam();
    if (c.content)
    {
        folder.Write("VideoSettings.json", c.content);
    }
    VideoSettings::Load(folder.path + "/");
    EXPECT_EQ(VideoSettings::Fullscreen(), c.expected);
    EXPECT_FALSE(VideoSettings::Save());
    const JsonFile saved(folder / "VideoSettings.json");
    ASSERT_TRUE(saved.root["fullscreen"].isBool()) << ReadFile(folder / "VideoSettings.json");
    EXPECT_EQ(saved.root["fullscreen"].asBool(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoSettingsTest,
                         ::testing::Values(SettingsCase{"FirstRun", nullptr, true},
                                           SettingsCase{"False", "{\"fullscreen\": false}", false},
                                           SettingsCase{"True", "{\"fullscreen\": true}", true},
                                           SettingsCase{"Null", "{\"fullscreen\": null}", true},
                                           SettingsCase{"Absent", "{\"other\": 1}", true},
                                           SettingsCase{"NotABool", "{\"fullscreen\": \"no\"}", true},
                                           SettingsCase{"NotAnObject", "[false]", true},
                                           SettingsCase{"Unparsable", "{\"fullscreen\": fal", true},
                                           SettingsCase{"Empty", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VideoSettingsFolderTest, LivesInTheUserDataFolder)
{
    TempFolder home;
    setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    const std::string folder = VideoSettings::UserFolder();
    EXPECT_EQ(folder, home.path + "/Halcyra/Tindra/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

} // namespace

/*
 * Checks that JsonFile loads, reports and saves documents without ever losing the old file, and
 * that VideoSettings falls back to full screen when its stored value is unusable. The save tests
 * work in temporary folders, provoke real failures of the file system, and then compare both the
 * target's text and the list of files left behind. A replaceable flush function lets two tests see
 * the order of steps inside a save and make a chosen step fail. Save, SaveIfChanged and Reload
 * return true on failure, while Load returns 1 for a file it cannot find and 0 otherwise, even
 * when the text does not parse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <vector>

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
    // Set before the failing load, to show that a missing file does not wipe what is already in
    // memory.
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
    // The message has to stay on one line.
    EXPECT_EQ(file.ParseError().find('\n'), std::string::npos);
}

TEST(JsonFileTest, SaveWritesTabIndentedAndRoundTrips)
{
    TempFolder folder;
    JsonFile file;
    // The file does not exist yet. The call is made for its side effect: it remembers the path
    // that Save writes to.
    file.Load(folder / "out.json");
    file.Set("name", std::string("Playground"));
    file.Set("count", 3);
    file.SetVec2("position", {1.5f, -2.0f, 1.0f});
    EXPECT_FALSE(file.Save());
    const std::string text = ReadFile(folder / "out.json");
    EXPECT_NE(text.find("\n\t\"count\""), std::string::npos) << text;
    EXPECT_NE(text.find("\n\t\t\"x\" : 1.5"), std::string::npos) << text;

    const JsonFile back(folder / "out.json");
    // 1.5 and -2.0 have exact binary forms, so comparing for equality is sound after the trip
    // through text.
    EXPECT_EQ(back.root["position"]["y"].asDouble(), -2.0);
    EXPECT_TRUE(back.root["position"]["x"].isDouble());
    EXPECT_EQ(back.root["name"].asString(), "Playground");
    // Nothing but the target is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

/// Saves `file` with files limited to `bytes`: a write past the limit fails (EFBIG) as on a full disk,
/// whoever runs the test (root ignores permissions, not this limit).
bool SaveWithFileSizeLimit(JsonFile& file, rlim_t bytes)
{
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    limited.rlim_cur = bytes;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN); // report the failure, do not end the process
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool failed = file.Save();
    // Limit and signal handler belong to the whole process, so both are put back before returning,
    // whether or not the save failed.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    return failed;
}

/// Every file under `folder`, recursively, so a left-over temporary shows.
std::vector<std::string> FilesUnder(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file())
        {
            files.push_back(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    // Directory iteration has no fixed order; sorting lets callers compare with a literal list.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(JsonFileTest, FailedSaveLeavesTheOldFileIntact)
{
    // Each failure is made without permissions, which root (as the suite may run) would ignore.
    const std::string old = "{\"old\": true}";
    {
        TempFolder folder;
        const std::string path = folder.Write("keep.json", old);
        JsonFile file(path);
        file.root["old"] = false;
        // 8192 bytes of padding against a limit of 1024 make sure the write is cut short partway.
        file.root["padding"] = std::string(8192, 'p'); // the disk fills up in the middle of the write
        EXPECT_TRUE(SaveWithFileSizeLimit(file, 1024));
        EXPECT_FALSE(file.SaveError().empty());
        EXPECT_EQ(ReadFile(path), old);
        EXPECT_EQ(FilesUnder(folder.path), std::vector<std::string>{"keep.json"})
            << "no partial file is left";
        // Uses the same object, so an earlier failure must not stick to it.
        EXPECT_FALSE(file.Save()) << "with room again the same save succeeds";
        EXPECT_FALSE(JsonFile(path).root["old"].asBool());
    }
    {
        TempFolder folder;
        const std::string blocker = folder.Write("blocker", old);
        JsonFile file(blocker + "/keep.json"); // the target's folder is a file
        file.root["old"] = false;
        EXPECT_TRUE(file.Save());
        EXPECT_FALSE(file.SaveError().empty());
        EXPECT_EQ(ReadFile(blocker), old);
        EXPECT_EQ(FilesUnder(folder.path), std::vector<std::string>{"blocker"});
    }
    {
        TempFolder folder;
        // Writing a file below taken.json makes that name a folder, and a file cannot be renamed
        // over a folder.
        const std::string inside = folder.Write("taken.json/inside.json", old);
        JsonFile file(folder / "taken.json"); // the target is a folder with a file in it
        file.root["old"] = false;
        EXPECT_TRUE(file.Save());
        EXPECT_FALSE(file.SaveError().empty());
        EXPECT_EQ(ReadFile(inside), old);
        EXPECT_EQ(FilesUnder(folder.path), std::vector<std::string>{"taken.json/inside.json"});
    }
    TempFolder folder;
    EXPECT_TRUE(JsonFile().Save()); // no path: nothing to write to
    JsonFile nowhere;
    nowhere.Load(folder / "missing-folder/x.json");
    // Save does not create the missing parent folder; it fails.
    EXPECT_TRUE(nowhere.Save());
}

/// What each flush of a save saw: the file or folder flushed, and the target's text at that moment.
struct FlushSeen
{
    std::string flushed;
    std::string target;
};
// WatchedFlush is a plain function with no object behind it, so the tests talk to it through these
// three variables. Set all of them before installing it, since values from an earlier test remain.
std::vector<FlushSeen> flushesSeen;
std::string flushTarget;
int failingFlush = -1; // the index of the flush that fails, -1 for none

int WatchedFlush(int fd)
{
    // Linux exposes each open descriptor as a link under /proc/self/fd, which turns the bare
    // number back into a path.
    const std::string flushed = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
    flushesSeen.push_back({flushed, ReadFile(flushTarget)});
    // The call was recorded just above, so size minus one is its own index: the first flush is 0.
    // Failing with -1 and errno set follows the convention of fsync.
    if (static_cast<int>(flushesSeen.size()) - 1 == failingFlush)
    {
        errno = EIO;
        return -1;
    }
    return 0;
}

TEST(JsonFileTest, SaveFlushesTheFileBeforeTheRenameAndItsFolderAfterAndAFailedFlushFailsTheSave)
{
    const struct
    {
        int failing;
        // If flush 0 fails, the rename never happens and the old text stays. If flush 1 fails, the
        // new text is already in place, yet the save still reports failure.
        bool replaced; // the target holds the new text afterwards
    } table[] = {{-1, true}, {0, false}, {1, true}};
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.failing);
        TempFolder folder;
        // The paths read from /proc have symbolic links resolved, so the expected folder must be
        // resolved as well.
        const std::string canonical = std::filesystem::canonical(folder.path).string();
        flushTarget = folder.Write("level.json", "{\"old\": true}");
        flushesSeen.clear();
        failingFlush = row.failing;
        JsonFile file(flushTarget);
        file.root["old"] = false;
        JsonFile::SetFlush(WatchedFlush);
        const bool failed = file.Save();
        // Taken out before the checks, so a failing assertion cannot leave the watcher installed
        // for later tests.
        JsonFile::SetFlush(nullptr);
        EXPECT_EQ(failed, row.failing >= 0);
        EXPECT_EQ(file.SaveError(), row.failing >= 0 ? std::strerror(EIO) : "");
        EXPECT_EQ(JsonFile(flushTarget).root["old"].asBool(), !row.replaced);
        EXPECT_EQ(FilesUnder(folder.path), std::vector<std::string>{"level.json"}) << "no temporary is left";
        const std::size_t expected = row.failing == 0 ? 1 : 2;
        // An assertion that ends the test, because the lines below index into the list.
        ASSERT_EQ(flushesSeen.size(), expected);
        // First the new text in its temporary, while the target is still the old file...
        EXPECT_EQ(flushesSeen[0].flushed.rfind(canonical + "/level.json.tmp-", 0), 0u)
            << flushesSeen[0].flushed;
        // The old text holds true and the new one false, so finding true proves the target was not
        // yet replaced.
        EXPECT_NE(flushesSeen[0].target.find("true"), std::string::npos);
        if (expected == 2)
        {
            // ...then the folder, once the rename has put the new text in place.
            EXPECT_EQ(flushesSeen[1].flushed, canonical);
            EXPECT_NE(flushesSeen[1].target.find("false"), std::string::npos);
        }
    }
}

TEST(JsonFileTest, SaveIfChangedLeavesAFileThatAlreadyHoldsTheDocumentAlone)
{
    const struct
    {
        const char* name;
        // The comparison is by text, not by value: "same but spaced" means the same document but
        // is still rewritten in the standard layout.
        const char* onDisk; // null: no file yet
        bool written;
    } table[] = {{"missing", nullptr, true},
                 {"same", "{\n\t\"fullscreen\" : false\n}\n", false},
                 {"different", "{\n\t\"fullscreen\" : true\n}\n", true},
                 {"same but spaced", "{\"fullscreen\": false}", true}};
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        flushTarget = folder / "VideoSettings.json";
        if (row.onDisk)
        {
            folder.Write("VideoSettings.json", row.onDisk);
        }
        JsonFile file;
        // Sets the target without loading it, so the document holds just the one value set below.
        file.SetPath(flushTarget);
        file.root["fullscreen"] = false;
        flushesSeen.clear();
        failingFlush = -1;
        JsonFile::SetFlush(WatchedFlush);
        EXPECT_FALSE(file.SaveIfChanged());
        JsonFile::SetFlush(nullptr);
        // A real write flushes twice, the temporary and then the folder; no flush at all means the
        // file was left alone.
        EXPECT_EQ(flushesSeen.size(), row.written ? 2u : 0u);
        EXPECT_EQ(ReadFile(flushTarget), file.ToText());
        EXPECT_EQ(FilesUnder(folder.path), std::vector<std::string>{"VideoSettings.json"});
    }
}

struct SettingsCase
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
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
    // The setting is shared by the whole process, so Load must itself apply the fallback;
    // otherwise a false from an earlier case would show through.
    VideoSettings::Load(folder.path + "/");
    EXPECT_EQ(VideoSettings::Fullscreen(), c.expected);
    // Saving also repairs: after a missing, mistyped or unparsable file, the stored value is a
    // proper boolean again.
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
    // Must come before UserFolder, whose result depends on it. The temporary home starts without
    // the two subfolders, so the last check shows that UserFolder creates them.
    setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    const std::string folder = VideoSettings::UserFolder();
    EXPECT_EQ(folder, home.path + "/Halcyra/Tindra/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

} // namespace

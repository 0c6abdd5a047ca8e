/*
 * Checks the text test, the loading and the saving of the editor's window layout. Problem judges
 * the text alone, so its tests need no UI context; Load and Save pass the layout through the
 * current ImGui context, which the Layout fixture creates and destroys around each test. A text
 * that fails the check must leave the context as it was, and its file is moved aside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <imgui/imgui.h>

#include "editor/EditorLayout.h"
#include "support/TempFolder.h"

using namespace Vantri;
namespace fs = std::filesystem;

namespace
{

/// A UI context of its own (no window): the layout is the library's, read and written through it.
class Layout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context = ImGui::CreateContext();
        // Without a file name ImGui does not read or write its own ini file, so the layout changes
        // just through the calls in the tests.
        ImGui::GetIO().IniFilename = nullptr;
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    TestSupport::TempFolder folder;
    ImGuiContext* context = nullptr;
};

// The first section ends its lines with \n and the second with \r\n, so both line endings have to
// be accepted.
constexpr const char* sound = "[Window][Objects]\nPos=900,150\nSize=360,560\nCollapsed=0\n\n"
                              "[Window][Tindra Editor v4.2]\r\nPos=10,20\r\nSize=400,600\r\nCollapsed=1\r\n";

TEST(EditorLayoutText, TakesSectionsSettingsAndBlanksAndNamesTheFirstLineThatIsNeither)
{
    // An empty problem means the text is accepted. The last case passes its length, 20, because a
    // string built from the literal alone would stop at the zero byte after "Pos=1"; the count
    // takes in everything up to ",2".
    const struct
    {
        std::string text;
        std::string problem;
    } cases[] = {
        {"", ""},
        {sound, ""},
        {"[Docking][Data]\n  \n", ""},
        {"[Window][Objects]\nPos=1,2\nhello\n", "line 3 is neither \"[Kind][Name]\" nor \"key=value\""},
        {"[Window]\n", "line 1 is neither \"[Kind][Name]\" nor \"key=value\""},
        {"[Window][Objects\nPos=1,2\n", "line 1 is neither \"[Kind][Name]\" nor \"key=value\""},
        {"{\"not\": \"a layout\"}\n", "line 1 is neither \"[Kind][Name]\" nor \"key=value\""},
        {std::string("[Window][A]\nPos=1\0,2\n", 20), "holds a zero byte: it is not text"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(EditorLayout::Problem(c.text), c.problem) << c.text;
    }
}

TEST(EditorLayoutText, LivesInTheGivenPerUserFolderUnderItsOwnName)
{
    // The folder comes with its closing slash, and the file name is put straight behind it.
    EXPECT_EQ(EditorLayout::PathIn("/home/someone/.local/share/Halcyra/Tindra/"),
              "/home/someone/.local/share/Halcyra/Tindra/EditorLayout.ini");
}

TEST_F(Layout, WhatIsReadIsWhatIsWrittenBack)
{
    const std::string path = folder.Write("EditorLayout.ini", sound);
    ASSERT_TRUE(EditorLayout::Load(path));
    const std::string copy = folder / "Copy.ini";
    ASSERT_TRUE(EditorLayout::Save(copy));
    const std::string written = TestSupport::ReadFile(copy);
    EXPECT_NE(written.find("[Window][Objects]\nPos=900,150\nSize=360,560\n"), std::string::npos) << written;
    // This section was read with \r\n and is expected back with plain \n: the text is written anew
    // from ImGui's settings, not copied from the file.
    EXPECT_NE(written.find("[Window][Tindra Editor v4.2]\nPos=10,20\nSize=400,600\nCollapsed=1"),
              std::string::npos)
        << written;
    EXPECT_FALSE(fs::exists(copy + ".tmp")) << "the temporary file is renamed over the layout";
}

TEST_F(Layout, AMissingFileIsTheDefaultLayoutAndADamagedOneIsSetAsideWithTheReason)
{
    EXPECT_FALSE(EditorLayout::Load(folder / "EditorLayout.ini")) << "a first run";
    EXPECT_FALSE(EditorLayout::Load("")) << "no per-user folder";

    const std::string path =
        folder.Write("EditorLayout.ini", "[Window][Objects]\nPos=1,2\nnot a layout line\n");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(EditorLayout::Load(path));
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_NE(said.find("line 3 is neither"), std::string::npos) << said;
    // Moved to the ".bad" name, so the next Load of this path finds no file and falls back to the
    // default layout.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(path + ".bad")) << "kept to look at";
    // The first two lines of the file are valid, so finding no trace of them shows that the whole
    // text is checked before ImGui gets it.
    EXPECT_EQ(std::string(ImGui::SaveIniSettingsToMemory()).find("[Window][Objects]"), std::string::npos)
        << "nothing of it was taken";

    // A folder exists at the path but cannot be read as a layout, so it gets a message of its own.
    fs::create_directories(folder / "Folder.ini");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(EditorLayout::Load(folder / "Folder.ini"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("is not a file"), std::string::npos);
}

TEST_F(Layout, ASaveIntoAFolderThatIsNotThereIsReported)
{
    testing::internal::CaptureStdout();
    // Save does not create the missing parent folder; it returns false and says so on standard
    // output.
    EXPECT_FALSE(EditorLayout::Save(folder / "missing/EditorLayout.ini"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("could not be written"), std::string::npos);
    EXPECT_FALSE(EditorLayout::Save("")) << "nowhere to keep it";
}

} // namespace

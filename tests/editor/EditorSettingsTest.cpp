/*
 * Starts the editor in a folder whose settings file cannot be parsed and checks that it reports
 * the reason and still comes up with empty settings.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "editor/Editor.h"
#include "support/TempFolder.h"

using namespace Vantri;

namespace
{

TEST(EditorSettingsTest, AnUnreadableSettingsFileIsReportedAndTheEditorStarts)
{
    const struct
    {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"nested", std::string(100000, '['), "arrays or objects are nested more than 1000 deep"},
        {"broken", "{\"grid\": ", "Line 1, Column "},
    };
    char* previous = getcwd(nullptr, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder folder;
        folder.Write("editorsettings.json", c.text);
        // The settings file is found through the working directory, so the change must come before
        // `Editor::Get` builds the new editor.
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
        Editor::Destroy();
        testing::internal::CaptureStdout();
        Editor* editor = nullptr;
        EXPECT_NO_THROW(editor = Editor::Get());
        const std::string printed = testing::internal::GetCapturedStdout();
        // `rfind` with position 0 can match at the start alone, so nothing may be printed before
        // this message.
        EXPECT_EQ(printed.rfind("Editor: \"editorsettings.json\" does not parse: ", 0), 0u) << printed;
        EXPECT_NE(printed.find(c.reason), std::string::npos) << printed;
        EXPECT_NE(editor, nullptr);
        EXPECT_TRUE(editor->settingsDocument.root.isNull());
        Editor::Destroy();
    }
    ASSERT_EQ(chdir(previous), 0);
    free(previous);
}

} // namespace

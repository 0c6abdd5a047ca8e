// Damaged content read through JsonFile: documents nested past the parser's limit, numbers too large for a
// double, and documents holding numbers that JSON cannot write.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/JsonFile.h"
#include "engine/VideoSettings.h"
#include "support/TempFolder.h"

using namespace Vantri;
using TestSupport::ReadFile;
using TestSupport::TempFolder;

namespace
{

// Does for a piece of several characters what std::string's fill constructor does for a single
// one.
std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
    {
        text += piece;
    }
    return text;
}

// Load returns 0 for a file it could open, even when the text cannot be parsed, so excess nesting
// shows only through a null root and the message in ParseError.
TEST(JsonFileContentTest, DeepNestingIsAParseErrorNotAnException)
{
    // The 1002 brackets are balanced, so depth alone makes that document fail. In the unclosed
    // ones the parser has to stop on depth before it meets the missing end.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"100000 open arrays", std::string(100000, '[')},
        {"100000 open objects", Repeat("{\"a\":", 100000)},
        {"closed arrays one past the limit", std::string(1002, '[') + std::string(1002, ']')},
        {"deep inside a valid object", "{\"GameObjects\": " + std::string(5000, '[') + "}"},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        JsonFile file;
        int opened = -1;
        ASSERT_NO_THROW(opened = file.Load(folder.Write("deep.json", c.text)));
        EXPECT_EQ(opened, 0);
        EXPECT_TRUE(file.root.isNull());
        EXPECT_NE(file.ParseError().find("nested more than 1000 deep"), std::string::npos)
            << file.ParseError();
        EXPECT_NO_THROW(JsonFile{file.Path()});
    }

    // Deep but within the limit still reads.
    const JsonFile fine(folder.Write("fine.json", std::string(900, '[') + "7" + std::string(900, ']')));
    EXPECT_TRUE(fine.ParseError().empty()) << fine.ParseError();
    EXPECT_TRUE(fine.root.isArray());
}

TEST(JsonFileContentTest, NumbersTooLargeForADoubleReadAsNotFiniteFloats)
{
    TempFolder folder;
    // Key c spells 1e400 out in 401 digits, without an exponent. Key d, 1e39, fits a double but
    // not a float, whose largest value is about 3.4e38, so only asFloat turns it infinite. The
    // lone quote inside the comment must not be taken for the start of a string, or the huge
    // number in h behind it would be missed.
    const std::string text = R"({"a": -1e400, "b": 1e+9999, "c": )" + ("1" + std::string(400, '0')) +
                             R"(, "d": 1e39, "e": [2e308, 5], "f": 0.5, "quoted": "-1e400",
                                /* comment "1e999 */ "g": -2.5e-400, "h": 1E309})";
    const JsonFile file(folder.Write("huge.json", text));
    ASSERT_TRUE(file.ParseError().empty()) << file.ParseError();
    for (const char* key : {"a", "b", "c", "d", "h"})
    {
        ASSERT_TRUE(file.root[key].isDouble()) << key;
        EXPECT_TRUE(std::isinf(file.root[key].asFloat())) << key;
    }
    // Overflow keeps the sign: a reads as minus infinity, b as plus infinity.
    EXPECT_LT(file.root["a"].asDouble(), 0.0);
    EXPECT_GT(file.root["b"].asDouble(), 0.0);
    EXPECT_TRUE(std::isinf(file.root["e"][0].asFloat()));
    EXPECT_EQ(file.root["e"][1].asInt(), 5);
    EXPECT_EQ(file.root["f"].asDouble(), 0.5);
    EXPECT_EQ(file.root["quoted"].asString(), "-1e400"); // text inside strings is never touched
    EXPECT_EQ(file.root["g"].asDouble(), 0.0);           // too small is only 0
}

TEST(JsonFileContentTest, ParseErrorsAfterAHugeNumberKeepTheirColumn)
{
    TempFolder folder;
    // Both numbers take nine characters, so the missing value of b stands in the same column in
    // both files. Equal messages then show that handling the huge number did not shift the text
    // behind it.
    const JsonFile plain(folder.Write("plain.json", R"({"a": -1.000000, "b": })"));
    const JsonFile huge(folder.Write("huge.json", R"({"a": -1e400000, "b": })"));
    ASSERT_FALSE(plain.ParseError().empty());
    EXPECT_EQ(huge.ParseError(), plain.ParseError());
}

// JSON has no notation for infinity or NaN. Save leaves out an object member holding one, writes
// null for an array element, and still succeeds: its return value is true on failure.
TEST(JsonFileContentTest, NumbersThatAreNotFiniteAreNeverWritten)
{
    TempFolder folder;
    JsonFile file;
    file.SetPath(folder / "out.json");
    const double inf = std::numeric_limits<double>::infinity();
    file.root["kept"] = 1.5;
    file.root["gone"] = inf;
    file.root["deep"]["x"] = -inf;
    file.root["deep"]["y"] = 2.0;
    file.root["list"].append(std::nan(""));
    file.root["list"].append(3.0);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Save());
    const std::string printed = testing::internal::GetCapturedStderr();
    // Saving leaves the live document alone.
    EXPECT_TRUE(std::isinf(file.root["gone"].asDouble()));
    EXPECT_TRUE(std::isnan(file.root["list"][0].asDouble()));
    // Each lost value is named by its path from the root: a dot leads into an object, an index in
    // brackets into a list.
    for (const char* key : {"\"gone\"", "\"deep.x\"", "\"list[0]\""})
    {
        EXPECT_NE(printed.find(key), std::string::npos) << printed;
    }
    EXPECT_NE(printed.find(folder / "out.json"), std::string::npos) << printed;

    const JsonFile back(folder / "out.json");
    ASSERT_TRUE(back.ParseError().empty()) << back.ParseError() << "\n" << ReadFile(folder / "out.json");
    EXPECT_EQ(back.root["kept"].asDouble(), 1.5);
    EXPECT_FALSE(back.root.isMember("gone"));
    EXPECT_FALSE(back.root["deep"].isMember("x"));
    EXPECT_EQ(back.root["deep"]["y"].asDouble(), 2.0);
    // The null keeps the place of the NaN, so 3.0 stays at index 1; dropping the element would
    // move it to 0.
    ASSERT_EQ(back.root["list"].size(), 2u);
    EXPECT_TRUE(back.root["list"][0].isNull());
    EXPECT_EQ(back.root["list"][1].asDouble(), 3.0);
}

// The largest double and the smallest subnormal are the extremes of the finite range, so neither
// may be reported as not finite.
TEST(JsonFileContentTest, FiniteDocumentsAreWrittenWithoutAMessage)
{
    JsonFile file;
    file.root["a"] = std::numeric_limits<double>::max();
    file.root["b"] = -std::numeric_limits<double>::denorm_min();
    testing::internal::CaptureStderr();
    const std::string text = file.ToText();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(text.find("\"a\""), std::string::npos);
    EXPECT_NE(text.find("\"b\""), std::string::npos);
}

TEST(JsonFileContentTest, DeeplyNestedVideoSettingsStartWithTheDefaultsAndSaySo)
{
    TempFolder folder;
    const std::string path = folder.Write("VideoSettings.json", std::string(100000, '['));
    testing::internal::CaptureStdout();
    ASSERT_NO_THROW(VideoSettings::Load(folder.path + "/"));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find(path), std::string::npos) << printed;
    EXPECT_NE(printed.find("nested more than 1000 deep"), std::string::npos) << printed;
    EXPECT_TRUE(VideoSettings::Fullscreen());
    // Save comes before the two file checks: once it has succeeded, the path must hold a readable
    // file, and the unreadable text must be found whole under the added .bad ending.
    EXPECT_FALSE(VideoSettings::Save());
    EXPECT_TRUE(JsonFile(path).root["fullscreen"].asBool()) << "a fresh file takes the broken one's place";
    EXPECT_EQ(TestSupport::ReadFile(path + ".bad"), std::string(100000, '['))
        << "the broken one is kept aside";
}

} // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EditorSessionFixture.h"

using namespace TestSupport;
using namespace EditorTests;
namespace fs = std::filesystem;

namespace
{

/// True when `a` and `b` hold the same members and texts, and numbers that read as the same float (the
/// game reads floats, and a file is written at float precision, so a long double's last digits may differ).
bool SameAsGameReadsIt(const Json::Value& a, const Json::Value& b)
{
    if (a.isNumeric() && b.isNumeric())
    {
        return static_cast<float>(a.asDouble()) == static_cast<float>(b.asDouble());
    }
    if (a.type() != b.type() || a.size() != b.size())
    {
        return false;
    }
    if (a.isObject())
    {
        for (const std::string& key : a.getMemberNames())
        {
            if (!b.isMember(key) || !SameAsGameReadsIt(a[key], b[key]))
            {
                return false;
            }
        }
        return true;
    }
    if (a.isArray())
    {
        for (Json::ArrayIndex i = 0; i < a.size(); ++i)
        {
            if (!SameAsGameReadsIt(a[i], b[i]))
            {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

/// How many entries of `after` differ from `before`'s at the same place.
int Differing(const Json::Value& before, const Json::Value& after)
{
    int differing = 0;
    for (Json::ArrayIndex i = 0; i < before.size() && i < after.size(); ++i)
    {
        differing += SameAsGameReadsIt(before[i], after[i]) ? 0 : 1;
    }
    return differing;
}

/// The shipped MainLevel, copied into a private game folder.
class AuthoredLevel : public EditorSessionFixture
{
protected:
    void SetUp() override
    {
        MakeGameFolder(false);
        fs::create_directories(game / "Assets/GameStates");
        fs::copy_file(fs::path(TINDRA_SOURCE_DIR) / "Assets/GameStates/MainLevel.json", MainLevel());
    }
    std::string MainLevel() const { return game / "Assets/GameStates/MainLevel.json"; }

    /// Runs MainLevel for `frames` frames with `script`; the world is dumped at exit.
    void PlayMainLevel(const Script& script, int frames)
    {
        const std::string input = game.Write("input.txt", script.text);
        const ProgramResult run =
            RunIn(game.path, WindowedTindra(game.path) + "--state MainLevel --frames " +
                                 std::to_string(frames) + " --fixed-dt 0.0166667 --input " + input +
                                 " --dump-world " + (game / "world.json"));
        ASSERT_EQ(run.status, 0) << run.output;
        output = run.output;
        world = Vantri::JsonFile(game / "world.json").root;
    }

    std::string output;
};

TEST_F(AuthoredLevel, CtrlSAfterPlayWritesEveryUntouchedObjectAsTheFileHadIt)
{
    const Vantri::JsonFile authored(MainLevel());
    const Json::Value& before = authored.root["GameObjects"];
    ASSERT_EQ(before.size(), 272u);

    // The opening of the playthrough: the fox runs right for 150 frames while the spiders patrol.
    Script script;
    script.Line(10, "key down d").Line(150, "key up d").OpenEditor(152).Key(160, {"Left Ctrl", "s"});
    PlayMainLevel(script, 175);
    EXPECT_NE(output.find("Editor: Saved game state \"MainLevel\" (272 objects)"), std::string::npos)
        << output;
    const Json::Value fox = Named(world, "Fox").at(0);
    EXPECT_GT(X(fox), X(Named(authored.root, "Fox").at(0)) + 50.0f)
        << "the game did move the fox before the save";

    const Vantri::JsonFile saved(MainLevel());
    const Json::Value& after = saved.root["GameObjects"];
    ASSERT_EQ(after.size(), before.size()) << "no object is dropped, the Win included";
    for (Json::ArrayIndex i = 0; i < before.size(); ++i)
    {
        EXPECT_TRUE(SameAsGameReadsIt(before[i], after[i])) << "entry " << i << " was\n"
                                                            << before[i].toStyledString() << "and is\n"
                                                            << after[i].toStyledString();
    }
    EXPECT_EQ(Named(saved.root, "Win").size(), 1u);
}

TEST_F(AuthoredLevel, ADraggedObjectIsSavedWhereTheDesignerPutItAndTheRestAsTheFileHadIt)
{
    const Vantri::JsonFile authored(MainLevel());
    const Json::Value& before = authored.root["GameObjects"];
    // Played a little, then the editor opens and the ambience zone under the middle of the view is dragged;
    // the checkpoint there is clicked too, but not moved.
    Script script;
    script.Line(10, "key down d")
        .Line(60, "key up d")
        .OpenEditor(62)
        .Line(70, "mouse move 640 360")
        .Line(71, "mouse down left 640 360")
        .Line(73, "mouse move 700 300")
        .Line(76, "mouse up left 700 300")
        .Key(80, {"Left Ctrl", "s"});
    PlayMainLevel(script, 90);
    const Vantri::JsonFile saved(MainLevel());
    const Json::Value& after = saved.root["GameObjects"];
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(Differing(before, after), 1) << "only the dragged object is written from its live state\n"
                                           << output;
    const Json::Value zone = Named(saved.root, "AmbienceZone").at(0);
    EXPECT_NEAR(X(zone), X(Named(authored.root, "AmbienceZone").at(0)) + 12.0f, 0.01f) << "where it was put";
}

} // namespace

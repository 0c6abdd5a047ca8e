#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <json/json.h>

#include "engine/JsonFile.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace EditorTests
{

// Where the editor's menus are on the 1280 x 720 window: its window opens at (60, 60), the mesh editor at
// (800, 60); rows are 42 pixels at the editor's 32-pixel font.
constexpr const char* windowsMenu = "185 118";
constexpr const char* meshEditorItem = "200 197"; // "Windows" > "Mesh Editor"
constexpr const char* meshFileMenu = "832 118";   // the mesh editor's "File"

/// Lines of an input script, built frame by frame.
class Script
{
public:
    /// Backquote: the editor opens at the end of the frame.
    Script& OpenEditor(int frame) { return Key(frame, {"`"}); }
    /// Presses the keys in order in `frame` (modifiers first) and lets them go two frames later.
    Script& Key(int frame, std::initializer_list<const char*> keys)
    {
        std::string up;
        for (const char* key : keys)
        {
            text += std::to_string(frame) + " key down " + key + "\n";
            up = std::to_string(frame + 2) + " key up " + key + "\n" + up;
        }
        text += up;
        return *this;
    }
    /// Moves the pointer to `at` ("X Y"), presses the left button in the next frame, lets it go in the one
    /// after.
    Script& Click(int frame, const std::string& at)
    {
        text += std::to_string(frame) + " mouse move " + at + "\n" + std::to_string(frame + 1) +
                " mouse down left " + at + "\n" + std::to_string(frame + 2) + " mouse up left " + at + "\n";
        return *this;
    }
    Script& Line(int frame, const std::string& rest)
    {
        text += std::to_string(frame) + " " + rest + "\n";
        return *this;
    }
    /// Types `words` into the field that has the keyboard and presses Enter.
    Script& Type(int frame, const std::string& words)
    {
        Line(frame, "text " + words);
        return Key(frame + 2, {"Return"});
    }

    std::string text;
};

/// The real game on the tests' display in a private game folder, started in the level "Lab" that a test
/// writes there; the world is dumped at exit.
class EditorSessionFixture : public ::testing::Test
{
protected:
    /// Makes the game folder. With `ownModelsAndMeshes` the models and meshes are copies a test may save
    /// over; otherwise they link to the repository's.
    void MakeGameFolder(bool ownModelsAndMeshes)
    {
        namespace fs = std::filesystem;
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "these tests need a display: run them under xvfb-run";
        const fs::path source = TINDRA_SOURCE_DIR;
        fs::create_directories(game / "Assets");
        std::vector<const char*> linked = {"Audio", "Fonts", "Animations", "Transformations.json"};
        if (!ownModelsAndMeshes)
        {
            linked.insert(linked.end(), {"Models", "Meshes"});
        }
        for (const char* entry : linked)
        {
            fs::create_symlink(source / "Assets" / entry, fs::path(game / "Assets") / entry);
        }
        if (ownModelsAndMeshes)
        {
            fs::copy(source / "Assets/Models", game / "Assets/Models", fs::copy_options::recursive);
            fs::copy(source / "Assets/Meshes", game / "Assets/Meshes", fs::copy_options::recursive);
        }
        fs::create_symlink(source / "Shaders", game / "Shaders");
    }

    /// Runs `frames` frames of the level "Lab" with `script`; the world is dumped at exit.
    TestSupport::ProgramResult Play(const Script& script, int frames, const std::string& flags = "")
    {
        const std::string input = game.Write("input.txt", script.text);
        const TestSupport::ProgramResult run =
            TestSupport::RunIn(game.path, TestSupport::WindowedTindra(game.path) + "--state Lab --frames " +
                                              std::to_string(frames) + " --fixed-dt 0.0166667 --input " +
                                              input + " --dump-world " + (game / "world.json") + " " + flags);
        EXPECT_EQ(run.status, 0) << run.output;
        world = Vantri::JsonFile(game / "world.json").root;
        return run;
    }

    /// The objects named `name` in a game state document (or the dumped world).
    static std::vector<Json::Value> Named(const Json::Value& document, const std::string& name)
    {
        std::vector<Json::Value> found;
        for (const Json::Value& object : document["GameObjects"])
        {
            if (object["name"].asString() == name)
            {
                found.push_back(object);
            }
        }
        return found;
    }
    static float X(const Json::Value& object) { return object["position"].get("x", 0.0).asFloat(); }
    static float Y(const Json::Value& object) { return object["position"].get("y", 0.0).asFloat(); }

    TestSupport::TempFolder game;
    Json::Value world;
};

} // namespace EditorTests

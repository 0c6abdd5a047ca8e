#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include <SDL.h>
#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include "audio/AudioManager.h"
#include "editor/Editor.h"
#include "engine/EventManager.h"
#include "engine/FrameRateController.h"
#include "engine/LaunchOptions.h"
#include "engine/VideoSettings.h"
#include "game/Engine.h"
#include "graphics/GraphicsManager.h"
#include "input/InputManager.h"
#include "input/InputScript.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "objects/Transform.h"
#include "support/TempFolder.h"

namespace EditorTests
{

using namespace Vantri;

/// The whole game on the tests' display, started in a small "MainLevel" (a fox on a long platform) from a
/// temporary folder that also holds the screens the menus lead to. Frames run as the engine runs them; input
/// comes from a script, so the UI and the game see it exactly as a player's.
class RunningGame : public ::testing::Test
{
protected:
    static constexpr float step = 1.0f / 60.0f;

    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "this test needs a display: run it under xvfb-run";
        ASSERT_EQ(chdir(TINDRA_SOURCE_DIR), 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Never loaded, so never saved: the player's settings file is not touched.
        VideoSettings::File().root["fullscreen"] = false;
        states.Write("MainLevel.json", R"({"GameObjects": [
            {"name": "Platform", "position": {"x": 0, "y": -10}, "scale": {"x": 2000, "y": 20}},
            {"name": "Fox", "position": {"x": 0, "y": 10}}]})");
        for (const char* screen : {"MainMenu", "Options", "HowToPlay", "Credits", "Lose", "Scene5"})
        {
            states.Write(std::string(screen) + ".json", R"({"GameObjects": []})");
        }
        Objects::GameStateManager::Get()->SetFolder(states.path);
        saved = LaunchOptions::Current();
        LaunchOptions::Current().state = "MainLevel";
        LaunchOptions::Current().fixedDt = step;
        engine = Engine::Get();
        editor = Editor::Get();
        editor->KeepLayoutIn(""); // nor is the player's window layout read or written
        ASSERT_TRUE(editor->HasUi());
        Frames(2);
    }
    void TearDown() override
    {
        Engine::Destroy();
        InputScript::Current() = InputScript();
        LaunchOptions::Current() = saved;
        Objects::GameStateManager::Get()->SetFolder("./Assets/GameStates/");
    }

    /// Runs `count` whole frames.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            engine->Update();
        }
    }
    /// Plays `lines` (script lines without their frame numbers) as one frame each, from the next frame on.
    void Play(std::initializer_list<std::string> lines)
    {
        std::string text;
        std::int64_t frame = FrameRateController::Get()->frameCount;
        for (const std::string& line : lines)
        {
            text += std::to_string(frame++) + " " + line + "\n";
        }
        std::string error;
        InputScript script;
        ASSERT_TRUE(script.Parse(text, error)) << error;
        InputScript::Current() = script;
        Frames(static_cast<int>(lines.size()));
    }
    void Press(const std::string& key) { Play({"key down " + key, "key up " + key}); }

    /// The centre of the UI button `label` in the window `window`, found by moving the pointer over the
    /// window until the UI reports the button under it; (-1, -1) when it is not there.
    ImVec2 Find(const char* window, const char* label)
    {
        const ImGuiWindow* found = ImGui::FindWindowByName(window);
        // A pop-up sizes itself to its contents and centres itself over its first frames: wait until it
        // stands still.
        for (int i = 0; i < 10 && found; ++i)
        {
            const ImVec2 pos = found->Pos;
            const ImVec2 size = found->Size;
            Frames(1);
            if (pos.x == found->Pos.x && pos.y == found->Pos.y && size.x == found->Size.x &&
                size.y == found->Size.y)
            {
                break;
            }
        }
        if (!found || !found->Active)
        {
            return {-1.0f, -1.0f};
        }
        const ImGuiID id = const_cast<ImGuiWindow*>(found)->GetID(label);
        const ImVec2 from = found->Pos;
        const ImVec2 size = found->Size;
        // Buttons are at least 180 pixels wide and a line of the 32-pixel font high.
        for (float y = from.y + 8.0f; y < from.y + size.y; y += 16.0f)
        {
            for (float x = from.x + 20.0f; x < from.x + size.x; x += 45.0f)
            {
                Play({"mouse move " + Point(x, y)});
                if (GImGui->HoveredId == id)
                {
                    return {x, y};
                }
            }
        }
        return {-1.0f, -1.0f};
    }
    /// Clicks the UI button `label` of `window` as a player would; false when it is not shown.
    bool Click(const char* window, const char* label)
    {
        const ImVec2 at = Find(window, label);
        if (at.x < 0.0f)
        {
            return false;
        }
        const std::string point = Point(at.x, at.y);
        Play({"mouse down left " + point, "mouse up left " + point});
        Frames(1); // the answer acts in the frame of the release; let its effects settle
        return true;
    }
    static std::string Point(float x, float y)
    {
        return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    }

    /// True when the pop-up `name` was drawn in the last frame.
    static bool Shown(const char* name)
    {
        const ImGuiWindow* window = ImGui::FindWindowByName(name);
        return window && window->Active;
    }

    static glm::vec3 PlayerPosition()
    {
        const Objects::GameObject* player = Editor::Get()->player;
        return player ? Objects::GetTransform(player)->GetPosition() : glm::vec3(-1e9f);
    }
    static const std::string& State() { return Objects::GameStateManager::Get()->Current(); }

    TestSupport::TempFolder states;
    LaunchOptions saved;
    Engine* engine = nullptr;
    Editor* editor = nullptr;
};

} // namespace EditorTests

#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <SDL.h>

#include "editor/Editor.h"
#include "engine/VideoSettings.h"
#include "graphics/Camera.h"
#include "graphics/DrawTarget.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Model.h"
#include "input/InputManager.h"
#include "input/InputScript.h"
#include "objects/GameStateManager.h"
#include "player/PlayerFixtures.h"
#include "support/TempFolder.h"

namespace InterfaceTests
{

using namespace PlayerTests;

/// Keeps every triangle drawn, in order, in draw space (0..1 across the window).
class Capture : public DrawTarget
{
public:
    void DrawLines(const Vertex* /*vertices*/, std::size_t count) override { lines += count; }
    void DrawTriangles(const Vertex* v, std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            triangles.push_back({v[3 * i], v[3 * i + 1], v[3 * i + 2]});
        }
    }
    void Clear()
    {
        triangles.clear();
        lines = 0;
    }
    /// Smallest and largest x of every vertex from triangle `first` on.
    std::array<float, 2> XRange(std::size_t first = 0, std::size_t last = SIZE_MAX) const
    {
        std::array<float, 2> range{1e9f, -1e9f};
        for (std::size_t i = first; i < triangles.size() && i < last; ++i)
        {
            for (const Vertex& v : triangles[i])
            {
                range[0] = std::min(range[0], v.x);
                range[1] = std::max(range[1], v.x);
            }
        }
        return range;
    }

    std::vector<std::array<Vertex, 3>> triangles;
    std::size_t lines = 0;
};

/// The repository's assets and archetypes, an empty world at a fixed 1/60 s step, every draw captured, the
/// default 256 x 144 view (5 pixels a unit in the 1280 x 720 window) and a scripted pointer. The editor and
/// its dialogs start closed; game states are read from a temporary folder.
class Widgets : public World
{
protected:
    void SetUp() override
    {
        // Never loaded, so never saved: the player's settings file is not touched.
        VideoSettings::File().root["fullscreen"] = false;
        World::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        Camera::Get()->Reset();
        GraphicsManager::Get()->SetDrawTarget(&capture);
        ForgetSelection();
        Editor* editor = Editor::Get();
        editor->isOpen = false;
        editor->exitRequested = false;
        editor->pauseMenuOpen = false;
        editor->cheatsOpen = false;
        GameStateManager::Get()->SetFolder(states.path);
        states.Write("Empty.json", R"({"GameObjects": []})");
        GameStateManager::Get()->ChangeState("Empty");
    }
    void TearDown() override
    {
        GraphicsManager::Get()->SetDrawTarget(nullptr);
        InputManager::Destroy();
        ForgetSelection();
        World::TearDown();
        GameStateManager::Get()->SetFolder("./Assets/GameStates/");
        Editor::Get()->exitRequested = false;
    }

    /// Without the engine nobody tells the editor that the object it picked in a test has gone.
    static void ForgetSelection()
    {
        Editor* editor = Editor::Get();
        const std::vector<GameObject*> picked = editor->selection.Members();
        for (const GameObject* object : picked)
        {
            editor->OnObjectDeleted(object);
        }
        editor->dragging = false;
    }

    /// The window pixel over world point (x, y) in the default view.
    static std::string PixelOf(float x, float y)
    {
        return std::to_string(static_cast<int>(640.0f + 5.0f * x)) + " " +
               std::to_string(static_cast<int>(360.0f - 5.0f * y));
    }
    /// Plays `lines` ("mouse move", "mouse down left", ...) as one frame of input, then delivers it.
    void Input(const std::string& lines)
    {
        std::string error;
        InputScript script;
        ASSERT_TRUE(script.Parse(lines, error)) << error;
        script.PushEvents(0);
        InputManager::Get()->Update();
        EventManager::Get().EndFrame();
    }
    void PointAt(float x, float y) { Input("0 mouse move " + PixelOf(x, y) + "\n"); }
    /// Presses and releases the left button over world point (x, y), one frame each, as a player clicks.
    void ClickAt(float x, float y)
    {
        Input("0 mouse down left " + PixelOf(x, y) + "\n");
        Input("0 mouse up left " + PixelOf(x, y) + "\n");
    }

    /// The draw-space x of world x on the default view (layers other than 0 and 4).
    static float DrawX(float x) { return x / 256.0f + 0.5f; }

    Capture capture;
    TestSupport::TempFolder states;
};

} // namespace InterfaceTests

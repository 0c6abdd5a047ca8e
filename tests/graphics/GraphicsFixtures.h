#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/VideoSettings.h"
#include "graphics/AssetRegistry.h"
#include "graphics/Camera.h"
#include "graphics/DrawTarget.h"
#include "graphics/GraphicsManager.h"
#include "support/TempFolder.h"

namespace GraphicsTests
{

using namespace Vantri;

/// Every graphics test starts in the source tree (shaders, glyphs), windowed, with a fresh camera.
class GraphicsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_EQ(chdir(TINDRA_SOURCE_DIR), 0);
        // Never loaded, so never saved: the player's settings file is not touched.
        VideoSettings::File().root["fullscreen"] = false;
    }
    void TearDown() override
    {
        GraphicsManager::Destroy();
        Camera::Destroy();
    }
};

/// One primitive as the draw target received it.
struct Primitive
{
    bool line = false;
    std::vector<Vertex> vertices;
};

/// A draw target that keeps every primitive, in order, so the draw math can be checked without a window.
class CaptureTarget : public DrawTarget
{
public:
    void DrawLines(const Vertex* v, std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            primitives.push_back({true, {v[2 * i], v[2 * i + 1]}});
        }
    }
    void DrawTriangles(const Vertex* v, std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            primitives.push_back({false, {v[3 * i], v[3 * i + 1], v[3 * i + 2]}});
        }
    }
    void AddOccluder(const DrawBox& box, float z) override { occluders.push_back({box, z}); }
    std::size_t Count(bool lines) const
    {
        std::size_t n = 0;
        for (const Primitive& p : primitives)
        {
            n += p.line == lines ? 1 : 0;
        }
        return n;
    }

    std::vector<Primitive> primitives;
    std::vector<std::pair<DrawBox, float>> occluders; ///< each with its depth
};

/// Routes the graphics manager's output into a `CaptureTarget` for the fixture's lifetime.
class CaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Camera::Get()->Reset();
        GraphicsManager::Get()->SetDrawTarget(&capture);
    }
    void TearDown() override { GraphicsManager::Get()->SetDrawTarget(nullptr); }

    /// Registers a mesh made of `faces` over `vertices`; it stays registered while the handle lives.
    static RegisteredMesh MakeMesh(std::vector<glm::vec2> vertices, std::vector<MeshFace> faces)
    {
        return RegisteredMesh(std::make_unique<Mesh>(std::move(vertices), std::vector<MeshEdge>{},
                                                     std::move(faces), glm::vec2(0.0f)));
    }

    CaptureTarget capture;
};

/// A temporary working directory holding a copy of the "Error" assets; tests that write files work here
/// so the tracked assets are never changed.
class AssetFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.path.empty());
        for (const char* file : {"Assets/Meshes/Error.json", "Assets/Models/Error.json"})
        {
            const std::filesystem::path target = std::filesystem::path(folder.path) / file;
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(std::filesystem::path(TINDRA_SOURCE_DIR) / file, target);
        }
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(TINDRA_SOURCE_DIR), 0); }

    /// Writes `text` to the working copy's `name` (e.g. "Assets/Meshes/Box.json").
    void Write(const std::string& name, const std::string& text) const { folder.Write(name, text); }
    std::string Read(const std::string& name) const { return TestSupport::ReadFile(folder / name); }

    TestSupport::TempFolder folder;
};

/// Tests that look at real pixels: they need the window and fail plainly without a display.
class PixelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        graphics = GraphicsManager::Get();
        ASSERT_TRUE(graphics->CanDraw()) << "this test needs a display: run it under xvfb-run";
        Camera::Get()->Reset();
        graphics->EndFrame(); // start from a cleared frame
    }

    /// RGBA of the pixel at window position (x, y), y counted from the bottom.
    std::array<int, 4> Pixel(int x, int y) const
    {
        const std::vector<std::uint8_t> p = graphics->ReadPixels(x, y, 1, 1);
        return {p[0], p[1], p[2], p[3]};
    }
    /// The pixel under the world point (x, y) with the default camera (5 pixels per unit, origin centred).
    std::array<int, 4> WorldPixel(float x, float y) const
    {
        return Pixel(static_cast<int>(640.0f + x * 5.0f), static_cast<int>(360.0f + y * 5.0f));
    }

    GraphicsManager* graphics = nullptr;
};

/// The background as 8-bit channels.
inline std::array<int, 4> BackgroundPixel()
{
    return {153, 230, 230, 255};
}

/// True when two pixels agree within one step per channel (rounding of the GL implementation).
inline bool Near(const std::array<int, 4>& a, const std::array<int, 4>& b)
{
    for (int i = 0; i < 4; ++i)
    {
        if (std::abs(a[i] - b[i]) > 1)
        {
            return false;
        }
    }
    return true;
}

} // namespace GraphicsTests

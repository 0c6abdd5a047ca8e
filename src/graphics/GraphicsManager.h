#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/MathTools.h"
#include "engine/Singleton.h"
#include "graphics/DrawTarget.h"
#include "graphics/Renderer.h"
#include "graphics/Window.h"

namespace Vantri
{

class MeshInstance;

/// The background every frame starts from.
inline const Colour backgroundColour{0.6f, 0.9f, 0.9f, 1.0f};

/// Depth of a draw layer: 0 (far) is 1, 7 (near) is 0.
constexpr float LayerDepth(std::int32_t layer)
{
    return 1.0f - static_cast<float>(layer) / 7.0f;
}

/// Owns the window and the renderer, starts the editor's UI on the window, and turns meshes, model parts
/// and single faces into draw-space primitives (camera, layer depth, parallax, screen space).
/// Without a display every draw is a no-op unless a capturing target is installed.
class GraphicsManager
{
public:
    /// The manager, created on first use: window, renderer, editor UI and letter table, in that order.
    static GraphicsManager* Get();
    /// The manager if it exists, else null; never creates one.
    static GraphicsManager* Find();
    /// Tears the manager down (letters, renderer, editor UI, window) and writes the screenshot if one was
    /// asked for; `Get` would start a new one.
    static void Destroy();
    /// At the end of the process: writes the screenshot if one was asked for and leaves the window, its
    /// context and every GL object for the exit to release. The manager stays allocated and found.
    static void LeaveForExit();

    GraphicsManager(const GraphicsManager&) = delete;
    GraphicsManager& operator=(const GraphicsManager&) = delete;

    /// The window (also when headless; null only if the arena was exhausted).
    Window* GetWindow() const { return window.get(); }
    /// The renderer, or null when running headless.
    Renderer* GetRenderer() const { return renderer.get(); }
    /// True when frames really reach a window.
    bool CanDraw() const { return renderer != nullptr; }

    /// Frame start: from the second frame on, makes sure the outline programs are built.
    void BeginFrame();
    /// Draws what is pending, presents the frame, then clears to the background colour and depth 1.
    void EndFrame();
    /// Hands pending primitives to OpenGL (before the UI pass or a read-back).
    void Flush();
    /// Sends every following primitive to `target` instead of the renderer (null goes back to the
    /// renderer); the caller keeps ownership and must restore before the target dies. Returns the old one.
    DrawTarget* SetDrawTarget(DrawTarget* target);

    /// Draws every face of the registered mesh with colour table[face colour % size], at the layer's depth.
    /// An unknown id, or an empty table, draws nothing.
    void DrawMesh(std::int32_t meshId, const std::vector<Colour>& colourTable, Matrix4 matrix,
                  std::int32_t layer, bool screenSpace, bool outline);
    /// True when some of the registered mesh, placed by `matrix` on `layer` in world space, falls inside the
    /// view; false for an unknown id. Lets a repeating backdrop skip the copies nobody sees.
    bool IsMeshInView(std::int32_t meshId, Matrix4 matrix, std::int32_t layer) const;
    /// As `DrawMesh` in world space, for a far backdrop: nothing when the mesh is out of view, and the
    /// renderer leaves it out when opaque boxes on nearer layers drawn later this frame cover it on screen.
    void DrawMeshUnlessHidden(std::int32_t meshId, const std::vector<Colour>& colourTable,
                              const Matrix4& matrix, std::int32_t layer, bool outline);
    /// Draws a model part: the object's matrix times the part's placement, in world space.
    void DrawMeshInstance(const MeshInstance& instance, const Matrix4& objectMatrix, std::int32_t layer,
                          bool outline);
    /// One triangle of local points a, b, c; skipped when its alpha is 0 or less, outlined on request.
    void DrawTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Colour& colour, const Matrix4& matrix,
                      std::int32_t layer, bool screenSpace, bool outline, const Colour& outlineColour);
    /// A world-space segment at depth matrix[2][3], without layer rules.
    void DrawWorldLine(glm::vec2 p1, glm::vec2 p2, const Colour& colour, const Matrix4& matrix);
    /// A world-space segment from (x, y), `length` long at `angle` radians, at depth 0.01.
    void DrawRay(float x, float y, float length, float angle, const Colour& colour);
    /// The triangle of the first three points; fewer than three points draw nothing.
    void DrawPolygonTriangle(const std::vector<glm::vec2>& points, const Colour& colour,
                             const Matrix4& matrix, std::int32_t layer, bool screenSpace, bool outline,
                             const Colour& outlineColour);

    /// The frame so far as RGBA bytes, rows from the bottom up; empty when headless.
    std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height);
    /// Writes the frame so far as a PNG; false (with one line on standard error) when it cannot.
    bool WriteScreenshot(const std::string& path);

private:
    /// Writes the `--screenshot` file, when the run asked for one.
    void WriteAskedScreenshot();
    friend class Singleton<GraphicsManager>;
    GraphicsManager();
    ~GraphicsManager();

    void EmitTriangle(const glm::vec2 (&points)[3], const Colour& colour, float z, bool outline,
                      const Colour& outlineColour);
    /// Sends the faces gathered in `scratch`, each with its outline when `outlined`, and empties it.
    void SendFaces(bool outlined);
    void CaptureFrame();

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    DrawTarget* target = nullptr;
    std::vector<Vertex> scratch;
    std::vector<DrawBox>
        filledBoxes; // scratch: the boxes a mesh being drawn fills, for the renderer's hiding
    std::vector<std::uint8_t> lastFrame; // kept only when a screenshot is asked for
    int lastFrameWidth = 0;
    int lastFrameHeight = 0;
};

} // namespace Vantri

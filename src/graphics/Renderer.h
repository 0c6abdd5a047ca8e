#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Allocator.h"
#include "graphics/DrawTarget.h"
#include "graphics/PrimitiveBatch.h"
#include "graphics/ShaderProgram.h"

namespace Vantri
{

/// Draw counts since the last `TakeFrameCounts`.
struct RenderCounts
{
    std::uint64_t drawCalls = 0;
    std::uint64_t triangles = 0;
    std::uint64_t lines = 0;
};

/// Submits coloured lines and triangles to OpenGL. A frame's primitives are collected and, at each flush,
/// ordered by a `PrimitiveBatch`: uploaded once through one persistent buffer and drawn in a handful of
/// calls (opaque triangles front to back, opaque lines, then blended primitives), with the picture that
/// drawing each primitive on its own in arrival order would give. Needs a current context for its whole life.
class Renderer : public DrawTarget, public Pallo::Allocator<Renderer>
{
public:
    /// Builds the program from the two shader files, the buffer and vertex array, and sets the fixed
    /// depth and blend state.
    Renderer(const char* vertexShaderPath = "./Shaders/basic.vs",
             const char* fragmentShaderPath = "./Shaders/basic.fs");
    /// Releases the buffer, vertex array and program (pending primitives are dropped).
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws what is pending, then clears colour to the given values and depth to 1; a new frame begins.
    void Clear(float red, float green, float blue, float alpha);
    /// Queues `count` segments after everything queued so far (copied).
    void DrawLines(const Vertex* vertices, std::size_t count) override;
    /// Queues `count` triangles after everything queued so far (copied).
    void DrawTriangles(const Vertex* vertices, std::size_t count) override;
    /// One segment between two draw-space points at depth z.
    void DrawLine(glm::vec2 p1, glm::vec2 p2, const Colour& colour, float z);
    /// One triangle between three draw-space points at depth z.
    void DrawFilledTriangle(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, const Colour& colour, float z);

    /// Hands everything pending to OpenGL (one upload). Call before anything else draws or reads the frame.
    void Flush();
    /// The counts since the previous call, then starts counting again.
    RenderCounts TakeFrameCounts();
    /// The program the renderer draws with; owned by the renderer.
    const ShaderProgram& Program() const { return program; }

private:
    void CreateDeviceObjects();
    void DestroyDeviceObjects();
    void Upload();
    void DrawRanges();

    ShaderProgram program;
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    std::size_t bufferCapacity = 0; // in vertices
    PrimitiveBatch batch;
    std::vector<Vertex> staged;    // the flush's vertices in drawing order
    std::vector<DrawRange> ranges; // the flush's draw calls over `staged`
    RenderCounts counts;
};

} // namespace Vantri

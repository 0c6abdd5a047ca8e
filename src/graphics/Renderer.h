#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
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
/// drawing each primitive on its own in arrival order would give. Lines and outlined faces go to a second
/// program as edge shapes (see `PrimitiveBatch`), or as plain lines should that program not build.
/// Needs a current context for its whole life.
class Renderer : public DrawTarget, public Pallo::Allocator<Renderer>
{
public:
    /// Builds the program from its shader files, the buffer and vertex array, and sets the fixed depth and
    /// blend state. The outline programs (files in `outlineShaderFolder`) are built by `PrepareOutlines`,
    /// or when a frame first draws something that could use them.
    Renderer(const char* vertexShaderPath = "./Shaders/basic.vs",
             const char* fragmentShaderPath = "./Shaders/basic.fs",
             const char* outlineShaderFolder = "./Shaders/");
    /// Releases the buffer, vertex arrays and programs (pending primitives are dropped).
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds the outline programs and their vertex array unless that was done or tried already; a program
    /// that does not build leaves lines and outlined faces drawn as plain lines and triangles.
    void PrepareOutlines();
    /// Draws what is pending, then clears colour to the given values and depth to 1; a new frame begins.
    void Clear(float red, float green, float blue, float alpha);
    /// Queues `count` segments after everything queued so far (copied).
    void DrawLines(const Vertex* vertices, std::size_t count) override;
    /// Queues `count` triangles after everything queued so far (copied).
    void DrawTriangles(const Vertex* vertices, std::size_t count) override;
    /// Queued like the rest; counts 3 segments per triangle.
    void DrawOutlinedTriangles(const Vertex* vertices, std::size_t count, const Colour& outline) override;
    /// Remembers the rectangle for this frame's hiding (see `PrimitiveBatch`).
    void AddOccluder(const DrawBox& box, float z) override { batch.AddOccluder(box, z); }
    /// Primitives from here to `EndHideable` are left out when nearer occluders fill `box`.
    void BeginHideable(const DrawBox& box, float z) override { batch.BeginHideable(box, z); }
    /// Ends what `BeginHideable` started.
    void EndHideable() override { batch.EndHideable(); }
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
    void PointEdgeAttributes(std::size_t byteOffset);
    /// The program and vertex array `range` draws with.
    void Select(const DrawRange& range);
    void Upload();
    void DrawRanges();

    ShaderProgram program;
    // Built when first wanted: a splash and its menus draw no outlines, and linking both programs is
    // several milliseconds of the first frame on a software driver.
    std::string outlineFolder;
    std::unique_ptr<ShaderProgram> edgeProgram;    // faces with their edges
    std::unique_ptr<ShaderProgram> segmentProgram; // segments alone: one edge's test, a third of the cost
    bool edgeShapes = false;                       // both built
    unsigned int vertexArray = 0;
    unsigned int edgeArray = 0;
    unsigned int vertexBuffer = 0;
    std::size_t bufferCapacity = 0; // in bytes
    PrimitiveBatch batch;
    std::vector<Vertex> staged;         // the flush's plain vertices in drawing order
    std::vector<EdgeVertex> edgeStaged; // the flush's edge shapes, after the plain vertices in the buffer
    std::vector<DrawRange> ranges;      // the flush's draw calls over both
    RenderCounts counts;
};

} // namespace Vantri

#pragma once
#include <cstddef>

#include <glm/vec4.hpp>

namespace Vantri
{

/// RGBA, each channel nominally 0 to 1.
using Colour = glm::vec4;

/// What the shader receives per vertex: position x, y, z then the colour, 28 bytes without padding.
struct Vertex
{
    float x;
    float y;
    float z;
    float red;
    float green;
    float blue;
    float alpha;
};
static_assert(sizeof(Vertex) == 28, "the shader layout expects 7 packed floats");

/// The three edges a-b, b-c, c-a of `triangle` (3 vertices) in `colour`, as 6 line vertices.
void EdgesOf(const Vertex* triangle, const Colour& colour, Vertex (&edges)[6]);

/// A rectangle of draw space, which runs 0 to 1 across the view on both axes.
struct DrawBox
{
    float left;
    float bottom;
    float right;
    float top;
};

/// Where finished primitives go: the renderer on screen, or a recorder in tests. Calls arrive in
/// drawing order, and a receiver must keep that order.
class DrawTarget
{
public:
    /// Targets are owned by whoever installs them.
    virtual ~DrawTarget() = default;
    /// Takes `count` line segments (2 vertices each); the vertices are copied before returning.
    virtual void DrawLines(const Vertex* vertices, std::size_t count) = 0;
    /// Takes `count` triangles (3 vertices each); the vertices are copied before returning.
    virtual void DrawTriangles(const Vertex* vertices, std::size_t count) = 0;
    /// Takes `count` triangles (3 vertices each), each followed by its edges a-b, b-c, c-a in `outline`,
    /// at the triangle's depth: the same as sending each triangle and then its three edges. The vertices
    /// are copied before returning. By default it does just that.
    virtual void DrawOutlinedTriangles(const Vertex* vertices, std::size_t count, const Colour& outline);

    /// Says that opaque faces sent this frame at layer depth `z` fill all of `box`. Ignored by default.
    virtual void AddOccluder(const DrawBox& /*box*/, float /*z*/) {}
    /// The primitives sent from here to `EndHideable` lie inside `box` at layer depth `z`; the target may
    /// leave them out when occluders nearer than `z`, sent in the same frame, fill all of `box` on screen.
    /// Ignored by default.
    virtual void BeginHideable(const DrawBox& /*box*/, float /*z*/) {}
    /// Ends what `BeginHideable` started.
    virtual void EndHideable() {}
};

} // namespace Vantri

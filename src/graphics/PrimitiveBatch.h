#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graphics/DrawTarget.h"

namespace Vantri
{

/// One draw call over a stretch of the vertices `PrimitiveBatch::Build` wrote.
struct DrawRange
{
    bool lines = false;   ///< segments, else triangles
    bool blended = false; ///< drawn with blending on, else off
    std::uint32_t first = 0;
    std::uint32_t count = 0; ///< in vertices
};

/// Puts a frame's coloured lines and triangles in the order that draws them fastest and gives the picture
/// drawing each one by itself in arrival order (depth test less-or-equal, depth writes and alpha blending
/// on, depth cleared to 1) would give.
///
/// Each primitive gets a depth of its own: its layer depth z, less one small step for every earlier
/// primitive at the same z this frame. A later primitive at the same z is then nearer, so the depth
/// test alone decides what covers what among opaque primitives (alpha 1 or more), whatever their order:
/// they go out as one call for all triangles, sorted front to back so that hidden pixels are rejected
/// early, and one for all lines, both without blending (an opaque blend writes the source unchanged).
/// Blended primitives follow in arrival order. Should an opaque primitive arrive farther away than a
/// blended one before it, it would show through that one if drawn first, so the frame is cut there into
/// a new group of the same three parts.
///
/// The steps of one depth must not reach the next depth below it; a frame that would (hundreds of
/// thousands of primitives at one depth, or depths closer than that) falls back to arrival order at
/// the plain depths, one call per run of one kind, like drawing them one by one.
class PrimitiveBatch
{
public:
    /// A batch for a depth buffer of `depthBits` bits (16 to 24, more counts as 24).
    explicit PrimitiveBatch(int depthBits = 24);

    /// Adds `count` segments (2 vertices each), after everything added before.
    void AddLines(const Vertex* vertices, std::size_t count);
    /// Adds `count` triangles (3 vertices each), after everything added before.
    void AddTriangles(const Vertex* vertices, std::size_t count);
    /// True when nothing was added since the last `Build`.
    bool Empty() const { return primitives.empty(); }

    /// Writes what was added since the last call, in drawing order and with its final depths, to
    /// `vertices`, and the draw calls over them to `ranges` (both replaced). Primitives outside the depth
    /// range 0 to 1, which the depth clip would drop, are left out.
    void Build(std::vector<Vertex>& vertices, std::vector<DrawRange>& ranges);
    /// Forgets what was added but not built.
    void Drop();
    /// Starts a frame: the depth buffer was cleared, every depth starts its steps again.
    void NewFrame();
    /// True when the frame so far had to fall back to arrival order.
    bool FellBack() const { return inArrivalOrder; }

    /// The depth the GPU receives for layer depth z after `steps` earlier primitives at z this frame.
    float FinalDepth(float z, std::uint32_t steps) const;

private:
    struct Primitive
    {
        std::uint32_t firstVertex;
        std::uint32_t band; // index of its layer depth in `bands`
        bool line;
        bool opaque;
        float depth; // z less its steps, set when built
    };
    struct Band
    {
        float z;
        std::uint32_t used; // primitives at this z so far this frame
    };

    void Add(const Vertex* vertices, std::size_t count, std::size_t perPrimitive, bool line);
    std::uint32_t BandOf(float z);
    bool StepThrough(std::vector<std::size_t>& groupStarts);
    bool BandsFit();
    void EmitGroup(std::size_t begin, std::size_t end, std::vector<Vertex>& out,
                   std::vector<DrawRange>& ranges);
    void EmitInArrivalOrder(std::vector<Vertex>& out, std::vector<DrawRange>& ranges);
    void Copy(const Primitive& p, std::vector<Vertex>& out, float depth) const;

    float step;
    std::vector<Vertex> pending;
    std::vector<Primitive> primitives;
    std::vector<Band> bands;
    std::unordered_map<float, std::uint32_t> bandIndex;
    std::uint32_t lastBand = 0;
    std::vector<std::uint32_t> rankOf;  // band -> place in nearest-first order, per build
    std::vector<std::uint32_t> perRank; // scratch for the front-to-back sort
    std::vector<std::uint32_t> sorted;  // scratch: primitive indexes in drawing order
    bool inArrivalOrder = false;
};

} // namespace Vantri

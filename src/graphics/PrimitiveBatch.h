#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "graphics/DrawTarget.h"
#include "graphics/Occluders.h"

namespace Vantri
{

/// A corner of a shape the outline programs draw: a segment or a thin face's three edges (the segment
/// program), or a face with its three edges (the face program). Only the pixels a one-pixel line along an
/// edge would light take the line colour, and a face fills the rest of its inside; the shape is a little
/// larger than that and the program drops what lies outside. Kept small: the software rasteriser pays for
/// every byte a corner carries and for every value it hands on to the pixels.
struct EdgeVertex
{
    float x, y, z;            ///< the shape's corner in draw space
    std::uint32_t fill, line; ///< the face's fill and the line colour, as `PackedColour` packs them; for the
                              ///< segment program the fill holds how many edges it draws, 1 (a-b) or 3
    float cx, cy;             ///< a face's third corner in window pixels (unused for a lone segment)
    float ax, ay, bx, by;     ///< the segment a-b, or the face's first two corners, in window pixels
};
static_assert(sizeof(EdgeVertex) == 44, "the outline programs expect 11 packed 32-bit values");

/// A colour as four bytes, red lowest, each channel clamped to 0 .. 1 and rounded to the nearest of 256
/// steps, as an 8-bit framebuffer stores it; what the outline programs read back.
std::uint32_t PackedColour(float red, float green, float blue, float alpha);

/// Where pixels fall in the window: the viewport's corner and size in pixels.
struct Viewport
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// One draw call over a stretch of the vertices `PrimitiveBatch::Build` wrote.
struct DrawRange
{
    bool lines = false;   ///< segments (as shapes when `edges`), else faces
    bool blended = false; ///< drawn with blending on, else off
    bool edges = false;   ///< triangles over the edge vertices, for the outline programs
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
/// a new group of the same three parts. Within an opaque call, primitives reaching out of the view go
/// last: the rasteriser sends every run of vertices with one outside through its far slower clipping path.
///
/// With edge shapes on, every short segment becomes an `EdgeVertex` shape, and a face followed straight
/// away by its three edges in one opaque colour (as an outlined mesh sends them) becomes one shape that
/// draws both: the software rasteriser pays for every small block a primitive touches, and an outline's
/// lines touch about as many as the face itself. Shapes take a depth step each and go out with the
/// triangles of their part of a group. A face under a pixel thick stays a triangle, and its three edges
/// share one shape among the segments. Long segments, and faces with a long edge, stay lines and
/// triangles; the pixels an edge lights depend on it alone, so a face's edges light the same ones whatever
/// the face became.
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
    /// Adds `count` triangles (3 vertices each), each followed by its edges in `outline`: the same as
    /// adding each triangle and then its three edges, without building the edges first.
    void AddOutlinedTriangles(const Vertex* vertices, std::size_t count, const Colour& outline);
    /// Notes that primitives added this frame at depth z fill `box` (see `DrawTarget::AddOccluder`).
    /// Ignored between `BeginHideable` and `EndHideable`: what may be left out hides nothing.
    void AddOccluder(const DrawBox& box, float z);
    /// The primitives added until `EndHideable` lie inside `box` at depth z; `Build` leaves them out when
    /// occluders nearer than z added before it fill the box on screen.
    void BeginHideable(const DrawBox& box, float z);
    /// Ends what `BeginHideable` started.
    void EndHideable();
    /// True when nothing was added since the last `Build`.
    bool Empty() const { return primitives.empty(); }

    /// From the next primitive on, segments and outlined faces go out as edge shapes (see above) when
    /// `on`, else as lines and triangles.
    void UseEdgeShapes(bool on)
    {
        edgeShapes = on;
        decideEdgeShapes = nullptr;
    }
    /// Leaves the choice to `decide`, asked once, when the first segment or outlined face arrives (faces
    /// alone never ask), so what it costs is paid only by a frame that draws either.
    void DecideEdgeShapesWith(std::function<bool()> decide) { decideEdgeShapes = std::move(decide); }

    /// Writes what was added since the last call, in drawing order and with its final depths, to
    /// `vertices`, and the draw calls over them to `ranges` (both replaced). Primitives outside the depth
    /// range 0 to 1, which the depth clip would drop, are left out.
    void Build(std::vector<Vertex>& vertices, std::vector<DrawRange>& ranges);
    /// As above, with edge shapes written to `edgeVertices` (replaced) for a frame drawn in `viewport`;
    /// ranges with `edges` set count in those.
    void Build(std::vector<Vertex>& vertices, std::vector<EdgeVertex>& edgeVertices,
               std::vector<DrawRange>& ranges, const Viewport& viewport);
    /// Forgets what was added but not built.
    void Drop();
    /// Starts a frame: the depth buffer was cleared, every depth starts its steps again.
    void NewFrame();
    /// Triangles and segments (an outlined face's edges among them) the last `Build` left out as hidden.
    std::size_t HiddenTriangles() const { return hiddenTriangles; }
    std::size_t HiddenSegments() const { return hiddenSegments; }
    /// True when the frame so far had to fall back to arrival order.
    bool FellBack() const { return inArrivalOrder; }

    /// The depth the GPU receives for layer depth z after `steps` earlier primitives at z this frame.
    float FinalDepth(float z, std::uint32_t steps) const;

    /// What every corner of one shape shares: its colours (for the segment program, the fill holds how
    /// many edges it draws) and the segment or face in window pixels.
    struct ShapeData
    {
        std::uint32_t fill;
        std::uint32_t line;
        glm::vec2 a, b, c;
    };

private:
    /// A corner of a face's shape, in window pixels, and the face's corner it grew from.
    struct OutlineCorner
    {
        glm::vec2 at;
        int from;
    };
    struct Primitive
    {
        std::uint32_t firstVertex;
        std::uint32_t band; // index of its layer depth in `bands`
        bool line;
        bool outlined; // a face with its edges; the outline colour is in a fourth vertex
        bool split;    // an outlined face drawn as a triangle, its edges to follow as segments
        bool opaque;
        float depth; // z less its steps, set when built
    };
    struct Band
    {
        float z;
        std::uint32_t used; // primitives at this z so far this frame
    };

    struct Hideable
    {
        DrawBox box;
        float z;
        std::size_t first; // its primitives, first to end
        std::size_t end;
    };

    void Add(const Vertex* vertices, std::size_t count, std::size_t perPrimitive, bool line);
    /// Removes the primitives of every hideable stretch the occluders hide.
    void LeaveOutHidden();
    bool OutlinesLastFace(const Vertex* lines) const;
    std::uint32_t BandOf(float z);
    bool StepThrough(std::vector<std::size_t>& groupStarts);
    bool BandsFit();
    void EmitGroup(std::size_t begin, std::size_t end, std::vector<DrawRange>& ranges);
    /// Moves the opaque primitives written since `plainFirst` and `edgeFirst` that reach out of the view
    /// behind the rest (see `MoveOutsideLast`).
    void KeepInViewFirst(std::size_t plainFirst, std::size_t perPlain, std::size_t edgeFirst);
    void EmitInArrivalOrder(std::vector<DrawRange>& ranges);
    /// Writes `p` blended at `depth` and extends `ranges` by it.
    void Emit(Primitive& p, float depth, std::vector<DrawRange>& ranges);
    /// Writes a face (or an outlined face's shape) at `depth`, without ranges.
    void PlaceFace(Primitive& p, float depth);
    /// Writes a segment, or a split face's edges, at `depth`, without ranges.
    void PlaceSegments(const Primitive& p, float depth);
    /// True while building with edge shapes: a viewport is known.
    bool ShapesNow() const { return viewport.width > 0.0f && viewport.height > 0.0f; }
    void Copy(const Primitive& p, std::vector<Vertex>& out, float depth) const;
    /// A segment's shape; false (nothing written) for one of no length or too long for a shape.
    bool CopySegmentShape(const Vertex* ends, float z, float depth);
    /// An outlined face's shape, or with `filled` false the shape of its three edges alone; false (nothing
    /// written) for a face with no inside or a long edge, and when filled for one too thin.
    bool CopyFaceShape(const Primitive& p, float depth, bool filled);
    /// The face `v` in window pixels (`corners`), the convex outline its shape follows and its thickness
    /// in pixels; returns the outline's corner count, 0 for a face with no inside or a long edge.
    int OutlineOf(const Vertex* v, glm::vec2 (&corners)[3], OutlineCorner (&outline)[6],
                  float& thickness) const;
    /// Writes the first `count` corners of `outline` as a fan of edge shapes sharing `data`.
    void CopyOutline(const Vertex* v, const OutlineCorner (&outline)[6], int count, float z, float depth,
                     const ShapeData& data);

    /// Whether edge shapes are used, asking the deciding function first if it is still waiting.
    bool EdgeShapes();

    float step;
    bool edgeShapes = false;
    std::function<bool()> decideEdgeShapes;
    Viewport viewport;
    std::vector<Vertex>* plainOut = nullptr; // outputs of the build under way
    std::vector<EdgeVertex>* edgeOut = nullptr;
    std::vector<EdgeVertex> unusedEdges; // edge output of the plain `Build`
    std::vector<Vertex> pending;
    std::vector<Primitive> primitives;
    std::vector<Band> bands;
    std::unordered_map<float, std::uint32_t> bandIndex;
    std::uint32_t lastBand = 0;
    std::vector<std::uint32_t> rankOf;  // band -> place in nearest-first order, per build
    std::vector<std::uint32_t> perRank; // scratch for the front-to-back sort
    std::vector<std::uint32_t> sorted;  // scratch: primitive indexes in drawing order
    std::vector<Vertex> plainOutside;   // scratch: primitives reaching out of the view, moved last
    std::vector<EdgeVertex> edgeOutside;
    bool inArrivalOrder = false;
    Occluders occluders;
    std::vector<Hideable> hideables;
    bool inHideable = false;
    std::size_t hiddenTriangles = 0;
    std::size_t hiddenSegments = 0;
};

} // namespace Vantri

#include "graphics/PrimitiveBatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Vantri
{

namespace
{

/// Depth room kept below layer depth 0, so the nearest layer has steps to spare like every other one.
constexpr float roomBelowZero = 0.125f;
/// Depth-buffer units per step: comfortably more than the rounding between our float and the buffer.
constexpr float unitsPerStep = 8.0f;

/// Squeezes -roomBelowZero .. 1 into the buffer's 0 .. 1; the clear value 1 stays the farthest.
float ToBuffer(float depth)
{
    return (depth + roomBelowZero) / (1.0f + roomBelowZero);
}

} // namespace

std::uint32_t PackedColour(float red, float green, float blue, float alpha)
{
    const auto channel = [](float value) -> std::uint32_t
    {
        // NaN counts as 0; nearbyint rounds halves to even, as the rasteriser's own conversion does.
        return !(value > 0.0f) ? 0u
               : value >= 1.0f ? 255u
                               : static_cast<std::uint32_t>(std::nearbyint(value * 255.0f));
    };
    return channel(red) | channel(green) << 8 | channel(blue) << 16 | channel(alpha) << 24;
}

PrimitiveBatch::PrimitiveBatch(int depthBits)
{
    const int bits = std::clamp(depthBits, 16, 24);
    step = unitsPerStep * (1.0f + roomBelowZero) / static_cast<float>(1u << bits);
}

float PrimitiveBatch::FinalDepth(float z, std::uint32_t steps) const
{
    return ToBuffer(z - static_cast<float>(steps) * step);
}

void PrimitiveBatch::AddLines(const Vertex* vertices, std::size_t count)
{
    Add(vertices, count, 2, true);
}

void PrimitiveBatch::AddTriangles(const Vertex* vertices, std::size_t count)
{
    Add(vertices, count, 3, false);
}

bool PrimitiveBatch::EdgeShapes()
{
    if (decideEdgeShapes)
    {
        // Taken out first: the function may itself settle the choice through UseEdgeShapes, which would
        // otherwise destroy it while it runs.
        const std::function<bool()> decide = std::move(decideEdgeShapes);
        decideEdgeShapes = nullptr;
        UseEdgeShapes(decide());
    }
    return edgeShapes;
}

void PrimitiveBatch::AddOutlinedTriangles(const Vertex* vertices, std::size_t count, const Colour& outline)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vertex* face = vertices + 3 * i;
        // Only an opaque outline makes one shape with its face; any other goes out as segments.
        if (!(outline.a >= 1.0f) || !EdgeShapes())
        {
            Vertex edges[6];
            EdgesOf(face, outline, edges);
            Add(face, 1, 3, false);
            Add(edges, 3, 2, true);
            continue;
        }
        const float z = face[0].z;
        if (!(z >= 0.0f && z <= 1.0f))
        {
            continue; // the depth clip drops the face, and its edges at the same depth
        }
        const bool opaque = face[0].alpha >= 1.0f && face[1].alpha >= 1.0f && face[2].alpha >= 1.0f;
        primitives.push_back(
            {static_cast<std::uint32_t>(pending.size()), BandOf(z), false, true, false, opaque, z});
        pending.insert(pending.end(), face, face + 3);
        pending.push_back({face[0].x, face[0].y, z, outline.r, outline.g, outline.b, outline.a});
    }
}

void PrimitiveBatch::Add(const Vertex* vertices, std::size_t count, std::size_t perPrimitive, bool line)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vertex* v = vertices + i * perPrimitive;
        // Every segment asks: with edge shapes on, a flush draws even a lone one as a segment shape.
        if (line && EdgeShapes() && i + 3 <= count && OutlinesLastFace(v))
        {
            primitives.back().outlined = true;
            pending.push_back(v[0]); // carries the outline colour
            i += 2;
            continue;
        }
        const float z = v[0].z;
        // Outside 0 .. 1 the depth clip drops the whole primitive (all its vertices share z); so do we.
        if (!(z >= 0.0f && z <= 1.0f))
        {
            continue;
        }
        bool opaque = true;
        for (std::size_t k = 0; k < perPrimitive; ++k)
        {
            opaque = opaque && v[k].alpha >= 1.0f;
        }
        primitives.push_back(
            {static_cast<std::uint32_t>(pending.size()), BandOf(z), line, false, false, opaque, z});
        pending.insert(pending.end(), v, v + perPrimitive);
    }
}

// True when `lines` are the three edges of the face added last, in its corner order and one opaque colour.
bool PrimitiveBatch::OutlinesLastFace(const Vertex* lines) const
{
    if (primitives.empty())
    {
        return false;
    }
    const Primitive& face = primitives.back();
    if (face.line || face.outlined || face.firstVertex + 3 != pending.size())
    {
        return false;
    }
    const Vertex* corners = pending.data() + face.firstVertex;
    const auto same = [](const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    const auto sameColour = [](const Vertex& a, const Vertex& b)
    { return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha; };
    for (int k = 0; k < 3; ++k)
    {
        if (!same(lines[2 * k], corners[k]) || !same(lines[2 * k + 1], corners[(k + 1) % 3]) ||
            !sameColour(lines[2 * k], lines[0]) || !sameColour(lines[2 * k + 1], lines[0]))
        {
            return false;
        }
    }
    return lines[0].alpha >= 1.0f;
}

std::uint32_t PrimitiveBatch::BandOf(float z)
{
    // Meshes come a face at a time at one depth, so the last band is nearly always the one.
    if (lastBand < bands.size() && bands[lastBand].z == z)
    {
        return lastBand;
    }
    const auto found = bandIndex.find(z);
    if (found != bandIndex.end())
    {
        lastBand = found->second;
        return lastBand;
    }
    lastBand = static_cast<std::uint32_t>(bands.size());
    bands.push_back({z, 0});
    bandIndex.emplace(z, lastBand);
    return lastBand;
}

void PrimitiveBatch::AddOccluder(const DrawBox& box, float z)
{
    if (!inHideable)
    {
        occluders.Add(box, z);
    }
}

void PrimitiveBatch::BeginHideable(const DrawBox& box, float z)
{
    hideables.push_back({box, z, primitives.size(), primitives.size()});
    inHideable = true;
}

void PrimitiveBatch::EndHideable()
{
    if (inHideable)
    {
        hideables.back().end = primitives.size();
        inHideable = false;
    }
}

void PrimitiveBatch::LeaveOutHidden()
{
    hiddenTriangles = 0;
    hiddenSegments = 0;
    std::size_t kept = 0;
    std::size_t next = 0; // the first primitive not yet looked at
    for (const Hideable& h : hideables)
    {
        const std::size_t end = inHideable && &h == &hideables.back() ? primitives.size() : h.end;
        if (!occluders.Hide(h.box, h.z))
        {
            continue;
        }
        for (; next < h.first; ++next)
        {
            primitives[kept++] = primitives[next];
        }
        for (; next < end; ++next)
        {
            const Primitive& p = primitives[next];
            hiddenTriangles += p.line ? 0 : 1;
            hiddenSegments += p.line ? 1 : p.outlined ? 3 : 0;
        }
    }
    if (next == 0)
    {
        return; // nothing hidden
    }
    for (; next < primitives.size(); ++next)
    {
        primitives[kept++] = primitives[next];
    }
    primitives.resize(kept);
}

void PrimitiveBatch::Drop()
{
    primitives.clear();
    pending.clear();
    occluders.Clear();
    hideables.clear();
    inHideable = false;
}

void PrimitiveBatch::NewFrame()
{
    bands.clear();
    bandIndex.clear();
    lastBand = 0;
    inArrivalOrder = false;
}

// Gives every primitive its stepped depth, in arrival order, and finds where a group must end: at an
// opaque primitive farther than a blended one of the current group.
bool PrimitiveBatch::StepThrough(std::vector<std::size_t>& groupStarts)
{
    groupStarts.assign(1, 0);
    float nearestBlended = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < primitives.size(); ++i)
    {
        Primitive& p = primitives[i];
        Band& band = bands[p.band];
        p.depth = band.z - static_cast<float>(band.used) * step;
        ++band.used;
        if (!p.opaque)
        {
            nearestBlended = std::min(nearestBlended, p.depth);
        }
        else if (p.depth > nearestBlended)
        {
            groupStarts.push_back(i);
            nearestBlended = std::numeric_limits<float>::infinity();
        }
    }
    return BandsFit();
}

// The steps of each depth must stay above the next depth below it (and above the room under 0);
// also ranks the depths nearest first for the front-to-back sort.
bool PrimitiveBatch::BandsFit()
{
    std::vector<std::uint32_t> order(bands.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [this](std::uint32_t a, std::uint32_t b) { return bands[a].z < bands[b].z; });
    rankOf.assign(bands.size(), 0);
    float below = -roomBelowZero;
    for (std::size_t r = 0; r < order.size(); ++r)
    {
        const Band& band = bands[order[r]];
        rankOf[order[r]] = static_cast<std::uint32_t>(r);
        if (!(band.z - static_cast<float>(band.used) * step > below))
        {
            return false;
        }
        below = band.z;
    }
    return true;
}

namespace
{

/// The buffer depth of a vertex of a primitive at layer depth z given `depth`: all vertices of a
/// primitive should share z; any that does not keeps its offset from the first.
float BufferDepth(float vertexZ, float z, float depth)
{
    return ToBuffer(vertexZ == z ? depth : vertexZ + (depth - z));
}

glm::vec2 ToPixels(const Vertex& v, const Viewport& view)
{
    return {view.x + v.x * view.width, view.y + v.y * view.height};
}

/// What the segment program finds in a shape's fill: how many of the edges a-b, b-c, c-a it draws.
constexpr std::uint32_t oneEdge = 1;
constexpr std::uint32_t allThreeEdges = 3;

std::uint32_t PackedColourOf(const Vertex& v)
{
    return PackedColour(v.red, v.green, v.blue, v.alpha);
}

EdgeVertex MakeEdgeVertex(glm::vec2 corner, float z, const Viewport& view,
                          const PrimitiveBatch::ShapeData& shape)
{
    return {(corner.x - view.x) / view.width,
            (corner.y - view.y) / view.height,
            z,
            shape.fill,
            shape.line,
            shape.c.x,
            shape.c.y,
            shape.a.x,
            shape.a.y,
            shape.b.x,
            shape.b.y};
}

/// Segments and face edges longer than this, in pixels, stay lines: the program tests every pixel a
/// shape touches, which costs a long segment far more than the rasteriser's own line, while a face's
/// edges cost the rasteriser about as much as the face.
constexpr float longestShapeEdge = 160.0f;
/// Faces thinner than this, in pixels across their longest edge, are drawn as a face and its lines.
constexpr float minimumThickness = 1.0f;
/// Below this, where two edges pushed a pixel out meet lies more than sixteen pixels beyond the corner, and
/// the corner is cut off instead. A longer tip shades only a sliver, while each cut adds a triangle, and
/// the rasteriser pays more for a small triangle than for the pixels of a sliver.
constexpr float sharpestCorner = 1.0f / 400.0f;
/// How far past the pixels it may light a shape reaches, in pixels: enough that rounding never leaves one
/// of them out, little enough that the rasteriser does not shade many it then drops.
constexpr float shapeMargin = 1.0f / 16.0f;
/// How far a face's shape reaches past each edge: the half pixel a line lights on that side, and the margin.
constexpr float reach = 0.5f + shapeMargin;

} // namespace

void PrimitiveBatch::Copy(const Primitive& p, std::vector<Vertex>& out, float depth) const
{
    const std::size_t n = p.line ? 2 : 3;
    const float z = bands[p.band].z;
    for (std::size_t k = 0; k < n; ++k)
    {
        Vertex v = pending[p.firstVertex + k];
        v.z = BufferDepth(v.z, z, depth);
        out.push_back(v);
    }
}

// The segment's pixels lie within half a pixel of it across its shorter axis, between its ends along the
// longer one; the shape is that band and a small margin all round, two triangles.
bool PrimitiveBatch::CopySegmentShape(const Vertex* ends, float z, float depth)
{
    const glm::vec2 a = ToPixels(ends[0], viewport);
    const glm::vec2 b = ToPixels(ends[1], viewport);
    const glm::vec2 d = b - a;
    const float longer = std::max(std::fabs(d.x), std::fabs(d.y));
    if (!(longer > 0.0f) || longer > longestShapeEdge)
    {
        return false;
    }
    const glm::vec2 along = d / longer;
    const glm::vec2 across = std::fabs(d.x) >= std::fabs(d.y) ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 0.0f);
    const glm::vec2 ahead = along * shapeMargin;
    const glm::vec2 side = across * (0.5f + shapeMargin);
    const glm::vec2 corners[4] = {a - ahead - side, b + ahead - side, b + ahead + side, a - ahead + side};
    const ShapeData data{oneEdge, PackedColourOf(ends[0]), a, b, b};
    EdgeVertex shape[4];
    for (int k = 0; k < 4; ++k)
    {
        const Vertex& end = ends[k == 1 || k == 2 ? 1 : 0];
        shape[k] = MakeEdgeVertex(corners[k], BufferDepth(end.z, z, depth), viewport, data);
    }
    edgeOut->insert(edgeOut->end(), {shape[0], shape[1], shape[2], shape[0], shape[2], shape[3]});
    return true;
}

// The face's edges pushed out by half a pixel and the margin. Where two pushed edges meet near the corner
// they end there; at a sharp corner each runs as far past it instead, so the shape never reaches far beyond
// the face. Returns how many corners the outline has; 0 when the face has no inside.
int PrimitiveBatch::OutlineOf(const Vertex* v, glm::vec2 (&corners)[3], OutlineCorner (&outline)[6],
                              float& thickness) const
{
    for (int k = 0; k < 3; ++k)
    {
        corners[k] = ToPixels(v[k], viewport);
    }
    const glm::vec2 e1 = corners[1] - corners[0];
    const glm::vec2 e2 = corners[2] - corners[0];
    const float turn = e1.x * e2.y - e1.y * e2.x;
    glm::vec2 along[3];
    glm::vec2 outward[3];
    float longest = 0.0f;
    for (int k = 0; k < 3; ++k)
    {
        const glm::vec2 edge = corners[(k + 1) % 3] - corners[k];
        const float length = std::sqrt(edge.x * edge.x + edge.y * edge.y);
        longest = std::max(longest, length);
        along[k] = edge / length;
        outward[k] = turn > 0.0f ? glm::vec2(along[k].y, -along[k].x) : glm::vec2(-along[k].y, along[k].x);
    }
    thickness = std::fabs(turn) / longest;
    if (turn == 0.0f || !(longest <= longestShapeEdge))
    {
        return 0;
    }
    int count = 0;
    for (int k = 0; k < 3; ++k)
    {
        const int before = (k + 2) % 3;
        const float room = 1.0f + glm::dot(outward[before], outward[k]);
        if (room >= sharpestCorner)
        {
            outline[count++] = {corners[k] + (outward[before] + outward[k]) * (reach / room), k};
        }
        else
        {
            outline[count++] = {corners[k] + (outward[before] + along[before]) * reach, k};
            outline[count++] = {corners[k] + (outward[k] - along[k]) * reach, k};
        }
    }
    return count;
}

// The outline is convex: a fan from its first corner fills it. Each corner takes the depth of the face's
// corner it grew from.
void PrimitiveBatch::CopyOutline(const Vertex* v, const OutlineCorner (&outline)[6], int count, float z,
                                 float depth, const ShapeData& data)
{
    EdgeVertex shape[6];
    for (int k = 0; k < count; ++k)
    {
        shape[k] = MakeEdgeVertex(outline[k].at, BufferDepth(v[outline[k].from].z, z, depth), viewport, data);
    }
    for (int k = 1; k + 1 < count; ++k)
    {
        edgeOut->insert(edgeOut->end(), {shape[0], shape[k], shape[k + 1]});
    }
}

// Filled, the face and its edges are one shape for the face program. Otherwise the face is drawn as a
// triangle (it is too thin for a shape of its own) and its three edges share one shape for the segment
// program, which lights them without filling.
bool PrimitiveBatch::CopyFaceShape(const Primitive& p, float depth, bool filled)
{
    const Vertex* v = pending.data() + p.firstVertex;
    glm::vec2 corners[3];
    OutlineCorner outline[6];
    float thickness = 0.0f;
    const int count = OutlineOf(v, corners, outline, thickness);
    // A face less than a pixel thick may be no face at all to the rasteriser, which rounds its corners to
    // a fraction of a pixel; the program's float test could not tell the same pixels inside.
    if (count == 0 || (filled && !(thickness >= minimumThickness)))
    {
        return false;
    }
    const std::uint32_t fill = filled ? PackedColourOf(v[0]) : allThreeEdges;
    const ShapeData data{fill, PackedColourOf(v[3]), corners[0], corners[1], corners[2]};
    CopyOutline(v, outline, count, bands[p.band].z, depth, data);
    return true;
}

void PrimitiveBatch::PlaceFace(Primitive& p, float depth)
{
    if (p.outlined && ShapesNow() && CopyFaceShape(p, depth, true))
    {
        return;
    }
    Copy(p, *plainOut, depth);
    p.split = p.outlined; // its edges follow as segments, at the face's depth: drawn later, they still show
}

void PrimitiveBatch::PlaceSegments(const Primitive& p, float depth)
{
    const float z = bands[p.band].z;
    const Vertex* v = pending.data() + p.firstVertex;
    const auto place = [&](Vertex a, Vertex b)
    {
        const Vertex ends[2] = {a, b};
        if (ShapesNow() && CopySegmentShape(ends, z, depth))
        {
            return;
        }
        a.z = BufferDepth(a.z, z, depth);
        b.z = BufferDepth(b.z, z, depth);
        plainOut->push_back(a);
        plainOut->push_back(b);
    };
    if (p.line)
    {
        place(v[0], v[1]);
        return;
    }
    if (p.split && ShapesNow() && CopyFaceShape(p, depth, false))
    {
        return;
    }
    for (int k = 0; p.split && k < 3; ++k)
    {
        Vertex a = v[k];
        Vertex b = v[(k + 1) % 3];
        for (Vertex* end : {&a, &b})
        {
            end->red = v[3].red;
            end->green = v[3].green;
            end->blue = v[3].blue;
            end->alpha = v[3].alpha;
        }
        place(a, b);
    }
}

namespace
{

/// Extends the last range when it is of the same kind and blending, else opens a new one.
void Extend(std::vector<DrawRange>& ranges, bool lines, bool blended, bool edges, std::size_t first,
            std::size_t count)
{
    if (count == 0)
    {
        return;
    }
    if (!ranges.empty() && ranges.back().lines == lines && ranges.back().blended == blended &&
        ranges.back().edges == edges && ranges.back().first + ranges.back().count == first)
    {
        ranges.back().count += static_cast<std::uint32_t>(count);
        return;
    }
    ranges.push_back(
        {lines, blended, edges, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count)});
}

/// Moves the primitives (`perPrimitive` vertices each) of `out` from `first` on that reach out of the view
/// behind the others, keeping the order within each part. The rasteriser clips a run of vertices with any
/// outside through a far slower path, so those runs are kept few. Only for opaque primitives, whose order
/// the depth test makes irrelevant to the picture.
template <typename V>
void MoveOutsideLast(std::vector<V>& out, std::size_t first, std::size_t perPrimitive,
                     std::vector<V>& outside)
{
    const auto inView = [](const V& v) { return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f; };
    outside.clear();
    std::size_t kept = first;
    for (std::size_t p = first; p + perPrimitive <= out.size(); p += perPrimitive)
    {
        const auto begin = out.begin() + static_cast<std::ptrdiff_t>(p);
        const auto end = begin + static_cast<std::ptrdiff_t>(perPrimitive);
        if (std::all_of(begin, end, inView))
        {
            std::move(begin, end, out.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += perPrimitive;
        }
        else
        {
            outside.insert(outside.end(), begin, end);
        }
    }
    std::copy(outside.begin(), outside.end(), out.begin() + static_cast<std::ptrdiff_t>(kept));
}

} // namespace

void PrimitiveBatch::KeepInViewFirst(std::size_t plainFirst, std::size_t perPlain, std::size_t edgeFirst)
{
    MoveOutsideLast(*plainOut, plainFirst, perPlain, plainOutside);
    MoveOutsideLast(*edgeOut, edgeFirst, 3, edgeOutside);
}

void PrimitiveBatch::EmitGroup(std::size_t begin, std::size_t end, std::vector<DrawRange>& ranges)
{
    // Opaque triangles nearest first: by depth, and at one depth the latest (nearest) first. A counting
    // sort over the few depths of a frame keeps this linear.
    perRank.assign(bands.size() + 1, 0);
    std::size_t triangles = 0;
    for (std::size_t i = begin; i < end; ++i)
    {
        const Primitive& p = primitives[i];
        if (p.opaque && !p.line)
        {
            ++perRank[rankOf[p.band] + 1];
            ++triangles;
        }
    }
    std::partial_sum(perRank.begin(), perRank.end(), perRank.begin());
    sorted.resize(triangles);
    for (std::size_t i = end; i-- > begin;)
    {
        const Primitive& p = primitives[i];
        if (p.opaque && !p.line)
        {
            sorted[perRank[rankOf[p.band]]++] = static_cast<std::uint32_t>(i);
        }
    }
    const std::size_t plainFirst = plainOut->size();
    const std::size_t edgeFirst = edgeOut->size();
    for (const std::uint32_t i : sorted)
    {
        PlaceFace(primitives[i], primitives[i].depth);
    }
    KeepInViewFirst(plainFirst, 3, edgeFirst);
    Extend(ranges, false, false, false, plainFirst, plainOut->size() - plainFirst);
    Extend(ranges, false, false, true, edgeFirst, edgeOut->size() - edgeFirst);
    // Opaque segments: their order does not matter, they cover next to nothing.
    const std::size_t linesFirst = plainOut->size();
    const std::size_t segmentsFirst = edgeOut->size();
    for (std::size_t i = begin; i < end; ++i)
    {
        if (primitives[i].opaque)
        {
            PlaceSegments(primitives[i], primitives[i].depth);
        }
    }
    KeepInViewFirst(linesFirst, 2, segmentsFirst);
    Extend(ranges, true, false, false, linesFirst, plainOut->size() - linesFirst);
    Extend(ranges, true, false, true, segmentsFirst, edgeOut->size() - segmentsFirst);
    // Blended primitives last, in arrival order: each blends over what was drawn before it.
    for (std::size_t i = begin; i < end; ++i)
    {
        if (!primitives[i].opaque)
        {
            Emit(primitives[i], primitives[i].depth, ranges);
        }
    }
}

void PrimitiveBatch::Emit(Primitive& p, float depth, std::vector<DrawRange>& ranges)
{
    std::size_t plainFirst = plainOut->size();
    std::size_t edgeFirst = edgeOut->size();
    if (!p.line)
    {
        PlaceFace(p, depth);
        Extend(ranges, false, true, false, plainFirst, plainOut->size() - plainFirst);
        Extend(ranges, false, true, true, edgeFirst, edgeOut->size() - edgeFirst);
        plainFirst = plainOut->size();
        edgeFirst = edgeOut->size();
    }
    PlaceSegments(p, depth);
    Extend(ranges, true, true, false, plainFirst, plainOut->size() - plainFirst);
    Extend(ranges, true, true, true, edgeFirst, edgeOut->size() - edgeFirst);
}

void PrimitiveBatch::EmitInArrivalOrder(std::vector<DrawRange>& ranges)
{
    for (Primitive& p : primitives)
    {
        Emit(p, bands[p.band].z, ranges);
    }
}

void PrimitiveBatch::Build(std::vector<Vertex>& vertices, std::vector<DrawRange>& ranges)
{
    Build(vertices, unusedEdges, ranges, Viewport());
}

void PrimitiveBatch::Build(std::vector<Vertex>& vertices, std::vector<EdgeVertex>& edgeVertices,
                           std::vector<DrawRange>& ranges, const Viewport& view)
{
    vertices.clear();
    edgeVertices.clear();
    ranges.clear();
    plainOut = &vertices;
    edgeOut = &edgeVertices;
    viewport = view;
    LeaveOutHidden();
    std::vector<std::size_t> groupStarts;
    if (!inArrivalOrder && !StepThrough(groupStarts))
    {
        inArrivalOrder = true; // for the rest of the frame, so later builds agree with this one
    }
    if (inArrivalOrder)
    {
        EmitInArrivalOrder(ranges);
    }
    else
    {
        groupStarts.push_back(primitives.size());
        for (std::size_t g = 0; g + 1 < groupStarts.size(); ++g)
        {
            EmitGroup(groupStarts[g], groupStarts[g + 1], ranges);
        }
    }
    Drop();
}

} // namespace Vantri

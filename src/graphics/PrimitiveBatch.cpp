#include "graphics/PrimitiveBatch.h"

#include <algorithm>
#include <limits>
#include <numeric>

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

void PrimitiveBatch::Add(const Vertex* vertices, std::size_t count, std::size_t perPrimitive, bool line)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vertex* v = vertices + i * perPrimitive;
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
        primitives.push_back({static_cast<std::uint32_t>(pending.size()), BandOf(z), line, opaque, z});
        pending.insert(pending.end(), v, v + perPrimitive);
    }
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

void PrimitiveBatch::Drop()
{
    primitives.clear();
    pending.clear();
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

void PrimitiveBatch::Copy(const Primitive& p, std::vector<Vertex>& out, float depth) const
{
    const std::size_t n = p.line ? 2 : 3;
    const float z = bands[p.band].z;
    for (std::size_t k = 0; k < n; ++k)
    {
        Vertex v = pending[p.firstVertex + k];
        // All vertices of a primitive should share z; any that does not keeps its offset from the first.
        v.z = ToBuffer(v.z == z ? depth : v.z + (depth - z));
        out.push_back(v);
    }
}

namespace
{

/// Extends the last range when it is of the same kind and blending, else opens a new one.
void Extend(std::vector<DrawRange>& ranges, bool lines, bool blended, std::size_t first, std::size_t count)
{
    if (!ranges.empty() && ranges.back().lines == lines && ranges.back().blended == blended &&
        ranges.back().first + ranges.back().count == first)
    {
        ranges.back().count += static_cast<std::uint32_t>(count);
        return;
    }
    ranges.push_back({lines, blended, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count)});
}

} // namespace

void PrimitiveBatch::EmitGroup(std::size_t begin, std::size_t end, std::vector<Vertex>& out,
                               std::vector<DrawRange>& ranges)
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
    std::size_t first = out.size();
    for (const std::uint32_t i : sorted)
    {
        Copy(primitives[i], out, primitives[i].depth);
    }
    if (out.size() > first)
    {
        Extend(ranges, false, false, first, out.size() - first);
    }
    // Opaque lines: their order does not matter, they cover next to nothing.
    first = out.size();
    for (std::size_t i = begin; i < end; ++i)
    {
        if (primitives[i].opaque && primitives[i].line)
        {
            Copy(primitives[i], out, primitives[i].depth);
        }
    }
    if (out.size() > first)
    {
        Extend(ranges, true, false, first, out.size() - first);
    }
    // Blended primitives last, in arrival order: each blends over what was drawn before it.
    for (std::size_t i = begin; i < end; ++i)
    {
        const Primitive& p = primitives[i];
        if (!p.opaque)
        {
            first = out.size();
            Copy(p, out, p.depth);
            Extend(ranges, p.line, true, first, out.size() - first);
        }
    }
}

void PrimitiveBatch::EmitInArrivalOrder(std::vector<Vertex>& out, std::vector<DrawRange>& ranges)
{
    for (const Primitive& p : primitives)
    {
        const std::size_t first = out.size();
        Copy(p, out, bands[p.band].z);
        Extend(ranges, p.line, true, first, out.size() - first);
    }
}

void PrimitiveBatch::Build(std::vector<Vertex>& vertices, std::vector<DrawRange>& ranges)
{
    vertices.clear();
    ranges.clear();
    std::vector<std::size_t> groupStarts;
    if (!inArrivalOrder && !StepThrough(groupStarts))
    {
        inArrivalOrder = true; // for the rest of the frame, so later builds agree with this one
    }
    if (inArrivalOrder)
    {
        EmitInArrivalOrder(vertices, ranges);
    }
    else
    {
        groupStarts.push_back(primitives.size());
        for (std::size_t g = 0; g + 1 < groupStarts.size(); ++g)
        {
            EmitGroup(groupStarts[g], groupStarts[g + 1], vertices, ranges);
        }
    }
    Drop();
}

} // namespace Vantri

#include "graphics/Occluders.h"

#include <algorithm>

#include <glm/common.hpp>

#include "graphics/Mesh.h"

namespace Vantri
{

namespace
{

/// About a hundredth of a pixel on a 1280-pixel-wide view, far below anything the rasteriser resolves.
constexpr float seam = 1e-5f;

} // namespace

void Occluders::Add(const DrawBox& box, float z)
{
    if (box.left < box.right && box.bottom < box.top)
    {
        entries.push_back({box, z});
    }
}

bool Occluders::Hide(const DrawBox& box, float z) const
{
    const DrawBox target{std::max(box.left, 0.0f), std::max(box.bottom, 0.0f), std::min(box.right, 1.0f),
                         std::min(box.top, 1.0f)};
    if (!(target.left < target.right && target.bottom < target.top))
    {
        return true;
    }
    // Cut the target into vertical strips at every nearer rectangle's side; each strip must be filled
    // from bottom to top by the rectangles spanning all of it.
    edges.assign({target.left, target.right});
    for (const Entry& e : entries)
    {
        if (e.z < z)
        {
            for (const float x : {e.box.left, e.box.right})
            {
                if (x > target.left && x < target.right)
                {
                    edges.push_back(x);
                }
            }
        }
    }
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
    {
        if (edges[i + 1] - edges[i] > seam && !FillsStrip(target, edges[i], edges[i + 1], z))
        {
            return false;
        }
    }
    return true;
}

bool Occluders::FillsStrip(const DrawBox& target, float left, float right, float z) const
{
    spans.clear();
    for (const Entry& e : entries)
    {
        if (e.z < z && e.box.left <= left + seam && e.box.right >= right - seam && e.box.top > target.bottom &&
            e.box.bottom < target.top)
        {
            spans.push_back(e.box);
        }
    }
    std::sort(spans.begin(), spans.end(), [](const DrawBox& a, const DrawBox& b) { return a.bottom < b.bottom; });
    float reach = target.bottom;
    for (const DrawBox& span : spans)
    {
        if (span.bottom > reach + seam)
        {
            return false;
        }
        reach = std::max(reach, span.top);
    }
    return reach >= target.top - seam;
}

bool FindFilledBox(const Mesh& mesh, const std::vector<Colour>& colours, glm::vec2& low, glm::vec2& high)
{
    const std::vector<glm::vec2>& vertices = mesh.GetVertices();
    if (vertices.empty() || colours.empty())
    {
        return false;
    }
    low = high = vertices.front();
    for (const glm::vec2& v : vertices)
    {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    if (!(low.x < high.x && low.y < high.y))
    {
        return false;
    }
    // Corners numbered by bits: 1 for the right side, 2 for the top; -1 for any other point.
    const auto corner = [&](std::int32_t index)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
        {
            return -1;
        }
        const glm::vec2 p = vertices[static_cast<std::size_t>(index)];
        const int x = p.x == low.x ? 0 : p.x == high.x ? 1 : -1;
        const int y = p.y == low.y ? 0 : p.y == high.y ? 2 : -1;
        return x < 0 || y < 0 ? -1 : x | y;
    };
    // A face on three corners lies along the diagonal between the two it shares with the corner it
    // leaves out; two faces leaving out opposite corners (0 and 3, or 1 and 2) fill the box.
    unsigned leftOut = 0;
    for (const MeshFace& face : mesh.GetFaces())
    {
        const Colour& colour = colours[static_cast<std::uint32_t>(face.color) % colours.size()];
        const int a = corner(face.point1);
        const int b = corner(face.point2);
        const int c = corner(face.point3);
        if (colour.a < 1.0f || a < 0 || b < 0 || c < 0 || a == b || b == c || a == c)
        {
            continue;
        }
        leftOut |= 1u << (6 - a - b - c); // the four numbers add up to 6
    }
    return (leftOut & 0b1001u) == 0b1001u || (leftOut & 0b0110u) == 0b0110u;
}

} // namespace Vantri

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
        if (e.z < z && e.box.left <= left + seam && e.box.right >= right - seam &&
            e.box.top > target.bottom && e.box.bottom < target.top)
        {
            spans.push_back(e.box);
        }
    }
    std::sort(spans.begin(), spans.end(),
              [](const DrawBox& a, const DrawBox& b) { return a.bottom < b.bottom; });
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

namespace
{

/// Half of an upright rectangle: a face on three of its corners.
struct HalfBox
{
    DrawBox box;
    unsigned leftOut; // bit k: the face leaves out corner k (1 for the right side, 2 for the top)
};

bool SameBox(const DrawBox& a, const DrawBox& b)
{
    return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}

/// The face as half of the box around it, when its corners are three corners of that box.
bool AsHalfBox(const glm::vec2 (&p)[3], HalfBox& half)
{
    const glm::vec2 low = glm::min(p[0], glm::min(p[1], p[2]));
    const glm::vec2 high = glm::max(p[0], glm::max(p[1], p[2]));
    if (!(low.x < high.x && low.y < high.y))
    {
        return false;
    }
    int sum = 0;
    unsigned seen = 0;
    for (const glm::vec2& q : p)
    {
        const int x = q.x == low.x ? 0 : q.x == high.x ? 1 : -1;
        const int y = q.y == low.y ? 0 : q.y == high.y ? 2 : -1;
        if (x < 0 || y < 0 || (seen & (1u << (x | y))) != 0)
        {
            return false;
        }
        seen |= 1u << (x | y);
        sum += x | y;
    }
    // The four corner numbers add up to 6.
    half = {{low.x, low.y, high.x, high.y}, 1u << (6 - sum)};
    return true;
}

/// Joins `b` into `a` when together they make one rectangle: side by side or one on the other, whole sides
/// touching.
bool Merge(DrawBox& a, const DrawBox& b)
{
    if (a.bottom == b.bottom && a.top == b.top && (a.right == b.left || b.right == a.left))
    {
        a.left = std::min(a.left, b.left);
        a.right = std::max(a.right, b.right);
        return true;
    }
    if (a.left == b.left && a.right == b.right && (a.top == b.bottom || b.top == a.bottom))
    {
        a.bottom = std::min(a.bottom, b.bottom);
        a.top = std::max(a.top, b.top);
        return true;
    }
    return false;
}

} // namespace

void FindFilledBoxes(const Mesh& mesh, const std::vector<Colour>& colours, std::vector<DrawBox>& boxes)
{
    boxes.clear();
    const std::vector<glm::vec2>& vertices = mesh.GetVertices();
    if (colours.empty())
    {
        return;
    }
    std::vector<HalfBox> halves;
    for (const MeshFace& face : mesh.GetFaces())
    {
        const std::int32_t corners[3] = {face.point1, face.point2, face.point3};
        bool valid = colours[static_cast<std::uint32_t>(face.color) % colours.size()].a >= 1.0f;
        glm::vec2 p[3];
        for (int k = 0; k < 3 && valid; ++k)
        {
            valid = corners[k] >= 0 && static_cast<std::size_t>(corners[k]) < vertices.size();
            p[k] = valid ? vertices[static_cast<std::size_t>(corners[k])] : glm::vec2(0.0f);
        }
        HalfBox half;
        if (valid && AsHalfBox(p, half))
        {
            halves.push_back(half);
        }
    }
    // Two halves leaving out opposite corners (0 and 3, or 1 and 2) fill their box.
    for (std::size_t i = 0; i < halves.size(); ++i)
    {
        for (std::size_t j = i + 1; j < halves.size(); ++j)
        {
            const unsigned both = halves[i].leftOut | halves[j].leftOut;
            const bool filled = (both & 0b1001u) == 0b1001u || (both & 0b0110u) == 0b0110u;
            if (filled && SameBox(halves[i].box, halves[j].box) &&
                std::none_of(boxes.begin(), boxes.end(),
                             [&](const DrawBox& b) { return SameBox(b, halves[i].box); }))
            {
                boxes.push_back(halves[i].box);
            }
        }
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
        {
            if (Merge(boxes[i], boxes[j]))
            {
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                j = i; // the grown box may now join one already passed
            }
        }
    }
}

} // namespace Vantri

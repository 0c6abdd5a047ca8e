/*
 * Turns triangles into their border lines and supplies the default outlined drawing, built on a
 * target's own DrawTriangles and DrawLines.
 */
#include "graphics/DrawTarget.h"

namespace Vantri
{

void EdgesOf(const Vertex* triangle, const Colour& colour, Vertex (&edges)[6])
{
    for (int k = 0; k < 3; ++k)
    {
        const Vertex& from = triangle[k];
        const Vertex& to = triangle[(k + 1) % 3];
        edges[2 * k] = {from.x, from.y, from.z, colour.r, colour.g, colour.b, colour.a};
        edges[2 * k + 1] = {to.x, to.y, to.z, colour.r, colour.g, colour.b, colour.a};
    }
}

void DrawTarget::DrawOutlinedTriangles(const Vertex* vertices, std::size_t count, const Colour& outline)
{
    // Edges share their face's depth, so they go out right after it and before the next face.
    for (std::size_t i = 0; i < count; ++i)
    {
        Vertex edges[6];
        EdgesOf(vertices + 3 * i, outline, edges);
        DrawTriangles(vertices + 3 * i, 1);
        DrawLines(edges, 3);
    }
}

} // namespace Vantri

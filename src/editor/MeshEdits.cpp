/*
 * Grows and shrinks the vertex and face lists at their end only, so the remaining entries keep
 * their indices. After a removal, RemoveVertex passes the faces and edges through Lower, and both
 * face methods fit the colour table to the face list.
 */
#include "editor/MeshEdits.h"

#include <cstdint>

#include "graphics/Mesh.h"
#include "graphics/MeshInstance.h"

namespace Vantri
{

namespace
{

void Lower(std::int32_t& index, std::size_t vertexCount)
{
    const auto last = static_cast<std::int32_t>(vertexCount == 0 ? 0 : vertexCount - 1);
    // With 4 vertices, 6 becomes 3, -1 becomes 0 and 3 stays; with none, every index ends as 0.
    if (index < 0 || static_cast<std::size_t>(index) >= vertexCount)
    {
        index = index < 0 ? 0 : last;
    }
}

} // namespace

void MeshEdits::AddVertex(Mesh& mesh)
{
    mesh.GetVertices().emplace_back(0.0f, 0.0f);
}

void MeshEdits::RemoveVertex(Mesh& mesh)
{
    std::vector<glm::vec2>& vertices = mesh.GetVertices();
    if (vertices.size() > minVertices)
    {
        vertices.pop_back();
    }
    for (MeshFace& face : mesh.GetFaces())
    {
        LowerIndices(face, vertices.size());
    }
    for (MeshEdge& edge : mesh.GetEdges())
    {
        Lower(edge.point1, vertices.size());
        Lower(edge.point2, vertices.size());
    }
}

void MeshEdits::LowerIndices(MeshFace& face, std::size_t vertexCount)
{
    Lower(face.point1, vertexCount);
    Lower(face.point2, vertexCount);
    Lower(face.point3, vertexCount);
}

void MeshEdits::AddFace(Mesh& mesh, MeshInstance& colours)
{
    mesh.GetFaces().push_back(MeshFace{0, 0, 0, 0});
    colours.ResizeColours(mesh.GetFaces().size());
}

void MeshEdits::RemoveFace(Mesh& mesh, MeshInstance& colours)
{
    std::vector<MeshFace>& faces = mesh.GetFaces();
    if (faces.size() > minFaces)
    {
        faces.pop_back();
    }
    // Runs even when the last face was kept, so the table matches the face count either way.
    colours.ResizeColours(faces.size());
}

} // namespace Vantri

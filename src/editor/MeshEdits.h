#pragma once
#include <cstddef>

namespace Vantri
{

class Mesh;
class MeshInstance;
struct MeshFace;

/// The mesh editor's rules for changing a mesh in place: a mesh keeps at least a triangle's vertices and
/// one face, every face and edge keeps indexing existing vertices, and the colour table of the instance
/// being edited keeps exactly one colour per face.
class MeshEdits
{
public:
    static constexpr std::size_t minVertices = 3;
    static constexpr std::size_t minFaces = 1;

    /// Appends the vertex (0, 0).
    static void AddVertex(Mesh& mesh);
    /// Drops the last vertex unless only `minVertices` are left, then lowers every face and edge index
    /// that no longer names a vertex to the last one.
    static void RemoveVertex(Mesh& mesh);
    /// Lowers each of the face's vertex indices that is not below `vertexCount` to `vertexCount` - 1 (a
    /// negative one, which no loaded mesh holds, becomes 0).
    static void LowerIndices(MeshFace& face, std::size_t vertexCount);
    /// Appends the face (0, 0, 0) with colour 0 and gives `colours` one colour per face.
    static void AddFace(Mesh& mesh, MeshInstance& colours);
    /// Drops the last face unless only `minFaces` is left, and gives `colours` one colour per face.
    static void RemoveFace(Mesh& mesh, MeshInstance& colours);
};

} // namespace Vantri

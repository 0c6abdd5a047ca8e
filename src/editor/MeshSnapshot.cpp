/*
 * Copies an object's editable mesh, compares two copies and writes one back. Of and ApplyTo both
 * go through FirstInstance, so they agree on which mesh is meant and when there is none. A
 * snapshot owns its lists, so later edits to the mesh leave it unchanged.
 */
#include "editor/MeshSnapshot.h"

#include "graphics/MeshInstance.h"
#include "graphics/Model.h"
#include "objects/GameObject.h"

namespace Vantri
{

namespace
{

MeshInstance* FirstInstance(const Objects::GameObject& object)
{
    const Objects::Components::Model* model = Objects::GetModel(&object);
    MeshInstance* instance = model ? model->GetInstance(0) : nullptr;
    // An instance without a mesh counts as none, so callers may dereference GetMesh once they have
    // a result.
    return instance && instance->GetMesh() ? instance : nullptr;
}

bool SameFaces(const std::vector<MeshFace>& a, const std::vector<MeshFace>& b)
{
    // Also keeps b[i] within range in the loop below.
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].point1 != b[i].point1 || a[i].point2 != b[i].point2 || a[i].point3 != b[i].point3 ||
            a[i].color != b[i].color)
        {
            return false;
        }
    }
    return true;
}

bool SameEdges(const std::vector<MeshEdge>& a, const std::vector<MeshEdge>& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].point1 != b[i].point1 || a[i].point2 != b[i].point2 || a[i].color != b[i].color)
        {
            return false;
        }
    }
    return true;
}

} // namespace

MeshSnapshot MeshSnapshot::Of(const Objects::GameObject& object)
{
    MeshSnapshot snapshot;
    const MeshInstance* instance = FirstInstance(object);
    if (!instance)
    {
        // Still invalid and with empty lists, so snapshots of two objects without a mesh compare
        // equal.
        return snapshot;
    }
    const Mesh& mesh = *instance->GetMesh();
    snapshot.valid = true;
    snapshot.vertices = mesh.GetVertices();
    snapshot.faces = mesh.GetFaces();
    snapshot.edges = mesh.GetEdges();
    snapshot.colours = instance->GetColours();
    return snapshot;
}

bool MeshSnapshot::operator==(const MeshSnapshot& other) const
{
    return valid == other.valid && vertices == other.vertices && SameFaces(faces, other.faces) &&
           SameEdges(edges, other.edges) && colours == other.colours;
}

bool MeshSnapshot::ApplyTo(Objects::GameObject& object) const
{
    MeshInstance* instance = valid ? FirstInstance(object) : nullptr;
    if (!instance)
    {
        return false;
    }
    Mesh& mesh = *instance->GetMesh();
    mesh.GetVertices() = vertices;
    mesh.GetFaces() = faces;
    mesh.GetEdges() = edges;
    // Sized before the loop, which writes every saved index: 5 saved colours may go back to an
    // instance that now has 3.
    instance->ResizeColours(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
    {
        instance->SetColour(i, colours[i]);
    }
    return true;
}

std::size_t MeshSnapshot::Bytes() const
{
    // Uses capacity, not size, because a vector's spare room takes memory too: 3 vertices in room
    // for 4 count as 4.
    return sizeof(MeshSnapshot) + vertices.capacity() * sizeof(glm::vec2) +
           faces.capacity() * sizeof(MeshFace) + edges.capacity() * sizeof(MeshEdge) +
           colours.capacity() * sizeof(Colour);
}

} // namespace Vantri

#pragma once
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "graphics/DrawTarget.h"
#include "graphics/Mesh.h"

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// What the mesh editor changes on an object, copied by value: the vertices, faces and edges of its first
/// mesh instance's mesh and that instance's colours.
class MeshSnapshot
{
public:
    /// The first part of `object`'s model as it is now; `valid` is false when it has no mesh to edit.
    static MeshSnapshot Of(const Objects::GameObject& object);
    /// True when both hold the same geometry and colours (exact comparison).
    bool operator==(const MeshSnapshot& other) const;
    bool operator!=(const MeshSnapshot& other) const { return !(*this == other); }
    /// Writes the geometry and colours back into `object`'s first mesh instance; false (nothing written)
    /// when the snapshot or the object has no mesh.
    bool ApplyTo(Objects::GameObject& object) const;
    /// About how much memory the snapshot holds, for the history's budget.
    std::size_t Bytes() const;

    bool valid = false;
    std::vector<glm::vec2> vertices;
    std::vector<MeshFace> faces;
    std::vector<MeshEdge> edges;
    std::vector<Colour> colours;
};

} // namespace Vantri

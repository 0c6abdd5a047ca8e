#include "graphics/MeshInstance.h"

#include <utility>

namespace Vantri
{

MeshInstance::MeshInstance(RegisteredMesh mesh_) : mesh(std::move(mesh_))
{
    // Without a mesh there is nothing to colour; the model never builds such an instance.
    const std::size_t faces = mesh ? mesh.Get()->GetFaces().size() : 0;
    colours.assign(faces, Colour(0.0f));
}

void MeshInstance::SetColour(std::size_t index, const Colour& colour)
{
    if (index < colours.size())
    {
        colours[index] = colour;
    }
}

} // namespace Vantri

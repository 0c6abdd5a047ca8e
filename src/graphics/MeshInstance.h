#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MathTools.h"
#include "graphics/AssetRegistry.h"
#include "graphics/DrawTarget.h"

namespace Vantri
{

/// One mesh placed in a model: it owns the mesh (and its registry entry), a colour table with one entry
/// per face of the mesh as loaded, and the mesh's placement inside the model.
class MeshInstance
{
public:
    /// Takes the mesh; the colour table gets one transparent black entry per face, the placement is identity.
    explicit MeshInstance(RegisteredMesh mesh);
    MeshInstance(const MeshInstance&) = delete;
    MeshInstance& operator=(const MeshInstance&) = delete;

    /// The owned mesh (null only for an instance built from an empty handle); it lives as long as this
    /// instance.
    Mesh* GetMesh() const { return mesh.Get(); }
    /// The mesh's registry id, the key the drawer looks it up by.
    std::int32_t MeshId() const { return mesh.Id(); }
    /// The instance's name from the model file.
    const std::string& GetName() const { return name; }
    /// Renames the instance.
    void SetName(const std::string& newName) { name = newName; }

    /// Sets entry `index`; ignored unless the index is inside the table.
    void SetColour(std::size_t index, const Colour& colour);
    /// The colour table, one entry per face as loaded.
    const std::vector<Colour>& GetColours() const { return colours; }
    /// Resizes the table (new entries transparent black), e.g. after the mesh editor adds faces.
    void ResizeColours(std::size_t count) { colours.resize(count, Colour(0.0f)); }

    /// The placement inside the model, row-major; callers may change it (e.g. to face the other way).
    Matrix4 affine;

private:
    RegisteredMesh mesh;
    std::string name;
    std::vector<Colour> colours;
};

} // namespace Vantri

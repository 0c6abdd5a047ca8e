#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <json/value.h>

namespace Vantri
{

/// A line between two vertices, with a colour index.
struct MeshEdge
{
    std::int32_t point1 = 0;
    std::int32_t point2 = 0;
    std::int32_t color = 0;
};

/// A triangle of three vertex indices in drawing order, with an index into the drawer's colour table.
struct MeshFace
{
    std::int32_t point1 = 0;
    std::int32_t point2 = 0;
    std::int32_t point3 = 0;
    std::int32_t color = 0;
};

/// Flat geometry: points, coloured triangles and edges, read from and written to
/// "Assets/Meshes/<name>.json". Every mesh constructed takes the next process-wide id. Every face and
/// edge of a loaded mesh refers to existing vertices.
class Mesh
{
public:
    /// An empty mesh (no geometry, empty name) with the next id.
    Mesh();
    /// A mesh of the given geometry and centre with the next id. Faces and edges must index `vertices`.
    Mesh(std::vector<glm::vec2> vertices, std::vector<MeshEdge> edges, std::vector<MeshFace> faces,
         glm::vec2 center);

    /// Reads the mesh `name`; the caller owns the result. A missing file loads "Error" silently; an
    /// unsafe name or a file that does not parse or holds a wrong type loads "Error" and prints one line
    /// naming the file; a missing "Error" gives an empty mesh. A version 1 file is rewritten as version 2
    /// first. Throws `Tools::Jerk` "Mesh::Load could not upgrade the mesh file" for any other version.
    static std::unique_ptr<Mesh> Load(const std::string& name);
    /// Writes this mesh to "Assets/Meshes/<name>.json", keeping top-level keys it does not write.
    /// Returns 0, or 2 (the file untouched) when the name is unsafe, a point is not a finite number (the
    /// file could not hold it whole) or the file cannot be written, with the reason in `problem` when it is
    /// not null.
    int Save(const std::string& name, std::string* problem = nullptr) const;
    /// "Assets/Meshes/" + name + ".json".
    static std::string PathOf(const std::string& name);

    /// The process-wide id this mesh took when it was built.
    std::int32_t Id() const { return id; }
    /// The "name" stored in the file (written back as the model's "meshpath").
    const std::string& GetName() const { return name; }
    /// Renames the mesh (mesh editor); the file is not touched.
    void SetName(const std::string& newName) { name = newName; }
    /// The centre as stored in the file.
    glm::vec2 GetCenter() const { return center; }
    /// The extent as stored in the file.
    glm::vec2 GetBoundingBox() const { return boundingBox; }
    /// Sets the stored extent.
    void SetBoundingBox(glm::vec2 box) { boundingBox = box; }
    /// The vertices; editors may change them in place but must keep every face and edge index valid.
    std::vector<glm::vec2>& GetVertices() { return vertices; }
    /// The vertices, read-only.
    const std::vector<glm::vec2>& GetVertices() const { return vertices; }
    /// The faces in drawing order; editors keep their indices below the vertex count.
    std::vector<MeshFace>& GetFaces() { return faces; }
    /// The faces, read-only.
    const std::vector<MeshFace>& GetFaces() const { return faces; }
    /// The edges, every one inside the vertex list.
    const std::vector<MeshEdge>& GetEdges() const { return edges; }
    /// The edges for an editor, which keeps their indices below the vertex count.
    std::vector<MeshEdge>& GetEdges() { return edges; }

private:
    std::int32_t id;
    std::vector<glm::vec2> vertices;
    std::vector<MeshEdge> edges;
    std::vector<MeshFace> faces;
    glm::vec2 center{0.0f, 0.0f};
    glm::vec2 boundingBox{0.0f, 0.0f};
    std::string name;
};

/// Rewrites the version 1 mesh file at `path` in the version 2 layout (faces take colours 0, 1, 2, ... in
/// order). False when the file is not version 1 or cannot be read; throws `JsonRead::WrongType` for a
/// value of the wrong type. A failed write is reported and the upgraded document is still returned in
/// `upgraded`.
bool UpgradeMeshFile(const std::string& path, Json::Value* upgraded = nullptr);

} // namespace Vantri

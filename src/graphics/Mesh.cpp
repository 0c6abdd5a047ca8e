/*
 * Turns mesh JSON files into Mesh objects and back. Loading runs from LoadNamed through
 * ReadDocument, which upgrades a version 1 file on the way, to FromDocument, which checks the
 * indices; bad names, missing files and unusable content are diverted to the "Error" mesh and from
 * there to an empty one. While ParseMemo is active, a parsed mesh is kept as a private copy, and a
 * later load that finds it there gets a copy of its own. Saving checks the name and the points
 * before touching the file, then merges the mesh into whatever document is already there.
 */
#include "graphics/Mesh.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/Jerk.h"
#include "engine/JsonFile.h"
#include "engine/JsonRead.h"
#include "engine/ParseMemo.h"
#include "engine/Trace.h"
#include "graphics/AssetName.h"

namespace Vantri
{

namespace
{

const char* const errorName = "Error";

// Ids start at 0 and are not handed back, so a destroyed mesh's id is not given to a later one;
// the copies made for the memo use up ids too.
std::int32_t NextId()
{
    static std::int32_t counter = 0;
    return counter++;
}

glm::vec2 ReadPoint(const Json::Value& object)
{
    return {JsonRead::Float(object, "x"), JsonRead::Float(object, "y")};
}

// The sign test comes first, so a negative index never reaches the cast to an unsigned type. With
// 3 vertices, 0 to 2 pass while -1 and 3 fail.
bool InRange(std::int32_t index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

/// Builds the mesh from a version 2 document, dropping faces and edges that name missing vertices.
std::unique_ptr<Mesh> FromDocument(const Json::Value& root, const std::string& path)
{
    std::vector<glm::vec2> vertices;
    // Vertices come first because the edge and face checks below need their final count.
    for (const Json::Value& vertex : JsonRead::Array(root, "vertex"))
    {
        vertices.push_back(ReadPoint(vertex));
    }
    std::vector<MeshEdge> edges;
    for (const Json::Value& edge : JsonRead::Array(root, "edge"))
    {
        const MeshEdge e{JsonRead::Int(edge, "point1"), JsonRead::Int(edge, "point2"),
                         JsonRead::Int(edge, "color")};
        if (InRange(e.point1, vertices.size()) && InRange(e.point2, vertices.size()))
        {
            edges.push_back(e);
        }
        else
        {
            Trace::Write("Mesh::Load: %s: dropped edge %zu (vertex index out of range)\n", path.c_str(),
                         edges.size());
        }
    }
    std::vector<MeshFace> faces;
    std::size_t index = 0;
    for (const Json::Value& face : JsonRead::Array(root, "face"))
    {
        const MeshFace f{JsonRead::Int(face, "point1"), JsonRead::Int(face, "point2"),
                         JsonRead::Int(face, "point3"), JsonRead::Int(face, "color")};
        if (InRange(f.point1, vertices.size()) && InRange(f.point2, vertices.size()) &&
            InRange(f.point3, vertices.size()))
        {
            faces.push_back(f);
        }
        else
        {
            Trace::Write("Mesh::Load: %s: dropped face %zu (vertex index out of range)\n", path.c_str(),
                         index);
        }
        // Counts dropped faces too, so the logged number is the face's position in the file: if
        // the second of three is bad, the message says 1.
        ++index;
    }
    const std::string name = JsonRead::String(root, "name");
    const glm::vec2 center = ReadPoint(JsonRead::Object(root, "center"));
    const glm::vec2 box = ReadPoint(JsonRead::Object(root, "boundingbox"));
    auto mesh = std::make_unique<Mesh>(std::move(vertices), std::move(edges), std::move(faces), center);
    mesh->SetName(name);
    mesh->SetBoundingBox(box);
    return mesh;
}

/// Reads the file as a version 2 document, upgrading a version 1 file first. Returns false when the file
/// does not exist; throws `JsonRead::WrongType` for content it cannot use and `Tools::Jerk` for other
/// versions.
bool ReadDocument(const std::string& path, Json::Value& root)
{
    JsonFile file;
    if (file.Load(path) != 0)
    {
        return false;
    }
    if (!file.ParseError().empty())
    {
        throw JsonRead::WrongType(file.ParseError());
    }
    JsonRead::RequireObject(file.root, "version");
    // Anything but version 2 goes to UpgradeMeshFile, which accepts only version 1. The Jerk
    // thrown for the rest is not among the exceptions LoadNamed handles, so it reaches the caller
    // of Mesh::Load rather than ending in the "Error" mesh.
    if (JsonRead::Version(file.root) != 2)
    {
        if (!UpgradeMeshFile(path, &root))
        {
            throw Tools::Jerk("Mesh::Load could not upgrade the mesh file");
        }
        return true;
    }
    root = std::move(file.root);
    return true;
}

/// A new mesh (with the next id) holding what `mesh` holds.
std::unique_ptr<Mesh> CopyOf(const Mesh& mesh)
{
    // This constructor takes the geometry and centre only, so name and bounding box have to be set
    // separately; a new field in Mesh needs a line here as well.
    auto copy =
        std::make_unique<Mesh>(mesh.GetVertices(), mesh.GetEdges(), mesh.GetFaces(), mesh.GetCenter());
    copy->SetName(mesh.GetName());
    copy->SetBoundingBox(mesh.GetBoundingBox());
    return copy;
}

/// The stand-in for every unusable mesh; an unusable "Error" itself becomes an empty mesh so the
/// fallback can never loop.
std::unique_ptr<Mesh> LoadNamed(const std::string& name, bool isFallback)
{
    const std::string path = Mesh::PathOf(name);
    // An empty problem text stands for a missing file and stays silent. The recursion goes one
    // level at most, because the second call passes isFallback as true and then returns the empty
    // mesh instead of calling again.
    auto fallBack = [&](const std::string& problem)
    {
        if (isFallback)
        {
            std::fprintf(stderr, "Mesh::Load: %s: %s; using an empty mesh\n", path.c_str(), problem.c_str());
            auto empty = std::make_unique<Mesh>();
            empty->SetName(errorName);
            return empty;
        }
        if (!problem.empty())
        {
            std::fprintf(stderr, "Mesh::Load: %s: %s; loading \"Error\" instead\n", path.c_str(),
                         problem.c_str());
        }
        return LoadNamed(errorName, true);
    };
    if (!IsSafeAssetName(name))
    {
        return fallBack("the name is not a plain relative asset name");
    }
    std::string text;
    if (ParseMemo::Active() && ParseMemo::ReadText(path, text))
    {
        // The kept mesh is shared and const, so the caller gets a copy with its own id that it may
        // edit without altering later loads.
        if (const auto kept = ParseMemo::Find<Mesh>("mesh", path, text))
        {
            return CopyOf(*kept);
        }
    }
    try
    {
        Json::Value root;
        if (!ReadDocument(path, root))
        {
            // A missing mesh silently shows as "Error"; only a missing "Error" is worth a line.
            return fallBack(isFallback ? "the file is missing" : "");
        }
        std::unique_ptr<Mesh> mesh = FromDocument(root, path);
        if (ParseMemo::Active() && !text.empty())
        {
            // Stores a copy rather than the mesh being returned, since the caller may edit that
            // one. Such a load therefore takes two ids, for example 7 for the result and 8 for the
            // kept copy.
            ParseMemo::Keep("mesh", path, std::move(text), std::shared_ptr<const Mesh>(CopyOf(*mesh)));
        }
        return mesh;
    }
    catch (const JsonRead::WrongType& wrong)
    {
        return fallBack(wrong.what());
    }
    catch (const Json::Exception& error)
    {
        return fallBack(error.what());
    }
}

bool Finite(glm::vec2 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

/// Empty when every point of the mesh can be written, otherwise which one cannot: a file would lose the
/// coordinate and read the point back somewhere else.
std::string UnwritablePoint(const std::vector<glm::vec2>& vertices, glm::vec2 center, glm::vec2 box)
{
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        if (!Finite(vertices[i]))
        {
            return "vertex " + std::to_string(i) + " is not a finite number";
        }
    }
    if (!Finite(center) || !Finite(box))
    {
        return "its centre or bounding box is not a finite number";
    }
    return "";
}

void WritePoint(Json::Value& target, glm::vec2 p)
{
    target["x"] = static_cast<double>(p.x);
    target["y"] = static_cast<double>(p.y);
}

} // namespace

Mesh::Mesh() : id(NextId()) {}

Mesh::Mesh(std::vector<glm::vec2> vertices_, std::vector<MeshEdge> edges_, std::vector<MeshFace> faces_,
           glm::vec2 center_)
    : id(NextId()), vertices(std::move(vertices_)), edges(std::move(edges_)), faces(std::move(faces_)),
      center(center_)
{
}

std::string Mesh::PathOf(const std::string& name)
{
    return "Assets/Meshes/" + name + ".json";
}

std::unique_ptr<Mesh> Mesh::Load(const std::string& name)
{
    return LoadNamed(name, name == errorName);
}

int Mesh::Save(const std::string& saveName, std::string* problem) const
{
    if (!IsSafeAssetName(saveName))
    {
        std::fprintf(stderr, "Mesh::Save: refusing the mesh name \"%s\"\n", saveName.c_str());
        if (problem)
        {
            *problem = "the name is not a plain relative asset name";
        }
        return 2;
    }
    if (const std::string unwritable = UnwritablePoint(vertices, center, boundingBox); !unwritable.empty())
    {
        std::fprintf(stderr, "Mesh::Save: \"%s\" not written: %s\n", saveName.c_str(), unwritable.c_str());
        if (problem)
        {
            *problem = unwritable;
        }
        return 2;
    }
    JsonFile file;
    file.LoadObject(PathOf(saveName)); // keys we do not write survive
    Json::Value& root = file.root;
    root["version"] = 2;
    root["name"] = name;
    // Written as fresh objects: an old value of another type must not make the write throw.
    root["center"] = Json::Value(Json::objectValue);
    root["boundingbox"] = Json::Value(Json::objectValue);
    WritePoint(root["center"], center);
    WritePoint(root["boundingbox"], boundingBox);
    // The arrays are built apart and then replace the old ones whole, so a mesh that lost vertices
    // or faces leaves no leftovers from the earlier file.
    Json::Value vertexArray(Json::arrayValue);
    for (const glm::vec2& v : vertices)
    {
        // append returns a reference to the new element, so the point is filled in place.
        WritePoint(vertexArray.append(Json::Value(Json::objectValue)), v);
    }
    Json::Value edgeArray(Json::arrayValue);
    for (const MeshEdge& e : edges)
    {
        Json::Value& out = edgeArray.append(Json::Value(Json::objectValue));
        out["point1"] = e.point1;
        out["point2"] = e.point2;
    }
    Json::Value faceArray(Json::arrayValue);
    for (const MeshFace& f : faces)
    {
        Json::Value& out = faceArray.append(Json::Value(Json::objectValue));
        out["point1"] = f.point1;
        out["point2"] = f.point2;
        out["point3"] = f.point3;
        out["color"] = f.color;
    }
    root["vertex"] = std::move(vertexArray);
    root["edge"] = std::move(edgeArray);
    root["face"] = std::move(faceArray);
    if (file.Save())
    {
        if (problem)
        {
            *problem = file.SaveError();
        }
        return 2;
    }
    return 0;
}

// Builds the new document completely before writing, so a value that throws on the way leaves the
// version 1 file on disk as it was. A return of false also means nothing was written.
bool UpgradeMeshFile(const std::string& path, Json::Value* upgraded)
{
    JsonFile file;
    if (file.Load(path) != 0 || !file.ParseError().empty() || !file.root.isObject())
    {
        return false;
    }
    // This is a reference to file.root, not a copy, so every read through it has to happen before
    // file.root is overwritten further down.
    const Json::Value& old = file.root;
    if (JsonRead::Version(old) != 1)
    {
        return false;
    }
    Json::Value root(Json::objectValue);
    // Reading a missing key from a const Json::Value gives null, so without this test a null
    // bounding box would be written.
    if (old.isMember("boundingbox"))
    {
        root["boundingbox"] = old["boundingbox"];
    }
    WritePoint(root["center"], ReadPoint(JsonRead::Object(old, "center")));
    Json::Value faces(Json::arrayValue);
    std::int32_t index = 0;
    for (const Json::Value& face : JsonRead::Array(old, "face"))
    {
        Json::Value& f = faces.append(Json::Value(Json::objectValue));
        f["point1"] = JsonRead::Int(face, "point1");
        f["point2"] = JsonRead::Int(face, "point2");
        f["point3"] = JsonRead::Int(face, "point3");
        // Consecutive faces take consecutive colours of the model's table.
        f["color"] = index++;
    }
    root["face"] = std::move(faces);
    root["name"] = JsonRead::String(old, "name");
    root["version"] = 2;
    Json::Value vertices(Json::arrayValue);
    for (const Json::Value& vertex : JsonRead::Array(old, "vertex"))
    {
        WritePoint(vertices.append(Json::Value(Json::objectValue)), ReadPoint(vertex));
    }
    root["vertex"] = std::move(vertices);
    // Copied, not moved, because root is still handed to the caller through upgraded after the
    // write.
    file.root = root;
    if (file.Save())
    {
        std::fprintf(stderr,
                     "Mesh::Load: %s: could not rewrite the file as version 2; using the upgrade in memory\n",
                     path.c_str());
    }
    if (upgraded)
    {
        *upgraded = std::move(root);
    }
    return true;
}

} // namespace Vantri

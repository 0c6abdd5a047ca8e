// A mesh file: loaded as the game loads one; every face and edge of the result must name a vertex, and a
// save of it must load back the same geometry (edge colours aside, which the file does not keep).
#include <cstdio>
#include <cstdlib>

#include "engine/Jerk.h"
#include "graphics/Mesh.h"
#include "support/ScratchData.h"

using namespace Vantri;

namespace
{

[[noreturn]] void Fault(const char* what)
{
    std::fprintf(stderr, "fuzz_mesh: %s\n", what);
    std::abort();
}

bool Inside(std::int32_t index, const Mesh& mesh)
{
    return index >= 0 && static_cast<std::size_t>(index) < mesh.GetVertices().size();
}

void ExpectEveryIndexInside(const Mesh& mesh)
{
    for (const MeshFace& face : mesh.GetFaces())
    {
        if (!Inside(face.point1, mesh) || !Inside(face.point2, mesh) || !Inside(face.point3, mesh))
        {
            Fault("a loaded face names a vertex that is not there");
        }
    }
    for (const MeshEdge& edge : mesh.GetEdges())
    {
        if (!Inside(edge.point1, mesh) || !Inside(edge.point2, mesh))
        {
            Fault("a loaded edge names a vertex that is not there");
        }
    }
}

bool SameFaces(const Mesh& a, const Mesh& b)
{
    const auto& x = a.GetFaces();
    const auto& y = b.GetFaces();
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
    {
        if (x[i].point1 != y[i].point1 || x[i].point2 != y[i].point2 || x[i].point3 != y[i].point3 ||
            x[i].color != y[i].color)
        {
            return false;
        }
    }
    return x.size() == y.size();
}

bool SameEdges(const Mesh& a, const Mesh& b)
{
    const auto& x = a.GetEdges();
    const auto& y = b.GetEdges();
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
    {
        // The file keeps no edge colour: a saved edge reads back with colour 0.
        if (x[i].point1 != y[i].point1 || x[i].point2 != y[i].point2)
        {
            return false;
        }
    }
    return x.size() == y.size();
}

void ExpectTheSameAfterASave(const Mesh& mesh)
{
    if (mesh.Save("FuzzSaved") != 0)
    {
        return; // reported by the save
    }
    const std::unique_ptr<Mesh> again = Mesh::Load("FuzzSaved");
    if (again->GetVertices() != mesh.GetVertices() || !SameFaces(*again, mesh) || !SameEdges(*again, mesh) ||
        again->GetCenter() != mesh.GetCenter() || again->GetBoundingBox() != mesh.GetBoundingBox() ||
        again->GetName() != mesh.GetName())
    {
        Fault("the saved mesh loads back different");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::ScratchData::Get().Write(Mesh::PathOf("Fuzz"), data, size);
    std::unique_ptr<Mesh> mesh;
    try
    {
        mesh = Mesh::Load("Fuzz");
    }
    catch (const Tools::Jerk&)
    {
        return 0; // a version no upgrade knows: the documented refusal, which the model loader reports
    }
    ExpectEveryIndexInside(*mesh);
    ExpectTheSameAfterASave(*mesh);
    return 0;
}

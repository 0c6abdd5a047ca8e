/*
 * Hands out animations by id or name, and meshes by id. The first call to AssetRegistry::Get
 * builds the registry, whose constructor runs LoadAnimations: it opens the index, passes each
 * listed name to LoadAnimation and enters what loads in one table by id and in another from name
 * to id. Meshes are only pointed at: a RegisteredMesh handle adds the entry when it takes a mesh
 * and removes it before the mesh is freed.
 */
#include "graphics/AssetRegistry.h"

#include <cstdio>

#include "engine/JsonFile.h"
#include "engine/JsonRead.h"
#include "engine/Trace.h"
#include "graphics/AssetName.h"

namespace Vantri
{

namespace
{

std::int32_t NextAnimationId()
{
    static std::int32_t counter = 0;
    return counter++;
}

std::string AnimationPath(const std::string& name)
{
    return "Assets/Animations/" + name + ".json";
}

/// Opens a version 2 animation file or index; null (with the reason traced, or printed for a damaged file)
/// when it is missing, damaged or of another version.
bool OpenVersion2(const std::string& path, JsonFile& file)
{
    if (file.Load(path) != 0)
    {
        Trace::Write("AssetRegistry: %s is missing\n", path.c_str());
        return false;
    }
    if (!file.ParseError().empty())
    {
        std::fprintf(stderr, "AssetRegistry: %s: %s; skipped\n", path.c_str(), file.ParseError().c_str());
        return false;
    }
    // The object test must come first, because jsoncpp refuses a lookup by key on an array or a
    // plain value.
    if (!file.root.isObject() || !file.root["version"].isUInt() || file.root["version"].asUInt() != 2)
    {
        Trace::Write("AssetRegistry: %s is not a version 2 file\n", path.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<Animation> LoadAnimation(const std::string& name)
{
    const std::string path = AnimationPath(name);
    if (!IsSafeAssetName(name))
    {
        std::fprintf(stderr, "AssetRegistry: refusing the animation name \"%s\"\n", name.c_str());
        return nullptr;
    }
    JsonFile file;
    if (!OpenVersion2(path, file))
    {
        return nullptr;
    }
    try
    {
        // Read everything first: only a usable file takes an animation id.
        std::string animationName = JsonRead::String(file.root, "name");
        std::vector<std::vector<glm::vec2>> frames;
        for (const Json::Value& frame : JsonRead::Array(file.root, "Frame"))
        {
            if (!frame.isArray())
            {
                throw JsonRead::WrongType("a frame is not an array");
            }
            // This reference lasts only until the next emplace_back on frames, so each pass takes
            // a fresh one.
            std::vector<glm::vec2>& points = frames.emplace_back();
            for (const Json::Value& point : frame)
            {
                points.emplace_back(JsonRead::Float(point, "x"), JsonRead::Float(point, "y"));
            }
        }
        // The id is drawn here, past everything that can throw WrongType: with the second of three
        // files damaged, the others get 0 and 1 at first start.
        auto animation = std::make_unique<Animation>();
        animation->name = std::move(animationName);
        animation->frames = std::move(frames);
        return animation;
    }
    catch (const JsonRead::WrongType& wrong)
    {
        std::fprintf(stderr, "AssetRegistry: %s: %s; skipped\n", path.c_str(), wrong.what());
        return nullptr;
    }
}

} // namespace

Animation::Animation() : id(NextAnimationId()) {}

RegisteredMesh::RegisteredMesh(std::unique_ptr<Mesh> mesh_) : mesh(std::move(mesh_))
{
    if (mesh)
    {
        AssetRegistry::Get().RegisterMesh(mesh.get());
    }
}

RegisteredMesh::~RegisteredMesh()
{
    Reset();
}

// The table needs no change, since the mesh stays at the same address; the emptied handle's
// destructor then finds nothing to remove.
RegisteredMesh::RegisteredMesh(RegisteredMesh&& other) noexcept : mesh(std::move(other.mesh)) {}

RegisteredMesh& RegisteredMesh::operator=(RegisteredMesh&& other) noexcept
{
    // Without this test, assigning a handle to itself would free the mesh it is about to take.
    if (this != &other)
    {
        Reset();
        mesh = std::move(other.mesh);
    }
    return *this;
}

void RegisteredMesh::Reset()
{
    if (mesh)
    {
        // The entry goes first, while the mesh is still there to give its id.
        AssetRegistry::Get().RemoveMesh(mesh->Id());
        mesh.reset();
    }
}

AssetRegistry& AssetRegistry::Get()
{
    static AssetRegistry registry;
    return registry;
}

AssetRegistry::AssetRegistry()
{
    meshes.max_load_factor(1.0f);
    meshes.rehash(8);
    animations.max_load_factor(1.0f);
    animations.rehash(8);
    animationIds.max_load_factor(1.0f);
    animationIds.rehash(8);
    // Runs inside the first Get call, so nothing it reaches may call Get itself: the static is
    // still being built.
    LoadAnimations();
}

RegisteredMesh AssetRegistry::LoadMesh(const std::string& name)
{
    return RegisteredMesh(Mesh::Load(name));
}

std::int32_t AssetRegistry::RegisterMesh(Mesh* mesh)
{
    if (!mesh)
    {
        return -1;
    }
    meshes[mesh->Id()] = mesh;
    return mesh->Id();
}

Mesh* AssetRegistry::GetMesh(std::int32_t id) const
{
    const auto found = meshes.find(id);
    return found == meshes.end() ? nullptr : found->second;
}

void AssetRegistry::RemoveMesh(std::int32_t id)
{
    meshes.erase(id);
}

// Calling this again loads every file anew: names move to the new ids, while the old animations
// stay reachable by their old ids.
void AssetRegistry::LoadAnimations()
{
    JsonFile index;
    if (!OpenVersion2(AnimationPath("AllAnimations"), index))
    {
        return;
    }
    const Json::Value& names = index.root["Animation"];
    if (!names.isArray())
    {
        Trace::Write("AssetRegistry: the animation index has no \"Animation\" list\n");
        return;
    }
    for (const Json::Value& name : names)
    {
        // An entry that is not a string is skipped like a file that fails to load.
        std::unique_ptr<Animation> animation = name.isString() ? LoadAnimation(name.asString()) : nullptr;
        if (!animation)
        {
            continue;
        }
        // The key is the name inside the file, not the one in the index. If animations 0 and 1
        // share a name, it maps to 1, and 0 is found only by id.
        animationIds[animation->name] = animation->id;
        const std::int32_t id = animation->id;
        animations[id] = std::move(animation);
    }
}

const Animation* AssetRegistry::GetAnimation(std::int32_t id) const
{
    const auto found = animations.find(id);
    return found == animations.end() ? nullptr : found->second.get();
}

std::int32_t AssetRegistry::AnimationId(const std::string& name) const
{
    // Uses find because operator[] would add an entry with id 0 for an unknown name, and 0 is a
    // real id.
    const auto found = animationIds.find(name);
    return found == animationIds.end() ? -1 : found->second;
}

} // namespace Vantri

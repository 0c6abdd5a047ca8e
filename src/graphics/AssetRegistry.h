#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "graphics/Mesh.h"

namespace Vantri
{

/// A sequence of frames, each an ordered list of points. Ids come from their own process-wide counter.
struct Animation
{
    /// An empty animation with the next animation id.
    Animation();
    std::int32_t id;
    std::string name;
    std::vector<std::vector<glm::vec2>> frames;
};

/// Owns one mesh and its entry in the registry's mesh table: the entry exists exactly as long as the
/// mesh, so a registered id never points at a freed mesh.
class RegisteredMesh
{
public:
    /// Holds nothing.
    RegisteredMesh() = default;
    /// Takes the mesh and enters it in the registry under its id.
    explicit RegisteredMesh(std::unique_ptr<Mesh> mesh);
    /// Removes the entry, then frees the mesh.
    ~RegisteredMesh();
    /// Takes over the mesh and its entry; `other` is left empty.
    RegisteredMesh(RegisteredMesh&& other) noexcept;
    /// Releases what this holds, then takes over `other`'s mesh and entry.
    RegisteredMesh& operator=(RegisteredMesh&& other) noexcept;
    RegisteredMesh(const RegisteredMesh&) = delete;
    RegisteredMesh& operator=(const RegisteredMesh&) = delete;

    /// The mesh (null when empty); valid while this handle holds it.
    Mesh* Get() const { return mesh.get(); }
    /// The registry id, or -1 when empty.
    std::int32_t Id() const { return mesh ? mesh->Id() : -1; }
    /// True while a mesh is held.
    explicit operator bool() const { return static_cast<bool>(mesh); }
    /// Unregisters and frees the mesh now.
    void Reset();

private:
    std::unique_ptr<Mesh> mesh;
};

/// Looks meshes up by id for the drawers, and holds the animations listed in
/// "Assets/Animations/AllAnimations.json". It does not own meshes: their owners register them.
class AssetRegistry
{
public:
    /// The process-wide registry, created (and its animation list read) on first use.
    static AssetRegistry& Get();

    /// Empty tables, then the animation list of the working directory.
    AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    /// `Mesh::Load(name)` entered in the table; every call loads the file again and yields a new id.
    /// Throws `Tools::Jerk` when the file cannot be upgraded.
    RegisteredMesh LoadMesh(const std::string& name);
    /// Enters a mesh its caller keeps alive (and removes before freeing); returns its id.
    std::int32_t RegisterMesh(Mesh* mesh);
    /// The mesh registered under `id`, or null.
    Mesh* GetMesh(std::int32_t id) const;
    /// Erases the entry; the mesh itself is untouched.
    void RemoveMesh(std::int32_t id);
    /// Number of registered meshes.
    std::size_t MeshCount() const { return meshes.size(); }

    /// Reads the animation index and every animation it lists (skipping any that cannot be read).
    void LoadAnimations();
    /// The animation with this id, or null.
    const Animation* GetAnimation(std::int32_t id) const;
    /// The id the name maps to, or -1.
    std::int32_t AnimationId(const std::string& name) const;
    /// Number of animations loaded.
    std::size_t AnimationCount() const { return animations.size(); }

private:
    std::unordered_map<std::int32_t, Mesh*> meshes;
    std::unordered_map<std::int32_t, std::unique_ptr<Animation>> animations;
    std::unordered_map<std::string, std::int32_t> animationIds;
};

} // namespace Vantri

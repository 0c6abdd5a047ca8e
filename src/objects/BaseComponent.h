#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Vantri::Objects
{
class GameObject;
}

namespace Vantri::Objects::Components
{

/// Root of every component. Components live on the general heap, zero-filled before construction,
/// and are owned by their game object.
class BaseComponent
{
public:
    /// Type id of the base class itself; concrete components report their own.
    static constexpr std::uint16_t noTypeId = 0xFFFF;

    /// Zero-filled heap memory, so fields a constructor forgets read as zero.
    static void* operator new(std::size_t size);
    /// Returns the memory to the general heap.
    static void operator delete(void* memory) noexcept;

    /// `owner` is not owned; it outlives the component because it owns it.
    BaseComponent(GameObject* owner, std::string name);
    /// Components own nothing outside themselves.
    virtual ~BaseComponent() = default;
    BaseComponent(const BaseComponent&) = delete;
    BaseComponent& operator=(const BaseComponent&) = delete;

    /// Per-frame work, called by the owner's update.
    virtual void Update() = 0;
    /// The concrete class's 16-bit type id; `noTypeId` for the base.
    virtual std::uint16_t GetTypeId() const { return noTypeId; }

    /// The key under which a level entry names this component's file ("model"), or null when it names none.
    /// Lets the level files read and write a look without the object layer knowing the drawing code.
    virtual const char* FileKey() const { return nullptr; }
    /// Loads the file a level entry names under `FileKey()`.
    virtual void LoadFile(const std::string& /*fileName*/) {}
    /// The name to write under `FileKey()`, or empty while the type's own file is in use.
    virtual std::string SavedFileName() const { return {}; }

    GameObject* owner = nullptr;
    /// "Transform", "Physics", "Collider", "Model", ... for the editor.
    std::string name;
};

} // namespace Vantri::Objects::Components

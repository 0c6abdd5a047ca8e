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

    GameObject* owner = nullptr;
    /// "Transform", "Physics", "Collider", "Model", ... for the editor.
    std::string name;
};

} // namespace Vantri::Objects::Components

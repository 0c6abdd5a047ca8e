#pragma once
#include <cstdint>
#include <string>

#include "engine/Allocator.h"

namespace Vantri::Objects
{

/// Root of every game object: arena-allocated (zero-filled, null on exhaustion), polymorphic, named by type.
class BaseGameObject : public Pallo::Allocator<BaseGameObject>
{
public:
    /// Id 0 and no name until `GameObject` and the concrete type set them.
    BaseGameObject() = default;
    /// May throw a string error; the game object manager contains it and counts the object as deleted.
    virtual ~BaseGameObject() noexcept(false) {}
    BaseGameObject(const BaseGameObject&) = delete;
    BaseGameObject& operator=(const BaseGameObject&) = delete;

    /// One frame of the object's own work.
    virtual void Update() = 0;

    /// Unique per construction, from a process-wide counter.
    std::int32_t id = 0;
    /// Type name: the archetype key and the "name" written to game state files.
    std::string name;
};

} // namespace Vantri::Objects

#pragma once
#include <cstdint>

#include "objects/BaseComponent.h"

namespace Vantri::Objects::Components
{

/// Hands out the next component type id (0, 1, 2, ...), before `main` runs.
std::uint16_t NextComponentTypeId();
/// How many component type ids have been handed out.
std::uint16_t ComponentTypeCount();

/// Gives the concrete component class T its own type id; T derives from Component<T>.
template <typename T> class Component : public BaseComponent
{
public:
    using BaseComponent::BaseComponent;

    /// Does nothing; components with per-frame work override it.
    void Update() override {}
    /// T's type id.
    std::uint16_t GetTypeId() const override { return typeId; }

    /// The key under which an object stores its T.
    static inline const std::uint16_t typeId = NextComponentTypeId();
};

} // namespace Vantri::Objects::Components

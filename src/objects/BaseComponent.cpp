/*
 * Clears a component's memory before its constructor runs, then stores its owner and name.
 */
#include "objects/BaseComponent.h"

#include <cstring>
#include <new>
#include <utility>

namespace Vantri::Objects::Components
{

void* BaseComponent::operator new(std::size_t size)
{
    // Throws when memory runs out, so the fill below never gets null.
    void* memory = ::operator new(size);
    std::memset(memory, 0, size);
    return memory;
}

void BaseComponent::operator delete(void* memory) noexcept
{
    ::operator delete(memory);
}

BaseComponent::BaseComponent(GameObject* owner_, std::string name_) : owner(owner_), name(std::move(name_)) {}

} // namespace Vantri::Objects::Components

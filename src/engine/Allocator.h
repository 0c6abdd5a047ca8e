#pragma once
#include <cstddef>
#include <cstring>

#include "engine/MemoryManager.h"

namespace Vantri::Pallo
{

/// Mixin that routes a class hierarchy's `new` and `delete` to the arena. Memory comes back zero-filled,
/// and exhaustion yields null instead of throwing, so the constructor does not run.
/// Only the root of a hierarchy derives from it: a second instance further down would make `new` ambiguous.
template <typename T> class Allocator
{
public:
    /// Returns zero-filled arena memory, or null when the arena is exhausted.
    static void* operator new(std::size_t size) noexcept
    {
        void* memory = MemoryManager::Get()->Allocate(size);
        if (memory)
        {
            std::memset(memory, 0, size);
        }
        return memory;
    }

    /// Gives the block back to the arena.
    static void operator delete(void* memory) noexcept { MemoryManager::Get()->Free(memory); }
};

} // namespace Vantri::Pallo

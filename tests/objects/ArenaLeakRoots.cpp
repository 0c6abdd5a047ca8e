#include <gtest/gtest.h>

#include "engine/MemoryManager.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace
{

// Game objects live in the arena, which the leak checker does not scan, so the components of objects that
// are meant to live until exit (the registered archetypes) would look leaked. Scanning the arena as a root
// region makes them reachable again; components of objects that really were lost are still reported.
class ArenaLeakRoots : public testing::Environment
{
public:
    void SetUp() override
    {
        const Vantri::MemoryManager* arena = Vantri::MemoryManager::Get();
        __lsan_register_root_region(arena->Head()->data, arena->Size());
    }
};

const testing::Environment* const arenaLeakRoots = testing::AddGlobalTestEnvironment(new ArenaLeakRoots());

} // namespace
#endif

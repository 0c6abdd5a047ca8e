#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/MemoryManager.h"

using namespace Vantri;

namespace
{

/// Resident memory of this process in bytes, from /proc.
double ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * 4096.0;
}

/// What the game pays the first time anything is allocated: the full pool and the 1 GiB arena,
/// then a first object.
void BM_MemoryManagerFirstUse(benchmark::State& state)
{
    double residentGrowth = 0.0;
    for (auto _ : state)
    {
        const double before = ResidentBytes();
        BlockPool pool;
        MemoryManager arena(MemoryManager::arenaSize, pool);
        benchmark::DoNotOptimize(arena.Allocate(256));
        residentGrowth = ResidentBytes() - before;
    }
    state.counters["resident_MB"] = residentGrowth / (1024.0 * 1024.0);
}
BENCHMARK(BM_MemoryManagerFirstUse)->Unit(benchmark::kMillisecond)->Iterations(20);

/// One allocation and its free with `range(0)` blocks alive, scattered among a hundred holes left by freed
/// objects of other sizes, as a level's arena looks after objects have come and gone.
void BM_ArenaAllocFree(benchmark::State& state)
{
    BlockPool pool(1 << 20);
    MemoryManager arena(MemoryManager::arenaSize, pool);
    const int live = static_cast<int>(state.range(0));
    const int holeEvery = std::max(1, live / 100);
    std::vector<void*> gone;
    for (int i = 0; i < live; ++i)
    {
        benchmark::DoNotOptimize(arena.Allocate(64 + 16 * (i % 7)));
        if (i % holeEvery == 0)
        {
            gone.push_back(arena.Allocate(32 + 16 * (i % 5)));
        }
    }
    for (void* p : gone)
    {
        arena.Free(p);
    }
    for (auto _ : state)
    {
        void* p = arena.Allocate(48);
        benchmark::DoNotOptimize(p);
        arena.Free(p);
    }
    state.counters["holes"] = static_cast<double>(arena.FreeBlockCount());
}
BENCHMARK(BM_ArenaAllocFree)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

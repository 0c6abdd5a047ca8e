#include <benchmark/benchmark.h>

#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"

using namespace Vantri;
using namespace Vantri::Objects;

namespace
{

/// The cheapest live object: no components, nothing to update.
class Token : public GameObject
{
public:
    GameObject* Clone() const override { return new Token(); }
};

/// A world of `count` objects owned by a private manager.
void Populate(GameObjectManager& world, std::int64_t count)
{
    for (std::int64_t i = 0; i < count; ++i)
    {
        world.Add(new Token());
    }
}

// Runs twice a frame; with nothing queued it must cost next to nothing whatever the world's size.
void BM_FlushDeletesNothingQueued(benchmark::State& state)
{
    GameObjectManager world;
    Populate(world, state.range(0));
    for (auto _ : state)
    {
        world.FlushDeletes();
    }
}
BENCHMARK(BM_FlushDeletesNothingQueued)->Arg(10000)->Arg(50000)->Unit(benchmark::kNanosecond);

// One expired attack in a large world: remove the newest object and add a replacement each round.
void BM_FlushDeletesOneQueued(benchmark::State& state)
{
    GameObjectManager world;
    Populate(world, state.range(0));
    for (auto _ : state)
    {
        world.Remove(world.Objects().back());
        world.FlushDeletes();
        world.Add(new Token()); // an arena allocation, far cheaper than what is measured
    }
}
BENCHMARK(BM_FlushDeletesOneQueued)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/EventManager.h"
#include "game/GameTypes.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"

using namespace Vantri;
using namespace Vantri::Objects;

namespace
{

/// Loads the state `name` into the world from the start, as a level change does.
void LoadState(const char* name)
{
    GameStateManager* states = GameStateManager::Get();
    GameObjectManager::Get()->Clear();
    EventManager::Get().ClearQueue();
    states->ChangeState(name);
}

/// False (and the benchmark skipped) unless the game's content is in the working folder.
bool ReadyToLoad(benchmark::State& state)
{
    if (!std::filesystem::exists("Assets/GameStates/MainLevel.json"))
    {
        state.SkipWithError("run from the repository root, where Assets/ is");
        return false;
    }
    if (ArchetypeRegistry::Get()->Archetypes().empty())
    {
        RegisterGameTypes();
    }
    return true;
}

// The first load of the main level in a process reads every mesh and model it uses from disk: what a
// player waits for between the menu and the first frame of the level.
void BM_LoadMainLevelFirstTime(benchmark::State& state)
{
    if (!ReadyToLoad(state))
    {
        return;
    }
    for (auto _ : state)
    {
        LoadState("MainLevel");
    }
    state.counters["objects"] = static_cast<double>(GameObjectManager::Get()->Objects().size());
}
BENCHMARK(BM_LoadMainLevelFirstTime)->Unit(benchmark::kMillisecond)->Iterations(1);

// A later load (a respawn after the lose screen, "Reset Gamestate"): the meshes are already known.
void BM_LoadMainLevelAgain(benchmark::State& state)
{
    if (!ReadyToLoad(state))
    {
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        LoadState("Halcyra");
        state.ResumeTiming();
        LoadState("MainLevel");
    }
}
BENCHMARK(BM_LoadMainLevelAgain)->Unit(benchmark::kMillisecond);

} // namespace

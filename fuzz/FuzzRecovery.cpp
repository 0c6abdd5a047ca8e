// The editor's autosaved recovery copy of a level: restored as "Restore Unsaved Work?" does it. A copy the
// restore refuses must leave the level's objects and the copy itself as they were.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "editor/EditorStatus.h"
#include "editor/LevelRecovery.h"
#include "engine/EventManager.h"
#include "game/GameTypes.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "support/SavedEntries.h"
#include "support/ScratchData.h"

using namespace Vantri;
using namespace Vantri::Objects;

namespace
{

const char* const level = "FuzzRecoveryLevel";

// The abort ends the process, which libFuzzer reports as a crash on the current input.
[[noreturn]] void Fault(const char* what)
{
    std::fprintf(stderr, "fuzz_recovery: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const Fuzz::ScratchData& scratch = Fuzz::ScratchData::Get();
    RegisterGameTypes();
    // Written once for the whole run; every input starts from this level, so its objects are the
    // baseline a refused copy is held against.
    scratch.Write(GameStateManager::Get()->PathOf(level), R"({"GameObjects": [
        {"name": "Platform", "position": {"x": 0, "y": -40}, "scale": {"x": 400, "y": 20}},
        {"name": "Fox", "position": {"x": -20, "y": 0}, "variables": {"cranes": 3}},
        {"name": "Box", "position": {"x": 60, "y": 0}},
        {"name": "Checkpoint", "position": {"x": 120, "y": 0}}
    ]})");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameStateManager* states = GameStateManager::Get();
    GameStateManager::SetChangeHook(nullptr);
    // The previous input ended by clearing the objects, so the level has to be set up again even
    // when it is already current.
    if (states->Current() == level)
    {
        states->Reset();
    }
    else
    {
        states->ChangeState(level);
    }
    // Taken before the copy is written and restored, so the comparison after a refusal covers both
    // steps.
    const Json::Value before = Fuzz::SavedEntries();
    const std::string copy = LevelRecovery::PathFor(level);
    Fuzz::ScratchData::Get().Write(copy, data, size);
    EditorStatus status;
    // Only a refusal is checked; an accepted copy is free to change the objects.
    if (!LevelRecovery::Restore(status))
    {
        if (Fuzz::SavedEntries() != before)
        {
            Fault("a refused recovery copy changed the level's objects");
        }
        if (!std::filesystem::exists(copy))
        {
            Fault("a refused recovery copy was removed");
        }
    }
    // Objects and queued events would otherwise carry over into the next input.
    GameObjectManager::Get()->Clear();
    EventManager::Get().ClearQueue();
    return 0;
}

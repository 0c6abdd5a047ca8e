// A level (game state) file: loaded as the game loads one, its objects run for one frame without a window,
// then saved and loaded again. A save writes the level as authored, not what the frame did to it, so the
// reload must rebuild exactly the objects the first load built.
#include <cstdio>
#include <cstdlib>

#include "engine/EventManager.h"
#include "engine/FrameRateController.h"
#include "game/GameTypes.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "objects/PhysicsWorld.h"
#include "player/TransformationGraph.h"
#include "support/SavedEntries.h"
#include "support/ScratchData.h"

using namespace Vantri;
using namespace Vantri::Objects;

namespace
{

constexpr float dt = 1.0f / 60.0f;

/// One frame as the engine runs it, without the window, the sound and the editor.
void RunOneFrame()
{
    TransformationGraph::Get()->Update();
    GameObjectManager::Get()->FlushDeletes();
    PhysicsWorld::Get()->Step(GameObjectManager::Get()->Objects(), dt);
    GameObjectManager::Get()->Update();
    FrameRateController::Get()->EndFrame();
    EventManager::Get().EndFrame();
}

/// Saves the world and loads the file back; a difference from the objects as first loaded (`before`) is a
/// fault, shown and aborted on.
void ExpectTheSameAfterASave(const Json::Value& before)
{
    GameStateManager* states = GameStateManager::Get();
    GameStateManager::SetChangeHook(nullptr);
    if (!states->Save("FuzzSaved"))
    {
        return; // reported by the save; nothing was written to read back
    }
    states->Reset();
    const Json::Value after = Fuzz::SavedEntries();
    if (after != before)
    {
        std::fprintf(stderr, "fuzz_level: the saved level loads back different\nsaved:\n%s\nloaded:\n%s\n",
                     before.toStyledString().c_str(), after.toStyledString().c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::ScratchData::Get();
    FrameRateController::Get()->SetFixedDt(dt);
    FrameRateController::Get()->EndFrame();
    RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::ScratchData& scratch = Fuzz::ScratchData::Get();
    GameStateManager* states = GameStateManager::Get();
    scratch.Write(states->PathOf("Fuzz"), data, size);
    GameStateManager::SetChangeHook(nullptr);
    states->ChangeState("Fuzz");
    const Json::Value loaded = Fuzz::SavedEntries();
    RunOneFrame();
    // A frame may take the game elsewhere (the fox on a `Win`, a timer run out): what it left is another
    // level, not the one read, so there is nothing to compare.
    if (states->Current() == "Fuzz")
    {
        ExpectTheSameAfterASave(loaded);
    }
    // The next input starts from an empty world and a state of another name.
    GameStateManager::SetChangeHook(nullptr);
    states->ChangeState("FuzzEmpty");
    return 0;
}

// The transformation graph: read as the game reads it, then every form it offers is applied to a fox, God
// Mode is switched on and off, and the fox runs a frame in each form.
#include "engine/EventManager.h"
#include "engine/FrameRateController.h"
#include "game/GameTypes.h"
#include "objects/GameObjectManager.h"
#include "objects/GameSession.h"
#include "player/TransformationGraph.h"
#include "support/ScratchData.h"

using namespace Vantri;
using namespace Vantri::Objects;

namespace
{

constexpr int deepest = 8; // longer sequences than any form needs; a graph may nest much deeper

/// Applies every form node under `node` (the graph's own checked copy), depth first.
void ApplyEveryForm(TransformationGraph& graph, const Json::Value& node, int depth)
{
    if (!node.isObject() || depth > deepest)
    {
        return;
    }
    if (node.isMember("TRANSFORM"))
    {
        graph.ApplyNode(node);
        GameObjectManager::Get()->Update();
    }
    for (const char* child : {"UP", "DOWN", "LEFT", "RIGHT", "DRAGON"})
    {
        if (node.isMember(child))
        {
            ApplyEveryForm(graph, node[child], depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::ScratchData::Get();
    FrameRateController::Get()->SetFixedDt(1.0f / 60.0f);
    FrameRateController::Get()->EndFrame();
    RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::ScratchData::Get().Write("Assets/Transformations.json", data, size);
    TransformationGraph::Destroy();
    GameObjectManager::Get()->AddByName("Fox"); // reads the graph and becomes its player
    TransformationGraph& graph = *TransformationGraph::Get();
    ApplyEveryForm(graph, graph.Cursor(), 0);
    for (const bool godMode : {true, false})
    {
        GameSession::Current().godMode = godMode;
        graph.Update();
        GameObjectManager::Get()->Update();
    }
    GameObjectManager::Get()->Clear();
    EventManager::Get().ClearQueue();
    return 0;
}

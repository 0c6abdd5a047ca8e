#include "engine/Engine.h"

#include "engine/EventManager.h"
#include "engine/FrameRateController.h"
#include "engine/FrameStats.h"
#include "engine/LaunchOptions.h"
#include "engine/Random.h"
#include "input/InputManager.h"

namespace Vantri
{

namespace
{

Engine*& Instance()
{
    static Engine* instance = nullptr;
    return instance;
}

// Frame and start-up steps of subsystems the game does not have yet. Each becomes a call into its
// manager when that subsystem lands; until then the step does nothing and the order stays as it is.
void CreateGraphics() {}
void CreateCamera() {}
void CreateGameStateManager() {}
void CreateGameObjectManager() {}
void CreateInput() { InputManager::Get(); }
void CreatePhysicsWorld() {}
void InitAudio() {}
void CreateTransformationGraph() {}
void RegisterArchetypes() {}
void LoadSounds() {}
void StartMusic() {}
void LoadFirstState(const std::string& /*name*/) {}

void UpdateAudio() {}
void BeginGraphicsFrame() {}
void UpdateInput() { InputManager::Get()->Update(); }
void UpdateTransformationGraph() {}
void FlushDeletions() {}
void StepPhysics() {}
void UpdateObjects() {}
void UpdateCamera() {}
void EditorFrameStep() {}
void RenderAndSwap() {}

void ShutdownAudio() {}
void DestroyPhysicsWorld() {}
void DestroyInput() { InputManager::Destroy(); }
void DestroyGameObjectManager() {}
void DestroyGameStateManager() {}
void DestroyCamera() {}
void DestroyGraphics() {}
void ShutdownEditor() {}
void DestroyTransformationGraph() {}

} // namespace

Engine* Engine::Get()
{
    Engine*& instance = Instance();
    if (!instance)
    {
        instance = new Engine();
        instance->StartUp();
    }
    return instance;
}

void Engine::Destroy()
{
    delete Instance();
    Instance() = nullptr;
}

void Engine::StartUp()
{
    CreateGraphics();
    CreateCamera();
    CreateGameStateManager();
    CreateGameObjectManager();
    CreateInput();
    CreatePhysicsWorld();
    InitAudio();
    FrameRateController::Get()->SetFixedDt(LaunchOptions::Current().fixedDt);
    CreateTransformationGraph();
    RegisterArchetypes();
    SeedRandom();
    LoadSounds();
    StartMusic();
    LoadFirstState(LaunchOptions::Current().state);
    running = true;
}

void Engine::Update()
{
    UpdateAudio();
    BeginGraphicsFrame();
    UpdateInput();
    UpdateTransformationGraph();
    FlushDeletions();
    StepPhysics();
    UpdateObjects();
    UpdateCamera();
    EditorFrameStep();
    UpdateAudio();
    RenderAndSwap();
    FrameRateController::Get()->EndFrame();
    FrameStats::Get().AddFrame(FrameRateController::Get()->MeasuredFrameTime());
    EventManager::Get().EndFrame();
}

Engine::~Engine()
{
    ShutdownAudio();
    DestroyPhysicsWorld();
    DestroyInput();
    DestroyGameObjectManager();
    DestroyGameStateManager();
    DestroyCamera();
    DestroyGraphics();
    FrameRateController::Destroy();
    ShutdownEditor();
    DestroyTransformationGraph();
}

} // namespace Vantri

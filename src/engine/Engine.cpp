/*
 * Builds, runs and tears down the game through one heap-allocated engine. The first Get creates it
 * and runs StartUp, which brings up the managers, registers archetypes, starts the music and
 * enters the first state. Update then runs one frame in a fixed order: input before physics,
 * physics before objects, the editor before rendering, and timing and queued events last. Destroy
 * deletes the engine, whose destructor shuts the managers down one by one. The small free
 * functions each wrap one step, so the order of calls is what to watch when changing anything
 * here.
 */
#include "engine/Engine.h"

#include "audio/AudioManager.h"
#include "editor/Editor.h"
#include "engine/EventManager.h"
#include "engine/FrameRateController.h"
#include "engine/FrameStats.h"
#include "engine/LaunchOptions.h"
#include "engine/Random.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "input/InputManager.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "objects/PhysicsWorld.h"
#include "player/TransformationGraph.h"

namespace Vantri
{

namespace
{

// Returns a reference, so Get and Destroy can assign the pointer itself.
Engine*& Instance()
{
    static Engine* instance = nullptr;
    return instance;
}

// Frame and start-up steps of subsystems the game does not have yet. Each becomes a call into its
// manager when that subsystem lands; until then the step does nothing and the order stays as it is.
void CreateGraphics()
{
    GraphicsManager::Get();
}
void CreateCamera()
{
    Camera::Get();
}
void CreateGameStateManager()
{
    // The hook captures nothing and looks the camera up when it runs, so it holds no pointer that
    // could go stale.
    Objects::GameStateManager::Get()->SetLoadedHook([] { Camera::Get()->Reset(); });
}
void CreateGameObjectManager()
{
    Objects::GameObjectManager::Get();
}
// Every SDL event reaches the editor's UI first; closing the window asks before it ends the game.
void CreateInput()
{
    InputManager::Get()->SetEventObserver([](const SDL_Event& event) { Editor::Get()->ProcessEvent(event); });
    InputManager::Get()->SetExitRequest([] { Editor::Get()->RequestExit(); });
}
void CreatePhysicsWorld()
{
    Objects::PhysicsWorld::Get();
}
void InitAudio()
{
    AudioManager::Init();
}
void CreateTransformationGraph()
{
    TransformationGraph::Get();
}
void RegisterArchetypes()
{
    Objects::ArchetypeRegistry::Get()->RegisterAll();
}
void LoadSounds()
{
    AudioManager::LoadAll();
}
// Both tracks run in step from the start; the pause menu cross-fades between them by channel volume.
void StartMusic()
{
    AudioManager::PlayMusic(0);
    AudioManager::PlayMusic(1);
    AudioManager::SetAmbienceVolume(1.1f);
    AudioManager::SetMusicVolume(1.0f);
    AudioManager::SetEffectsVolume(1.0f);
    // Track 1 keeps playing at zero volume, so raising its volume later brings it in at the right
    // position.
    AudioManager::SetMusicTrackVolume(1, 0.0f);
}
void LoadFirstState(const std::string& name)
{
    Objects::GameStateManager::Get()->ChangeState(name);
}

void UpdateAudio()
{
    AudioManager::Update();
}
void BeginGraphicsFrame()
{
    GraphicsManager::Get()->BeginFrame();
}
void UpdateInput()
{
    InputManager::Get()->Update();
}
void UpdateTransformationGraph()
{
    TransformationGraph::Get()->Update();
}
void FlushDeletions()
{
    Objects::GameObjectManager::Get()->FlushDeletes();
}
void StepPhysics()
{
    Objects::PhysicsWorld::Get()->Step();
}
void UpdateObjects()
{
    Objects::GameObjectManager::Get()->Update();
}
void UpdateCamera()
{
    Camera::Get()->EdgeScroll();
}
void EditorFrameStep()
{
    Editor::Get()->FrameStep();
}
void RenderAndSwap()
{
    GraphicsManager::Get()->EndFrame();
}

void ShutdownAudio()
{
    AudioManager::Shutdown();
}
void DestroyPhysicsWorld()
{
    Objects::PhysicsWorld::Destroy();
}
void DestroyInput()
{
    InputManager::Destroy();
}
void DestroyGameObjectManager()
{
    Objects::GameObjectManager::Destroy();
}
void DestroyGameStateManager()
{
    Objects::GameStateManager::Destroy();
}
void DestroyCamera()
{
    Camera::Destroy();
}
void DestroyGraphics()
{
    GraphicsManager::Destroy();
}
void ShutdownEditor()
{
    Editor::Destroy();
}
void DestroyTransformationGraph()
{
    TransformationGraph::Destroy();
}

} // namespace

Engine* Engine::Get()
{
    Engine*& instance = Instance();
    if (!instance)
    {
        // The pointer is stored before StartUp runs, so a call to Get from inside start-up returns
        // this engine instead of building a second one.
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
    // A step of 0 leaves frames measured. The controller's clock is running by now, so the first
    // measured frame includes the loading below.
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
    // Comes before the physics step and the object updates, so neither visits an object that this
    // flush deletes.
    FlushDeletions();
    StepPhysics();
    UpdateObjects();
    UpdateCamera();
    EditorFrameStep();
    UpdateAudio();
    RenderAndSwap();
    // Sets the dt that the next frame's steps read; the steps above ran with the previous frame's
    // value.
    FrameRateController::Get()->EndFrame();
    // Must follow the controller's EndFrame, which updates the measured time read here.
    FrameStats::Get().AddFrame(FrameRateController::Get()->MeasuredFrameTime());
    EventManager::Get().EndFrame();
}

Engine::~Engine()
{
    ShutdownAudio();
    DestroyPhysicsWorld();
    // Goes before the editor, because the input hooks call into it.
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

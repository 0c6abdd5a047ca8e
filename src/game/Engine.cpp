#include "game/Engine.h"

#include "audio/AudioManager.h"
#include "editor/Editor.h"
#include "editor/EditorLayout.h"
#include "engine/EventManager.h"
#include "engine/FrameRateController.h"
#include "engine/FrameStats.h"
#include "engine/LaunchOptions.h"
#include "engine/Random.h"
#include "engine/VideoSettings.h"
#include "game/GameTypes.h"
#include "game/KeptSettings.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "input/InputManager.h"
#include "interface/MenuNavigator.h"
#include "objects/CheckboxValues.h"
#include "objects/GameObjectManager.h"
#include "objects/GameSession.h"
#include "objects/GameStateManager.h"
#include "objects/PhysicsWorld.h"
#include "player/TransformationGraph.h"
#include "world/Collectable.h"

namespace Vantri
{

namespace
{

constexpr unsigned fixedStepSeed = 1;

Engine*& Instance()
{
    static Engine* instance = nullptr;
    return instance;
}

// Every SDL event reaches the editor's UI first; closing the window asks before it ends the game.
void ConnectInputToEditor()
{
    InputManager::Get()->SetEventObserver([](const SDL_Event& event) { Editor::Get()->ProcessEvent(event); });
    InputManager::Get()->SetExitRequest([] { Editor::Get()->RequestExit(); });
    InputManager::Get()->SetKeyboardCapture([] { return Editor::Get()->TypingInUi(); });
}

// Both tracks run in step from the start; the pause menu cross-fades between them by channel volume.
void StartMusic()
{
    AudioManager::PlayMusic(0);
    AudioManager::PlayMusic(1);
    AudioManager::SetMusicTrackVolume(1, 0.0f);
}

// The frames run so far times the fixed step: a clock that two runs of the same input share.
std::int64_t SteppedMilliseconds()
{
    const FrameRateController* frames = FrameRateController::Get();
    return static_cast<std::int64_t>(static_cast<double>(frames->frameCount) * frames->FixedDt() * 1000.0);
}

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

void Engine::DestroyAtExit()
{
    if (Instance())
    {
        Instance()->processEnding = true;
    }
    Destroy();
}

void Engine::StartUp()
{
    GraphicsManager::Get(); // window, context, renderer, letters
    // F11 and the checkboxes flip this entry; it must start as the window does, or the first F11 on a
    // full-screen start would change nothing.
    CheckboxValues["fullscreen"] = VideoSettings::Fullscreen();
    Editor::Get();                                       // its UI starts on the game window
    Editor::Get()->KeepLayoutIn(EditorLayout::PathIn()); // the windows stand where this player left them
    Camera::Get();
    Objects::GameStateManager::Get()->SetLoadedHook(
        []
        {
            Camera::Get()->Reset();
            MenuNavigator::Current().ScreenOpened();
            FrameStats::Get().EnterState(Objects::GameStateManager::Get()->Current());
            // A repeatable run stays repeatable however long its menus took: a button's sound draws from
            // the same numbers an enemy's tumble does, so every level starts on the same draws.
            if (LaunchOptions::Current().fixedDt > 0.0f)
            {
                SeedRandom(fixedStepSeed);
            }
        });
    Objects::GameObjectManager::Get()->AddDeleteObserver([](Objects::GameObject* object)
                                                         { Editor::Get()->OnObjectDeleted(object); });
    ConnectInputToEditor();
    Objects::PhysicsWorld::Get();
    AudioManager::Init();
    FrameRateController::Get()->SetFixedDt(LaunchOptions::Current().fixedDt);
    TransformationGraph::Get();
    RegisterGameTypes();
    // A fixed time step asks for a run that can be repeated: an enemy's tumble must then fall the same way,
    // and the pick-ups bob to the same height in the same frame, so screenshots of two runs match.
    if (LaunchOptions::Current().fixedDt > 0.0f)
    {
        SeedRandom(fixedStepSeed);
        Objects::Collectable::SetClock(&SteppedMilliseconds);
    }
    else
    {
        SeedRandom();
        Objects::Collectable::SetClock(nullptr);
    }
    AudioManager::LoadAll();
    StartMusic();
    ApplyKeptSettings(); // the volumes, the assist options
    Objects::GameStateManager::Get()->ChangeState(LaunchOptions::Current().state);
    GameSession::Current().running = true;
}

void Engine::Update()
{
    FrameStats::Get().BeginFrame();
    AudioManager::Update();
    GraphicsManager::Get()->BeginFrame();
    InputManager::Get()->Update();
    TransformationGraph::Get()->Update();
    Objects::GameObjectManager::Get()->FlushDeletes();
    Objects::PhysicsWorld::Get()->Step();
    Objects::GameObjectManager::Get()->Update(); // updates and draws every object, then flushes again
    MenuNavigator::Current().Update();           // after the widgets have sized themselves this frame
    Camera::Get()->EdgeScroll();
    Editor::Get()->FrameStep();
    AudioManager::Update();
    GraphicsManager::Get()->EndFrame(); // render, swap, clear
    FrameRateController::Get()->EndFrame();
    FrameStats::Get().AddFrame(FrameRateController::Get()->MeasuredFrameTime());
    EventManager::Get().EndFrame(); // this frame's queued events, seen by the next frame's updates
}

Engine::~Engine()
{
    KeepSettings();
    if (processEnding)
    {
        AudioManager::ShutdownForExit();
    }
    else
    {
        AudioManager::Shutdown();
    }
    Objects::PhysicsWorld::Destroy();
    InputManager::Destroy();
    Objects::GameObjectManager::Destroy(); // deletes every live object
    Objects::GameStateManager::Destroy();
    Camera::Destroy();
    if (processEnding)
    {
        GraphicsManager::LeaveForExit();
    }
    else
    {
        GraphicsManager::Destroy();
    }
    FrameRateController::Destroy();
    Editor::Destroy();
    TransformationGraph::Destroy();
    GameSession::Current().running = false;
}

} // namespace Vantri

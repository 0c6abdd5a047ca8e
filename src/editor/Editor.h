#pragma once
#include <cstdint>

#include <SDL.h>

#include "engine/Events.h"
#include "engine/JsonFile.h"
#include "engine/Singleton.h"

struct ImFont;

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// The in-game editor and the host of every UI window (editor, pause menu, dialogs). One per run: the
/// graphics manager creates it with the game window; without a window it keeps its flags and skips the UI.
class Editor
{
public:
    /// The editor, created without a window on first use.
    static Editor* Get();
    /// The editor if one exists, else null; never creates one.
    static Editor* Find();
    /// Shuts the UI down (if still up) and frees the editor; pointers to it become invalid.
    static void Destroy();

    /// Starts the UI library on this window and context (no-op when either is null or a UI is running).
    void AttachWindow(SDL_Window* window, SDL_GLContext context);
    /// Stops the UI library; must run while the context that `AttachWindow` was given is still alive.
    void DetachWindow();
    /// True while the UI library runs on a window.
    bool HasUi() const { return uiReady; }

    /// The per-frame UI step: new UI frame, pause flag, selection upkeep, the one window or dialog that
    /// applies, viewport, and the UI drawn over the game picture.
    void FrameStep();
    /// True while the main editor window is shown.
    bool IsOpen() const { return isOpen; }
    /// Hands one SDL event to the UI library (ignored without a UI).
    void ProcessEvent(const SDL_Event& event);
    /// Asks for the "Exit?" confirmation.
    void RequestExit() { exitRequested = true; }
    /// Forgets the selection if it is `object`, which is being deleted; the object is not touched.
    void OnObjectDeleted(const Objects::GameObject* object);

    Objects::GameObject* player = nullptr;
    bool godMode = false;
    ImFont* uiFont = nullptr;
    SDL_Window* window = nullptr;
    bool isOpen = false;
    bool cheatsOpen = false;
    bool demoWindowOpen = false;
    bool meshEditorOpen = false;
    bool resetWindowSize = true;
    bool mouseOverUi = false;
    bool noDialogOpen = true;
    bool cameraMouseControls = false;
    bool cameraKeyboardControls = true;
    bool clickAndHoldZoom = false;
    float cameraMoveSpeed = 1.0f;
    Objects::GameObject* selectedObject = nullptr;
    bool saveStateAsRequested = false;
    bool changeStateRequested = false;
    bool resetStateRequested = false;
    bool deleteRequested = false;
    bool saveObjectAsRequested = false;
    bool loadModelRequested = false;
    bool exitRequested = false;
    bool pauseMenuOpen = false;
    bool optionsRequested = false;
    bool restartRequested = false;
    bool mainMenuRequested = false;
    bool howToPlayRequested = false;
    bool creditsRequested = false;
    bool cheatPending = false;
    std::int32_t cheatChoice = 0;
    bool showTitleBar = true;
    bool showBorders = false;
    bool resizable = true;
    bool movable = true;
    bool showScrollbars = true;
    bool collapsible = true;
    bool showMenuBar = true;
    KeyEvent lastKeys;
    bool ctrlDown = false;
    bool shiftDown = false;
    bool altDown = false;
    bool dragging = false;
    float dragOffset[2] = {0.0f, 0.0f};
    bool savedGravity = false;
    JsonFile settingsDocument;

private:
    friend class Singleton<Editor>;
    Editor();
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    static void OnKeys(void* self, BaseEvent* event);
    /// The global keys: backquote toggles the editor, F11 full screen; also tracks the modifier keys.
    void HandleKeys(const KeyEvent& keys);
    /// After the platform layer's frame start: the fixed time step and a scripted pointer for the UI.
    void OverrideUiInput();
    void UpkeepSelection();
    void DrawWindows();
    void RenderUi();

    bool uiReady = false;
};

} // namespace Vantri

#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include <SDL.h>

#include "editor/EditorClipboard.h"
#include "editor/EditorStatus.h"
#include "editor/GridSnap.h"
#include "editor/HeldGroup.h"
#include "editor/LevelRecovery.h"
#include "editor/LiveReload.h"
#include "editor/ObjectOutliner.h"
#include "editor/ObjectPalette.h"
#include "editor/RectangleSelect.h"
#include "editor/SelectionSet.h"
#include "editor/UnsavedGuard.h"
#include "engine/Events.h"
#include "engine/JsonFile.h"
#include "engine/Singleton.h"
#include "graphics/EditorLink.h"
#include "objects/GameSession.h"

struct ImFont;

namespace Vantri
{

class EditorMainWindow;

namespace Objects
{
class GameObject;
}

/// The in-game editor and the host of every UI window (editor, pause menu, dialogs). One per run: the
/// graphics manager creates it with the game window; without a window it keeps its flags and skips the UI.
class Editor : public EditorLink
{
public:
    /// The editor, created without a window on first use.
    static Editor* Get();
    /// The editor if one exists, else null; never creates one.
    static Editor* Find();
    /// Shuts the UI down (if still up) and frees the editor; pointers to it become invalid.
    static void Destroy();

    /// Starts the UI library on this window and context (no-op when either is null or a UI is running).
    void AttachWindow(SDL_Window* window, SDL_GLContext context) override;
    /// Stops the UI library; must run while the context that `AttachWindow` was given is still alive.
    void DetachWindow() override;
    /// True while the UI library runs on a window.
    bool HasUi() const { return uiReady; }
    /// Keeps the UI windows' places and sizes in the file at `path` (read as the UI starts, written as they
    /// change); with none, as at first, every run starts from the default layout. Once the running UI has
    /// read its layout, it keeps that file until it stops.
    void KeepLayoutIn(const std::string& path);

    /// The per-frame UI step: new UI frame, pause flag, selection upkeep, the one window or dialog that
    /// applies, viewport, and the UI drawn over the game picture.
    void FrameStep();
    /// True while the main editor window is shown.
    bool IsOpen() const override { return isOpen; }
    bool CameraMouseControls() const override { return cameraMouseControls; }
    bool MouseOverUi() const override { return mouseOverUi; }
    float CameraMoveSpeed() const override { return cameraMoveSpeed; }
    /// Hands one SDL event to the UI library (ignored without a UI).
    void ProcessEvent(const SDL_Event& event);
    /// Asks for the "Exit?" confirmation.
    void RequestExit() { exitRequested = true; }
    /// Forgets `object`, which is being deleted, wherever the editor holds it (the selection, a drag); the
    /// object is not touched.
    void OnObjectDeleted(const Objects::GameObject* object);
    /// Selects `object` alone (none for null) while the editor is open, marking it as selected.
    void SelectObject(Objects::GameObject* object);
    /// The UI window flags the view toggles ask for (title bar, resizing, moving, scrollbars, collapsing,
    /// menu bar), shared by the editor window and the mesh editor.
    int ViewFlags() const;
    /// True while a UI text field has the keyboard: keys then go to the field, not to the editor's shortcuts.
    bool TypingInUi() const;
    /// True while any of the editor's dialogs (or the exit confirmation) is asked for.
    bool AnyDialogRequested() const;
    /// "Play"/"Pause" (F5): runs the game under the open editor, or holds it again; says which.
    void TogglePlay();
    /// Holds or frees the frame clock as the session says, at once rather than at the next UI step.
    static void ApplyHold();

    // The session owns these: the game reads them there, and the editor's windows set them under these names.
    Objects::GameObject*& player = GameSession::Current().player;
    bool& godMode = GameSession::Current().godMode;
    bool& isOpen = GameSession::Current().editorOpen;
    bool& cheatsOpen = GameSession::Current().cheatsOpen;
    bool& exitRequested = GameSession::Current().exitRequested;
    bool& pauseMenuOpen = GameSession::Current().pauseMenuOpen;
    bool& playing = GameSession::Current().editorPlaying;
    ImFont* uiFont = nullptr;
    SDL_Window* window = nullptr;
    bool demoWindowOpen = false;
    bool meshEditorOpen = false;
    bool mouseOverUi = false;
    bool noDialogOpen = true;
    bool cameraMouseControls = false;
    bool cameraKeyboardControls = true;
    bool clickAndHoldZoom = false;
    float cameraMoveSpeed = 1.0f;
    /// Every selected object (Shift+click, a rectangle); each is outlined.
    SelectionSet selection;
    /// The selected object the object editor shows (the last clicked), or null.
    Objects::GameObject* const& selectedObject = selection.Primary();
    /// The other selected objects carried along while one of them is dragged.
    HeldGroup held;
    /// The rectangle dragged from empty space to select what lies inside it.
    RectangleSelect rectangle;
    /// The left button's press being handed out to the objects under it: whether one took it, the one a
    /// Shift+click toggled, and the selection before it.
    bool pressTaken = false;
    Objects::GameObject* pressToggled = nullptr;
    std::vector<Objects::GameObject*> pressSelection;
    bool saveStateAsRequested = false;
    bool changeStateRequested = false;
    bool resetStateRequested = false;
    bool deleteRequested = false;
    bool saveObjectAsRequested = false;
    bool loadModelRequested = false;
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
    /// Where the grabbed object stood when grabbed: let go there, the press was a plain click.
    float grabbedAt[2] = {0.0f, 0.0f};
    bool savedGravity = false;
    JsonFile settingsDocument;
    /// The live objects as the "GameObjects" section last listed them.
    std::vector<Objects::GameObject*> objectList;
    /// The outcome of the last save, load or state change, shown for a few seconds.
    EditorStatus status;
    /// Asks "Save", "Discard" or "Cancel" before unsaved changes to the level would be lost.
    UnsavedGuard guard;
    /// Autosaves the unsaved level to a recovery copy and offers the copy back when the level reopens.
    LevelRecovery recovery;
    /// Grid snapping for dragging and pasting (Alt+G), and the grid drawn over the game while it is on.
    GridSnap grid;
    /// The copied object (Ctrl+C), kept across game states.
    EditorClipboard clipboard;
    /// Reloads meshes, models and the level when another program changes their files.
    LiveReload liveReload;
    /// The object types to place with a click in the level.
    ObjectPalette palette;
    /// The filterable list of the live objects.
    ObjectOutliner outliner;

private:
    friend class Singleton<Editor>;
    Editor();
    ~Editor() override;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    static void OnKeys(void* self, BaseEvent* event);
    static void OnFocusKey(void* self, BaseEvent* event);
    static void OnObjectClicked(void* self, BaseEvent* event);
    static void OnMouse(void* self, BaseEvent* event);
    /// Start does what Escape does; B backs out of the open dialog or menu.
    static void OnPad(void* self, BaseEvent* event);
    /// Escape or Start: back out of the open dialog or menu, or else open or close the pause menu.
    void OnEscapeOrStart();
    /// Before every state switch or reload: while the editor is open with unsaved changes, a switch the
    /// game asks for waits for the designer's answer; any switch that goes ahead starts a fresh history.
    static bool AllowStateChange(const std::string& name, bool reload);
    /// The global keys (backquote toggles the editor, F11 full screen), the modifiers, then the editor's
    /// shortcuts while its window is the one shown and no dialog or text field has the keyboard.
    void HandleKeys(const KeyEvent& keys);
    /// Waits for the font atlas on the first frame, then starts the UI's frame with this frame's input.
    void BeginUiFrame();
    /// After the platform layer's frame start: the fixed time step and a scripted pointer for the UI.
    void OverrideUiInput();
    void UpkeepSelection();
    void DrawWindows();
    void RenderUi();

    bool uiReady = false;
    /// Where the windows' places and sizes are kept for this user; empty when nowhere.
    std::string layoutPath;
    /// Whether the layout file was read for the UI running now.
    bool layoutRead = false;
    /// The UI font's atlas, rasterised on a worker from start-up until the first UI frame needs it.
    std::future<void> fontAtlasBuilt;
    std::unique_ptr<EditorMainWindow> mainWindow;
};

} // namespace Vantri

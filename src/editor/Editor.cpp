#include "editor/Editor.h"

#include "engine/Singleton.h"

#include <cstdio>

#include <GL/glew.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "editor/CameraControls.h"
#include "editor/Cheats.h"
#include "editor/DialogNavigation.h"
#include "editor/Dialogs.h"
#include "editor/EditHistory.h"
#include "editor/EditorKeys.h"
#include "editor/EditorLayout.h"
#include "editor/EditorMainWindow.h"
#include "editor/EditorSelection.h"
#include "editor/PauseMenu.h"
#include "engine/EventManager.h"
#include "engine/FrameRateController.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Window.h"
#include "input/InputManager.h"
#include "input/InputScript.h"
#include "objects/CheckboxValues.h"
#include "objects/GameObject.h"
#include "objects/GameStateManager.h"

namespace Vantri
{

namespace
{

constexpr const char* fontPath = "./Assets/Fonts/Lato-Regular.ttf";
constexpr float fontSize = 32.0f;

bool Readable(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
    {
        return false;
    }
    std::fclose(file);
    return true;
}

} // namespace

Editor::Editor() : settingsDocument("editorsettings.json"), mainWindow(std::make_unique<EditorMainWindow>())
{
    // A new editor starts with every screen closed, as a new run does.
    GameSession::Current().Reset();
    if (!settingsDocument.ParseError().empty())
    {
        std::printf("Editor: \"%s\" does not parse: %s; the editor keeps its defaults\n",
                    settingsDocument.Path().c_str(), settingsDocument.ParseError().c_str());
    }
    // In this order: the shortcuts see a key before the focus key does; the end of a drag is seen before
    // the objects under the mouse raise the clicks of a new one.
    EventManager::Get().Subscribe<KeyEvent>(this, OnKeys);
    EventManager::Get().Subscribe<KeyEvent>(this, OnFocusKey);
    EventManager::Get().Subscribe<GameObjectClickedEvent>(this, OnObjectClicked);
    EventManager::Get().Subscribe<MouseEvent>(this, OnMouse);
    EventManager::Get().Subscribe<ControllerEvent>(this, OnPad);
    Objects::GameStateManager::SetChangeHook(AllowStateChange);
}

Editor::~Editor()
{
    EventManager::Get().Unsubscribe<KeyEvent>(this);
    EventManager::Get().Unsubscribe<KeyEvent>(this); // the focus key's record
    EventManager::Get().Unsubscribe<GameObjectClickedEvent>(this);
    EventManager::Get().Unsubscribe<MouseEvent>(this);
    EventManager::Get().Unsubscribe<ControllerEvent>(this);
    Objects::GameStateManager::SetChangeHook(nullptr);
    DetachWindow();
}

void Editor::OnKeys(void* self, BaseEvent* event)
{
    if (const auto* keys = dynamic_cast<KeyEvent*>(event))
    {
        static_cast<Editor*>(self)->HandleKeys(*keys);
    }
}

void Editor::OnPad(void* self, BaseEvent* event)
{
    const auto* pad = dynamic_cast<ControllerEvent*>(event);
    if (!pad)
    {
        return;
    }
    auto* editor = static_cast<Editor*>(self);
    if (pad->IsPressed(PadStart))
    {
        editor->OnEscapeOrStart();
    }
    else if (pad->IsPressed(PadB))
    {
        DialogNavigation::Back(*editor);
    }
}

void Editor::OnEscapeOrStart()
{
    // Back out of whatever is open first; with nothing open, Escape pauses the level.
    if (DialogNavigation::Back(*this))
    {
        return;
    }
    // A type armed for placing is let go, and that is all this Escape does.
    if (isOpen && !pauseMenuOpen && !cheatsOpen && palette.Cancel(*this))
    {
        return;
    }
    PauseMenu::OnEscape(*this);
}

void Editor::OnFocusKey(void* self, BaseEvent* event)
{
    if (const auto* keys = dynamic_cast<KeyEvent*>(event))
    {
        CameraControls::FocusKey(*static_cast<Editor*>(self), *keys);
    }
}

void Editor::OnObjectClicked(void* self, BaseEvent* event)
{
    auto* editor = static_cast<Editor*>(self);
    // A click that places from the palette is not also a pick of what lies under it.
    const auto* clicked = dynamic_cast<GameObjectClickedEvent*>(event);
    if (clicked && !editor->palette.Armed() && !editor->palette.TookClick())
    {
        EditorSelection::Pick(*editor, clicked->object);
    }
}

void Editor::OnMouse(void* self, BaseEvent* event)
{
    auto* editor = static_cast<Editor*>(self);
    const auto* mouse = dynamic_cast<MouseEvent*>(event);
    if (mouse && !editor->palette.OnMouse(*editor, *mouse))
    {
        EditorSelection::OnMouse(*editor, *mouse);
    }
}

bool Editor::AllowStateChange(const std::string& name, bool reload)
{
    Editor* editor = Find();
    if (editor && editor->isOpen && !editor->guard.Running() && EditHistory::Get().IsDirty())
    {
        const auto goAhead = [name, reload]
        {
            Objects::GameStateManager* states = Objects::GameStateManager::Get();
            reload ? states->Reset() : states->ChangeState(name);
        };
        editor->guard.Ask(
            *editor, reload ? "before the game reloads it" : "before the game changes to \"" + name + "\"",
            goAhead, true);
        return false;
    }
    EditHistory::Get().Clear();
    if (editor)
    {
        editor->recovery.LevelChanged();
    }
    return true;
}

void Editor::HandleKeys(const KeyEvent& keys)
{
    lastKeys.keys = keys.keys;
    if (keys.IsPressed(SDLK_ESCAPE))
    {
        OnEscapeOrStart();
    }
    if (keys.IsPressed(SDLK_BACKSLASH))
    {
        Cheats::OnBackslash(*this);
    }
    if (keys.IsPressed(SDLK_BACKQUOTE))
    {
        isOpen = !isOpen;
        playing = false; // an editor opens on a held game
        if (!isOpen)
        {
            palette.Cancel(*this); // a type armed in a closed editor would place unseen when it reopens
        }
        ApplyHold();
    }
    if (keys.IsPressed(SDLK_F11))
    {
        bool& fullscreen = CheckboxValues["fullscreen"];
        fullscreen = !fullscreen;
        if (GraphicsManager* graphics = GraphicsManager::Find())
        {
            graphics->GetWindow()->SetFullscreen(fullscreen);
        }
    }
    const auto down = [&keys](SDL_Keycode key) { return keys.IsPressed(key) || keys.IsHeld(key); };
    ctrlDown = down(SDLK_LCTRL);
    shiftDown = down(SDLK_LSHIFT);
    altDown = down(SDLK_LALT);
    // Only while the editor window is the one on screen, so no shortcut acts unseen.
    if (isOpen && noDialogOpen && !AnyDialogRequested() && !pauseMenuOpen && !cheatsOpen && !TypingInUi())
    {
        EditorKeys::Apply(*this, EditorKeys::Match(keys, {ctrlDown, shiftDown, altDown}));
    }
}

Editor* Editor::Get()
{
    if (Editor* editor = Singleton<Editor>::Find())
    {
        return editor;
    }
    Editor* editor = Singleton<Editor>::Get();
    EditorLink::Install(editor); // the window, camera and lights below ask the editor through this link
    return editor;
}

Editor* Editor::Find()
{
    return Singleton<Editor>::Find();
}

void Editor::Destroy()
{
    if (EditorLink::Installed() == Singleton<Editor>::Find())
    {
        EditorLink::Install(nullptr);
    }
    Singleton<Editor>::Destroy();
}

void Editor::AttachWindow(SDL_Window* sdlWindow, SDL_GLContext context)
{
    if (uiReady || !sdlWindow || !context)
    {
        return;
    }
    window = sdlWindow;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // The working directory is the game's data folder; the UI must not leave its own files there. The
    // windows' layout is kept where `KeepLayoutIn` says, read and written here so a damaged file is refused.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    layoutRead = false;
    ImGui_ImplSDL2_InitForOpenGL(sdlWindow, context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // The first font added is the one every window uses; ImGui's built-in font stands in when the file is
    // missing (the library treats a missing file as a programming error).
    uiFont = Readable(fontPath) ? io.Fonts->AddFontFromFileTTF(fontPath, fontSize) : nullptr;
    if (!uiFont)
    {
        std::fprintf(stderr, "Editor: %s not found; using the built-in UI font\n", fontPath);
        uiFont = io.Fonts->AddFontDefault();
    }
    // Rasterising the glyphs is the slowest part of starting the UI and needs nothing else of it, so it
    // runs beside the rest of start-up; nothing touches the atlas until the first UI frame waits for it.
    fontAtlasBuilt = std::async(std::launch::async,
                                [atlas = io.Fonts]
                                {
                                    unsigned char* pixels = nullptr;
                                    int width = 0;
                                    int height = 0;
                                    atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
                                });
    uiReady = true;
}

void Editor::BeginUiFrame()
{
    const bool firstFrame = fontAtlasBuilt.valid();
    if (firstFrame)
    {
        fontAtlasBuilt.get();
    }
    ImGui_ImplOpenGL3_NewFrame(); // uploads the atlas on the first frame
    if (firstFrame)
    {
        ImGui::GetIO().Fonts->ClearTexData(); // the copy on the graphics side is all the UI needs now
    }
    ImGui_ImplSDL2_NewFrame();
    OverrideUiInput();
    if (!layoutRead) // before the first window is made, so the remembered places are the ones it takes
    {
        EditorLayout::Load(layoutPath);
        layoutRead = true;
    }
    ImGui::NewFrame();
}

void Editor::DetachWindow()
{
    if (!uiReady)
    {
        return;
    }
    if (fontAtlasBuilt.valid())
    {
        fontAtlasBuilt.get();
    }
    EditorLayout::Save(layoutPath);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    uiReady = false;
    uiFont = nullptr;
    window = nullptr;
}

namespace
{
/// A lost focus makes the UI let go of every held key, Ctrl included, and drop a key pressed in the same
/// frame. The display reports focus whenever it gets to it, so in a run a script drives (from `--input` or
/// from a test) that would land on a different frame from run to run.
bool IsFocusChangeInScriptedRun(const SDL_Event& event)
{
    return !InputScript::Current().Entries().empty() && event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}
} // namespace

void Editor::ProcessEvent(const SDL_Event& event)
{
    if (uiReady && !IsFocusChangeInScriptedRun(event))
    {
        ImGui_ImplSDL2_ProcessEvent(&event);
    }
}

void Editor::KeepLayoutIn(const std::string& path)
{
    // A running UI keeps the file it read its layout from, so it never writes one layout over another.
    if (!(uiReady && layoutRead))
    {
        layoutPath = path;
    }
}

void Editor::OnObjectDeleted(const Objects::GameObject* object)
{
    if (object)
    {
        EditorSelection::Forget(*this, *object);
    }
}

void Editor::SelectObject(Objects::GameObject* object)
{
    EditorSelection::Select(*this, object);
}

int Editor::ViewFlags() const
{
    ImGuiWindowFlags flags = ImGuiWindowFlags_None;
    flags |= showTitleBar ? 0 : ImGuiWindowFlags_NoTitleBar;
    flags |= resizable ? 0 : ImGuiWindowFlags_NoResize;
    flags |= movable ? 0 : ImGuiWindowFlags_NoMove;
    flags |= showScrollbars ? 0 : ImGuiWindowFlags_NoScrollbar;
    flags |= collapsible ? 0 : ImGuiWindowFlags_NoCollapse;
    flags |= showMenuBar ? ImGuiWindowFlags_MenuBar : 0;
    return flags;
}

bool Editor::TypingInUi() const
{
    return uiReady && ImGui::GetIO().WantTextInput;
}

bool Editor::AnyDialogRequested() const
{
    if (guard.Asking() || recovery.Asking())
    {
        return true;
    }
    return exitRequested || !GameSession::Current().newGameLevel.empty() || saveStateAsRequested ||
           changeStateRequested || resetStateRequested || deleteRequested || saveObjectAsRequested ||
           loadModelRequested || liveReload.Asking();
}

void Editor::TogglePlay()
{
    playing = !playing;
    ApplyHold();
    status.Report(true, playing ? "Playing: the game runs under the editor (F5 holds it)"
                                : "Paused: the level is held for editing (F5 runs it)");
}

void Editor::ApplyHold()
{
    FrameRateController::Get()->paused = GameSession::Current().GameHeld();
}

void Editor::UpkeepSelection()
{
    // An object shows as selected only while the editor that selected it is open.
    if (!isOpen)
    {
        rectangle.Disarm();
        EditorSelection::Release(*this); // closed mid-drag, the objects must not stay without gravity
        selection.Clear();
    }
    else
    {
        selection.Refresh();
    }
}

void Editor::FrameStep()
{
    // Before any window acts on this frame's input (and perhaps closes itself with it). The editor's own
    // questions ("Unsaved Changes", "Delete GameObject?", ...) take the keys as the game's screens do, and
    // the open editor keeps them unless it runs the game: a press made there is not the fox's.
    GameSession::Current().uiTookInput =
        !GameSession::Current().GameTakesInput() || DialogNavigation::Wanted(*this);
    palette.NewFrame();
    if (uiReady)
    {
        BeginUiFrame();
        status.Advance(ImGui::GetIO().DeltaTime);
        // A click on a dialog, or on any UI window, is the UI's alone: this frame's click must not also
        // select or drag what lies under it, even the click that closes the dialog. The main window adds
        // its own hover when it is drawn.
        mouseOverUi = DialogNavigation::Wanted(*this) || ImGui::GetIO().WantCaptureMouse;
    }
    recovery.Step(*this, uiReady ? ImGui::GetIO().DeltaTime : 0.0f);
    ApplyHold();
    UpkeepSelection();
    liveReload.Step(*this, uiReady ? ImGui::GetIO().DeltaTime : 0.0f);
    if (!uiReady)
    {
        return;
    }
    DrawWindows();
    RenderUi();
    EditorLayout::SaveIfChanged(layoutPath);
}

void Editor::OverrideUiInput()
{
    ImGuiIO& io = ImGui::GetIO();
    // The UI library times its fades and double clicks by the wall clock; a run with a fixed step must
    // look the same however fast its frames are.
    const float fixedDt = FrameRateController::Get()->FixedDt();
    if (fixedDt > 0.0f)
    {
        io.DeltaTime = fixedDt;
    }
    DialogNavigation::FeedInput(*this);
    // The library's platform layer asks the system where the mouse is, and a scripted pointer exists only
    // in our event stream: while a script drives it, the UI is given the same pointer as everything else.
    const InputManager* input = InputManager::Find();
    if (!input || !input->GetPointer().scripted)
    {
        return;
    }
    const InputManager::Pointer& pointer = input->GetPointer();
    io.MousePos = ImVec2(static_cast<float>(pointer.x), static_cast<float>(pointer.y));
    const Uint32 down = pointer.held | pointer.pressed;
    io.MouseDown[0] = (down & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
    io.MouseDown[1] = (down & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0;
    io.MouseDown[2] = (down & SDL_BUTTON(SDL_BUTTON_MIDDLE)) != 0;
}

void Editor::DrawWindows()
{
    // Exactly one of these shows, so the editor, the cheats and the pause menu never meet. Unsaved work is
    // asked about first, wherever the question came from.
    if (guard.Asking())
    {
        guard.Draw(*this);
    }
    else if (exitRequested)
    {
        Dialogs::DrawExitDialog(*this);
    }
    else if (!GameSession::Current().newGameLevel.empty())
    {
        Dialogs::DrawNewGameDialog();
    }
    else if (!pauseMenuOpen && !cheatsOpen)
    {
        if (isOpen)
        {
            mainWindow->Draw(*this);
            recovery.DrawOffer(*this);
        }
    }
    else if (!pauseMenuOpen && !cheatPending)
    {
        Cheats::DrawWindow(*this);
    }
    else if (!pauseMenuOpen)
    {
        Cheats::DrawConfirmation(*this);
    }
    else
    {
        PauseMenu::Draw(*this);
    }
}

void Editor::RenderUi()
{
    // The game's primitives must reach the frame before the UI is drawn over them.
    if (GraphicsManager* graphics = GraphicsManager::Find())
    {
        graphics->Flush();
    }
    ImGui::Render();
    const ImGuiIO& io = ImGui::GetIO();
    // The drawable size: the whole window is always the viewport, whatever its mode.
    glViewport(0, 0, static_cast<GLsizei>(io.DisplaySize.x * io.DisplayFramebufferScale.x),
               static_cast<GLsizei>(io.DisplaySize.y * io.DisplayFramebufferScale.y));
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace Vantri

#pragma once
#include <SDL.h>

namespace Vantri
{

/// What the drawing code, the camera and the window need from the editor, which sits above them. The editor
/// installs itself when it is created; with none installed the editor counts as closed.
class EditorLink
{
public:
    virtual ~EditorLink() = default;

    /// Makes `link` (not owned; null to remove) the editor everyone below asks, and starts its UI on the game
    /// window if that exists already.
    static void Install(EditorLink* link);
    /// The installed editor, or null.
    static EditorLink* Installed();
    /// True while an installed editor shows its windows.
    static bool EditorOpen();

    /// Starts the UI library on this window and context (no-op when either is null or a UI is running).
    virtual void AttachWindow(SDL_Window* window, SDL_GLContext context) = 0;
    /// Stops the UI library; must run while the context given to `AttachWindow` is still alive.
    virtual void DetachWindow() = 0;
    /// True while the main editor window is shown.
    virtual bool IsOpen() const = 0;
    /// True when the designer switched on the camera's mouse controls (wheel zoom, edge scrolling).
    virtual bool CameraMouseControls() const = 0;
    /// True while the pointer is over one of the editor's windows.
    virtual bool MouseOverUi() const = 0;
    /// World units the camera moves a frame when the editor steers it.
    virtual float CameraMoveSpeed() const = 0;
};

} // namespace Vantri

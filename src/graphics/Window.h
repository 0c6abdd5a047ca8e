#pragma once
#include <cstdint>

#include <SDL.h>

#include "engine/Allocator.h"

namespace Vantri
{

/// The game window with its OpenGL 3.3 context. When no display, window, context or GL loader can be had
/// it says so once on standard error and stays without a context: `CanDraw` is then false and nothing
/// else changes, so the game runs headless.
class Window : public Pallo::Allocator<Window>
{
public:
    /// Opens a centred, non-resizable window of the given client size, switches it to desktop full
    /// screen when asked, and makes its context current.
    Window(bool fullscreen, std::int32_t width, std::int32_t height);
    /// Deletes the context, then the window, then releases SDL's video subsystem.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The SDL window, or null when running headless.
    SDL_Window* GetSdlWindow() const { return sdlWindow; }
    /// The context, or null when running headless.
    SDL_GLContext GetGlContext() const { return glContext; }
    /// True when the window, its context and the GL entry points are all there.
    bool CanDraw() const { return drawable; }
    /// Switches desktop full screen; does nothing when the window is already in that mode.
    void SetFullscreen(bool on);
    /// True while the window is (asked to be) in desktop full screen.
    bool IsFullscreen() const { return fullscreen; }
    /// Presents the back buffer.
    void Swap();
    /// The drawable size in pixels (the requested size when headless).
    void GetDrawableSize(int& w, int& h) const;

    std::int32_t width = 0;
    std::int32_t height = 0;

private:
    bool Open();
    void Release();

    SDL_Window* sdlWindow = nullptr;
    SDL_GLContext glContext = nullptr;
    bool fullscreen = false;
    bool videoStarted = false;
    bool drawable = false;
};

} // namespace Vantri

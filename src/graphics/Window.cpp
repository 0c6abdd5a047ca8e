#include "graphics/Window.h"

#include <cstdio>
#include <cstdlib>

#include <GL/glew.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "engine/Trace.h"

namespace Vantri
{

namespace
{

/// The one line a headless run prints, naming what was missing.
void ReportHeadless(const char* what, const char* detail)
{
    std::fprintf(stderr, "Tindra: %s (%s); running without drawing\n", what,
                 detail && *detail ? detail : "?");
}

/// True when nothing names a display for SDL to open. Asking SDL anyway would let display libraries
/// print their own complaints before we print ours.
bool NoDisplayNamed()
{
    const auto set = [](const char* name)
    {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return !set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

/// True when the window is on an X display where no window manager has announced itself. Nothing there
/// acts on a full-screen request, and SDL would wait 100 ms for an answer when entering full screen and
/// again when leaving it at exit.
bool WithoutWindowManager(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    {
        return false;
    }
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
    {
        return true;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &remaining, &value);
    const bool announced = status == Success && value != nullptr && count == 1;
    if (value != nullptr)
    {
        XFree(value);
    }
    return !announced;
}

} // namespace

Window::Window(bool fullscreen_, std::int32_t width_, std::int32_t height_)
    : width(width_), height(height_), fullscreen(fullscreen_)
{
    drawable = Open();
    if (!drawable)
    {
        Release();
    }
}

Window::~Window()
{
    Release();
}

bool Window::Open()
{
    if (NoDisplayNamed())
    {
        ReportHeadless("no display", "neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
    // Our GL loader finds its entry points through GLX, so with an X display at hand SDL must use it
    // rather than fall back to a driver whose contexts the loader cannot use.
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (display && *display && !(driver && *driver))
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        ReportHeadless("no display", SDL_GetError());
        return false;
    }
    videoStarted = true;
    // Our shaders and the UI library's renderer both need 3.3; ask for it before the context exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    sdlWindow = SDL_CreateWindow("Tindra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_OPENGL);
    if (!sdlWindow)
    {
        ReportHeadless("no window", SDL_GetError());
        return false;
    }
    // The window keeps its full-screen wish either way; only a request nobody would act on is skipped.
    if (fullscreen && !WithoutWindowManager(sdlWindow))
    {
        SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    glContext = SDL_GL_CreateContext(sdlWindow);
    if (!glContext)
    {
        ReportHeadless("no OpenGL 3.3 context", SDL_GetError());
        return false;
    }
    // A core context hides the extension string older loaders walk; this makes GLEW load every entry point.
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    if (status != GLEW_OK)
    {
        ReportHeadless("no OpenGL entry points", reinterpret_cast<const char*>(glewGetErrorString(status)));
        return false;
    }
    // glewInit can leave a harmless GL_INVALID_ENUM behind on core contexts; drop it.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    Trace::Write("Window: OpenGL %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

void Window::Release()
{
    drawable = false;
    if (glContext)
    {
        SDL_GL_DeleteContext(glContext);
        glContext = nullptr;
    }
    if (sdlWindow)
    {
        SDL_DestroyWindow(sdlWindow);
        sdlWindow = nullptr;
    }
    // Only video is ours to stop: audio and input share SDL and shut their own parts down.
    if (videoStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }
}

void Window::SetFullscreen(bool on)
{
    if (on == fullscreen)
    {
        return;
    }
    fullscreen = on;
    if (sdlWindow)
    {
        SDL_SetWindowFullscreen(sdlWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

void Window::Swap()
{
    if (drawable)
    {
        SDL_GL_SwapWindow(sdlWindow);
    }
}

void Window::GetDrawableSize(int& w, int& h) const
{
    w = width;
    h = height;
    if (sdlWindow)
    {
        SDL_GL_GetDrawableSize(sdlWindow, &w, &h);
    }
}

} // namespace Vantri

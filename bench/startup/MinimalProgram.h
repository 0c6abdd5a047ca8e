// What the start-up references share: SDL's video, a 1280 x 720 window and an OpenGL 3.3 core context, as
// any such program opens them, one frame shown, then everything closed again.
#pragma once
#include <SDL.h>

/// Opens the window and context, runs `frame` with the context current, swaps once and closes it all.
/// Returns the process status: 0 when everything opened and `frame` returned true.
inline int RunOneFrameInAWindow(bool (*frame)())
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("Minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                          720, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    bool shown = false;
    if (context)
    {
        shown = frame();
        SDL_GL_SwapWindow(window);
        SDL_GL_DeleteContext(context);
    }
    if (window)
    {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return shown ? 0 : 1;
}

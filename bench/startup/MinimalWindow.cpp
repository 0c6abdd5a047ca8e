// The floor the game's start-up is measured against: what any SDL2 + OpenGL 3.3 program on this machine
// pays to open a 1280 x 720 window, clear it once and quit.
#include <SDL_opengl.h>

#include "MinimalProgram.h"

namespace
{
bool ClearOnce()
{
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}
} // namespace

int main(int, char**)
{
    return RunOneFrameInAWindow(&ClearOnce);
}

/*
 * Answers which SDL key or controller slot belongs to a player action, from one constant table
 * with a row per action in enum order.
 */
#include "player/ControlBindings.h"

#include <SDL.h>

#include "input/InputManager.h"

namespace Vantri
{

namespace
{
struct Binding
{
    std::int32_t key;
    std::int32_t button;
};

// "w" both moves up and jumps.
constexpr Binding bindings[ActionCount] = {
    {SDLK_d, LeftStickRight}, {SDLK_a, LeftStickLeft},    {SDLK_w, LeftStickUp},  {SDLK_s, LeftStickDown},
    {SDLK_w, PadA},           {SDLK_SPACE, RightTrigger}, {SDLK_RIGHT, PadRight}, {SDLK_LEFT, PadLeft},
    {SDLK_UP, PadUp},         {SDLK_DOWN, PadDown},
};
} // namespace

std::int32_t ControlBindings::KeyFor(int action)
{
    // The upper check is strict: `ActionCount` is 10 and the rows run from 0 to 9, so 10 gives -1.
    return action >= 0 && action < ActionCount ? bindings[action].key : -1;
}

std::int32_t ControlBindings::ButtonFor(int action)
{
    return action >= 0 && action < ActionCount ? bindings[action].button : -1;
}

} // namespace Vantri

// An input script (--input): read as the game reads it, then every event it holds is pushed into SDL's
// queue frame by frame, as a run would, and dropped again.
#include <SDL.h>

#include "input/InputScript.h"
#include "support/ScratchData.h"

using namespace Vantri;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::ScratchData::Get();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_EVENTS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = Fuzz::ScratchData::Get().Write("input.txt", data, size);
    InputScript script;
    std::string error;
    if (!script.Load(path, error))
    {
        return 0;
    }
    std::int64_t last = -1;
    for (const InputScript::Entry& entry : script.Entries())
    {
        if (entry.frame != last)
        {
            last = entry.frame;
            script.PushEvents(entry.frame);
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
    }
    return 0;
}

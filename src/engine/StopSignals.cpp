#include "engine/StopSignals.h"

#include <csignal>

#include <SDL_hints.h>

namespace Vantri
{

namespace
{

volatile std::sig_atomic_t received = 0;

void Record(int signal)
{
    received = signal;
}

} // namespace

void InstallStopSignals()
{
    // The system and the terminal must be able to stop the game; closing the window still asks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = Record;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignal()
{
    return received;
}

} // namespace Vantri

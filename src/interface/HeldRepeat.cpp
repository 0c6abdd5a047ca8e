/*
 * Times a held input by adding up frame steps since the press and comparing the sum with the
 * moment the next step is due.
 */
#include "interface/HeldRepeat.h"

namespace Vantri
{

int HeldRepeat::Advance(bool down, float dt)
{
    if (!down)
    {
        wasDown = false;
        waitForRelease = false;
        return 0;
    }
    if (waitForRelease)
    {
        return 0;
    }
    if (!wasDown)
    {
        wasDown = true;
        heldFor = 0.0f;
        nextStep = firstDelay;
        return 1;
    }
    if (!repeats)
    {
        return 0;
    }
    heldFor += dt;
    if (heldFor + 1e-5f < nextStep)
    {
        return 0;
    }
    // Counted from the due moment, not from heldFor, so a late frame doesn't shift later steps.
    nextStep += interval;
    return 1;
}

void HeldRepeat::Restart(bool down)
{
    wasDown = down;
    waitForRelease = down;
    heldFor = 0.0f;
    nextStep = firstDelay;
}

} // namespace Vantri

/*
 * Times frames from the end of one to the end of the next and derives dt from that. With the
 * limiter on, EndFrame also spins until the target time has passed, then nudges the target toward
 * the wanted rate.
 */
#include "engine/FrameRateController.h"

#include "engine/Singleton.h"

#include <SDL.h>

namespace Vantri
{

namespace
{
} // namespace

FrameRateController* FrameRateController::Get()
{
    return Singleton<FrameRateController>::Get();
}

void FrameRateController::Destroy()
{
    Singleton<FrameRateController>::Destroy();
}

std::int64_t FrameRateController::Now()
{
    const std::int64_t c = static_cast<std::int64_t>(SDL_GetPerformanceCounter());
    const std::int64_t f = static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
    // Whole seconds and the remainder convert separately: 25 ticks at 10 per second give 2 s plus
    // 500000000 ns.
    return (c / f) * 1000000000LL + ((c % f) * 1000000000LL) / f;
}

FrameRateController::FrameRateController() : lastFrameTime(Now()), startTime(lastFrameTime) {}

FrameRateController::~FrameRateController()
{
    endTime = lastFrameTime;
}

void FrameRateController::EndFrame()
{
    if (limiterOn)
    {
        float elapsed = 0.0f;
        do
        {
            elapsed = static_cast<float>(Now() - lastFrameTime) / 1e9f;
        } while (targetFrameTime > elapsed);
    }

    const std::int64_t now = Now();
    currentTime = now;
    measured = static_cast<float>(now - lastFrameTime) / 1e9f;
    // The time scale applies to a fixed step too: 0.02 at scale 0.5 gives 0.01.
    dt = (fixedDt > 0.0f ? fixedDt : measured) * timeScale;
    lastFrameTime = now;

    if (limiterOn)
    {
        const float ideal = 1.0f / static_cast<float>(fps);
        if (dt > ideal)
        {
            // Frames ran long, so the next wait is one small step shorter.
            targetFrameTime -= adjustStep;
        }
        else if (dt < ideal)
        {
            targetFrameTime += adjustStep;
        }
    }
    ++frameCount;
}

} // namespace Vantri

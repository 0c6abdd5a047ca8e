/*
 * Remembers the last marked box with its frame number, and tests world boxes against it after
 * converting them to screen units with the camera's current view.
 */
#include "interface/HudArea.h"

#include <cstdint>

#include "engine/FrameRateController.h"
#include "engine/ScreenView.h"

namespace Vantri
{

namespace
{
struct Marked
{
    ScreenBox box;
    // From frame 0 on, -2 gives a gap of at least 2, so a box never marked doesn't count.
    std::int64_t frame = -2;
};

Marked& Current()
{
    static Marked marked;
    return marked;
}
} // namespace

void MarkHudArea(const ScreenBox& box)
{
    Current() = {box, FrameRateController::Get()->frameCount};
}

bool UnderHud(float x0, float y0, float x1, float y1)
{
    const Marked& marked = Current();
    if (FrameRateController::Get()->frameCount - marked.frame > 1)
    {
        return false;
    }
    const ScreenView view = CurrentScreenView();
    const auto across = [&](float x) { return (x - view.cameraPosition.x) / (view.viewWidth / 2.0f); };
    const auto up = [&](float y) { return (y - view.cameraPosition.y) / (view.viewHeight / 2.0f); };
    const ScreenBox& hud = marked.box;
    return across(x0) < hud.right && across(x1) > hud.left && up(y0) < hud.top && up(y1) > hud.bottom;
}

} // namespace Vantri

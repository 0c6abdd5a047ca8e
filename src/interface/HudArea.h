#pragma once

namespace Vantri
{

/// A box on the screen in screen units: -1 to 1 across and up, as heads-up objects are placed.
struct ScreenBox
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

/// Marks the box the heads-up display covers; it holds for this frame and the next, so a level without a
/// display never keeps an old one.
void MarkHudArea(const ScreenBox& box);
/// True when the world box from (x0, y0) to (x1, y1), on a layer that moves with the camera, shows on the
/// heads-up display's box now.
bool UnderHud(float x0, float y0, float x1, float y1);

} // namespace Vantri

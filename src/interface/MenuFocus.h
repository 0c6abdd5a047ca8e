#pragma once
#include <cstddef>
#include <vector>

namespace Vantri
{

/// The rules a menu's keyboard and controller focus follows, kept apart from the widgets so they can be
/// checked on their own: the order widgets are visited in, stepping through them, and slider steps.
class MenuFocus
{
public:
    /// A widget's box in world units (y grows upwards).
    struct Box
    {
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };

    /// How far one slider step moves the handle (a fraction of the track).
    static constexpr float sliderStep = 0.05f;

    /// The indices of `boxes` in screen order: rows from the top down, each row from left to right. Two
    /// boxes share a row when each one's middle lies within the other's height.
    static std::vector<std::size_t> ScreenOrder(const std::vector<Box>& boxes);
    /// The position `delta` steps from `current` among `count` widgets, wrapping past either end; 0 when
    /// there are none, and a `current` out of range counts as the first.
    static std::size_t Step(std::size_t current, std::size_t count, int delta);
    /// A slider's percent (0 to 1) after one step in `direction` (-1 or 1): onto the next multiple of a step
    /// that way, so a handle dragged off the grid lands back on it, and never past either end.
    static float SliderAfterStep(float percent, int direction);
};

} // namespace Vantri

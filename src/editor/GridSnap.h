#pragma once
#include <array>

namespace Vantri
{

/// Grid snapping for placing objects by hand: while it is on, a dragged or pasted object's position lands on
/// the nearest multiple of the grid size, and a light grid is drawn over the game so the designer sees where.
class GridSnap
{
public:
    /// The grid sizes offered, in world units.
    static constexpr std::array<int, 4> sizes{1, 5, 10, 20};

    /// `value` rounded to the nearest multiple of `size`; a value halfway between two lines goes to the
    /// higher one, so a drag rounds the same way on both sides of the origin. A size that is not positive
    /// leaves the value as it is; -0 comes back as 0.
    static float Snap(float value, float size);
    /// `Snap` of x and y with the current size while snapping is on; the values unchanged while it is off.
    void Apply(float& x, float& y) const;

    /// The first grid line at or above `from` and the number of lines up to `to` (both world coordinates
    /// along one axis, `from` <= `to`); no lines for a size that is not positive.
    static void LinesBetween(float from, float to, float size, float& first, int& count);

    /// Draws the grid over the game picture (behind every UI window) for the camera's current view; needs a
    /// UI frame in progress. Lines closer than a few pixels are thinned out so the game stays visible.
    void Draw() const;

    /// Snapping on or off (Alt+G and "View" > "Snap to Grid").
    bool enabled = false;
    /// The grid size in world units, one of `sizes`.
    int size = 5;
};

} // namespace Vantri

/*
 * Works on plain boxes and numbers and keeps no state, so each result depends on the arguments
 * alone. ScreenOrder returns indices and leaves the boxes where they are, so a caller can arrange
 * its own widgets to match. Step then walks positions in that order, not the original indices.
 */
#include "interface/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Vantri
{

namespace
{
float Middle(const MenuFocus::Box& box)
{
    return (box.bottom + box.top) / 2.0f;
}

bool Within(float y, const MenuFocus::Box& box)
{
    return y >= std::min(box.bottom, box.top) && y <= std::max(box.bottom, box.top);
}
} // namespace

std::vector<std::size_t> MenuFocus::ScreenOrder(const std::vector<Box>& boxes)
{
    std::vector<std::size_t> byHeight(boxes.size());
    std::iota(byHeight.begin(), byHeight.end(), std::size_t{0});
    // Stable, so boxes at the very same place keep the order they were made in.
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [&boxes](std::size_t a, std::size_t b) { return Middle(boxes[a]) > Middle(boxes[b]); });
    std::vector<std::size_t> order;
    order.reserve(boxes.size());
    std::size_t rowStart = 0;
    while (rowStart < byHeight.size())
    {
        const Box& first = boxes[byHeight[rowStart]];
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < byHeight.size())
        {
            const Box& next = boxes[byHeight[rowEnd]];
            // Both tests are needed: a tall box can hold a small one's middle while its own middle
            // lies outside the small one. Each box is compared with the row's first, so a gradual
            // stagger can't chain into one row.
            if (!Within(Middle(next), first) || !Within(Middle(first), next))
            {
                break;
            }
            ++rowEnd;
        }
        std::vector<std::size_t> row(byHeight.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                     byHeight.begin() + static_cast<std::ptrdiff_t>(rowEnd));
        std::stable_sort(row.begin(), row.end(),
                         [&boxes](std::size_t a, std::size_t b) { return boxes[a].left < boxes[b].left; });
        order.insert(order.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    return order;
}

std::size_t MenuFocus::Step(std::size_t current, std::size_t count, int delta)
{
    if (count == 0)
    {
        return 0;
    }
    const long long n = static_cast<long long>(count);
    const long long from = current < count ? static_cast<long long>(current) : 0;
    // A negative sum leaves a negative remainder, hence the added n: from 0 by -1 among 4 gives
    // -1, then 3.
    return static_cast<std::size_t>(((from + delta) % n + n) % n);
}

float MenuFocus::SliderAfterStep(float percent, int direction)
{
    // Work in whole steps; a hair of slack keeps 0.45 stored as 0.4499999 counting as on the grid.
    constexpr float slack = 1e-3f;
    const float steps = percent / sliderStep;
    // 0.47 is 9.4 steps: up gives 10 (0.5), down gives 9 (0.45).
    float next = direction < 0 ? std::ceil(steps - slack) - 1.0f : std::floor(steps + slack) + 1.0f;
    if (direction == 0)
    {
        next = steps;
    }
    return std::clamp(next * sliderStep, 0.0f, 1.0f);
}

} // namespace Vantri

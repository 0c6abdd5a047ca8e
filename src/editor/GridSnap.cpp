#include "editor/GridSnap.h"

#include <cmath>

#include <imgui.h>

#include "engine/ScreenView.h"

namespace Vantri
{

namespace
{

/// Lines closer than this on screen are thinned out: a dense grid would hide the level it helps to edit.
constexpr float minimumSpacingPixels = 8.0f;
constexpr ImU32 lineColour = IM_COL32(40, 40, 60, 50);
constexpr ImU32 originColour = IM_COL32(40, 40, 60, 110);

/// Maps world coordinates along one axis to window pixels along it, from two points known on both.
struct AxisMap
{
    float world0;
    float world1;
    float pixels;

    float ToPixel(float world) const { return (world - world0) / (world1 - world0) * pixels; }
};

} // namespace

float GridSnap::Snap(float value, float size)
{
    if (!(size > 0.0f) || !std::isfinite(value))
    {
        return value;
    }
    // Adding 0 turns -0 into 0, which a saved level would otherwise show as "-0.0".
    return std::floor(value / size + 0.5f) * size + 0.0f;
}

void GridSnap::Apply(float& x, float& y) const
{
    if (!enabled)
    {
        return;
    }
    x = Snap(x, static_cast<float>(size));
    y = Snap(y, static_cast<float>(size));
}

void GridSnap::LinesBetween(float from, float to, float size, float& first, int& count)
{
    first = from;
    count = 0;
    if (!(size > 0.0f) || !(to >= from))
    {
        return;
    }
    const float firstIndex = std::ceil(from / size);
    const float lastIndex = std::floor(to / size);
    first = firstIndex * size + 0.0f;
    count = lastIndex >= firstIndex ? static_cast<int>(lastIndex - firstIndex) + 1 : 0;
}

void GridSnap::Draw() const
{
    const ScreenView view = CurrentScreenView();
    const glm::vec3 topLeft = ScreenToWorld(0.0f, 0.0f, view);
    const glm::vec3 bottomRight = ScreenToWorld(view.windowWidth, view.windowHeight, view);
    const AxisMap across{topLeft.x, bottomRight.x, view.windowWidth};
    const AxisMap down{topLeft.y, bottomRight.y, view.windowHeight};
    if (across.world1 == across.world0 || down.world1 == down.world0 || size <= 0)
    {
        return;
    }
    float step = static_cast<float>(size);
    const float spacing = std::fabs(across.ToPixel(step) - across.ToPixel(0.0f));
    if (!(spacing > 0.0f) || !std::isfinite(spacing))
    {
        return; // a view too wide to tell the lines apart
    }
    if (spacing < minimumSpacingPixels)
    {
        step *= std::ceil(minimumSpacingPixels / spacing);
    }
    ImDrawList* lines = ImGui::GetBackgroundDrawList();
    float first = 0.0f;
    int count = 0;
    LinesBetween(std::fmin(across.world0, across.world1), std::fmax(across.world0, across.world1), step,
                 first, count);
    for (int i = 0; i < count; ++i)
    {
        const float world = first + static_cast<float>(i) * step;
        const float x = across.ToPixel(world);
        lines->AddLine(ImVec2(x, 0.0f), ImVec2(x, view.windowHeight),
                       world == 0.0f ? originColour : lineColour);
    }
    LinesBetween(std::fmin(down.world0, down.world1), std::fmax(down.world0, down.world1), step, first,
                 count);
    for (int i = 0; i < count; ++i)
    {
        const float world = first + static_cast<float>(i) * step;
        const float y = down.ToPixel(world);
        lines->AddLine(ImVec2(0.0f, y), ImVec2(view.windowWidth, y),
                       world == 0.0f ? originColour : lineColour);
    }
}

} // namespace Vantri

#pragma once
#include <glm/vec3.hpp>

namespace Vantri
{

/// What turns a mouse pixel into a world point: the window's display size and the camera's frame.
struct ScreenView
{
    float windowWidth = 1280.0f;
    float windowHeight = 720.0f;
    glm::vec3 cameraPosition{0.0f, 0.0f, 1.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    float viewWidth = 256.0f;
    float viewHeight = 144.0f;
};

/// The world point (third component 1) under window pixel (x, y): centre the origin, scale to view units
/// with y turned up, then place along the camera's axes.
glm::vec3 ScreenToWorld(float x, float y, const ScreenView& view);

/// Supplies the live window and camera values; installed by the input and graphics code.
using ScreenViewSource = ScreenView (*)();
/// Installs the process-wide source; null returns to the defaults (1280 x 720, 256 x 144 at the origin).
void SetScreenViewSource(ScreenViewSource source);
/// The values the installed source gives now, or the defaults.
ScreenView CurrentScreenView();

} // namespace Vantri

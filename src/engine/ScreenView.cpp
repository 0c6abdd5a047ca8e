/*
 * Maps window pixels to world points by composing three matrices from a view, which callers can
 * take from an installed callback or, without one, from the defaults.
 */
#include "engine/ScreenView.h"

#include "engine/MathTools.h"

namespace Vantri
{

namespace
{

ScreenViewSource& Source()
{
    static ScreenViewSource source = nullptr;
    return source;
}

} // namespace

glm::vec3 ScreenToWorld(float x, float y, const ScreenView& view)
{
    const Matrix3 toCentre = Translation(-view.windowWidth / 2.0f, -view.windowHeight / 2.0f);
    // Both window sizes must be non-zero. With the defaults, pixel (1280, 0) is centred to (640,
    // -360) and scaled by (0.2, -0.2) to (128, 72).
    const Matrix3 toViewUnits =
        Scale(view.viewWidth / view.windowWidth, -view.viewHeight / view.windowHeight);
    const Matrix3 cameraFrame = FromColumns(
        MakeVector(glm::vec3(view.cameraRight.x, view.cameraRight.y, 0.0f)),
        MakeVector(glm::vec3(view.cameraUp.x, view.cameraUp.y, 0.0f)), MakePoint(view.cameraPosition));
    const Matrix3 screenToWorld = Multiply(cameraFrame, Multiply(toViewUnits, toCentre));
    return Multiply(screenToWorld, Point(x, y));
}

void SetScreenViewSource(ScreenViewSource source)
{
    Source() = source;
}

ScreenView CurrentScreenView()
{
    return Source() ? Source()() : ScreenView();
}

} // namespace Vantri

/*
 * Keeps a camera offset and zoom as named variables on a trigger and works out the camera target
 * from them on request. With the box at x 100 and "offsetx" at 20, GetCameraX returns 120.
 */
#include "world/CameraBox.h"

#include "objects/Collider.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

namespace
{
const Item::Shape shape{"CameraBox", 20.0f, 20.0f, "CameraBox", 1.0f, 1.0f, PickupType, true};
} // namespace

CameraBox::CameraBox(float x, float y) : Trigger(shape, x, y)
{
    GetFloat("offsetx") = 0.0f;
    GetFloat("offsety") = 0.0f;
    GetFloat("zoom") = 1.0f;
}

GameObject* CameraBox::Clone() const
{
    return new CameraBox();
}

float CameraBox::GetCameraX()
{
    return PositionOf(this).x + GetFloat("offsetx");
}

float CameraBox::GetCameraY()
{
    return PositionOf(this).y + GetFloat("offsety");
}

float CameraBox::GetZoom()
{
    return GetFloat("zoom");
}

} // namespace Vantri::Objects

#pragma once
#include "world/Trigger.h"

namespace Vantri::Objects
{

/// A trigger that steers the camera while the player is inside it: towards the box's position plus an
/// offset, at a zoom ("offsetx", "offsety", "zoom").
class CameraBox : public Trigger
{
public:
    CameraBox(float x = 0.0f, float y = 0.0f);

    /// A default camera box at the origin (nothing copied); owned by the caller.
    GameObject* Clone() const override;

    /// Where the camera goes in x: the box's x plus "offsetx".
    float GetCameraX();
    /// Where the camera goes in y: the box's y plus "offsety".
    float GetCameraY();
    /// How far the camera zooms: the view becomes this many times 256 x 144.
    float GetZoom();
};

} // namespace Vantri::Objects

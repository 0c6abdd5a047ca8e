#pragma once
#include "objects/GameObject.h"

namespace Vantri::Objects
{

/// Solid ground and walls: the player and boxes stop against anything named "...Platform...".
class Platform : public GameObject
{
public:
    Platform(float x = 0.0f, float y = 0.0f);
    GameObject* Clone() const override;
};

} // namespace Vantri::Objects

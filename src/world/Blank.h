#pragma once
#include "objects/GameObject.h"

namespace Vantri::Objects
{

/// An empty placeholder object with only a position.
class Blank : public GameObject
{
public:
    Blank(float x = 0.0f, float y = 0.0f);
    GameObject* Clone() const override;
};

} // namespace Vantri::Objects

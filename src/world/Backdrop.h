#pragma once
#include "objects/GameObject.h"

namespace Vantri::Objects
{

/// Scenery behind the level and nothing else: a model stretched by its scale, drawn under the platforms,
/// with no body and no collider, so it never stops the player (the back wall of a cave).
class Backdrop : public GameObject
{
public:
    Backdrop(float x = 0.0f, float y = 0.0f);
    GameObject* Clone() const override;
};

} // namespace Vantri::Objects

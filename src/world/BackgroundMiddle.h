#pragma once
#include "objects/GameObject.h"

namespace Vantri::Objects
{

/// The far parallax backdrop, tiled eleven times side by side on the farthest layer.
class BackgroundMiddle : public GameObject
{
public:
    BackgroundMiddle(float x = 0.0f, float y = 0.0f);
    GameObject* Clone() const override;
    void Update() override;
};

} // namespace Vantri::Objects

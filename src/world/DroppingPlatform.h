#pragma once
#include "objects/GameObject.h"

namespace Vantri
{
class CollisionEvent;
}

namespace Vantri::Objects
{

/// A ledge that falls away once the player stands on it, and is gone 150 frames after the last time.
class DroppingPlatform : public GameObject
{
public:
    DroppingPlatform(float x = 0.0f, float y = 0.0f);
    ~DroppingPlatform() override;
    GameObject* Clone() const override;
    void Update() override;
    void OnCollision(const CollisionEvent& event);

    bool dropping = false;
    int frameCount = 0;
};

} // namespace Vantri::Objects

#pragma once
#include <glm/vec3.hpp>

#include "objects/GameObject.h"

namespace Vantri
{
class CollisionEvent;
}

namespace Vantri::Objects
{

/// A cloud that can only be landed on from above: it sinks a while later and returns to its place.
class Cloud : public GameObject
{
public:
    Cloud(float x = 0.0f, float y = 0.0f);
    ~Cloud() override;
    GameObject* Clone() const override;
    void Update() override;
    void OnCollision(const CollisionEvent& event);

    bool triggered = false;
    bool falling = false;
    int frameCount = 0;
    glm::vec3 restPosition{0.0f, 0.0f, 1.0f};
};

} // namespace Vantri::Objects

#pragma once
#include <glm/vec3.hpp>

#include "objects/GameObject.h"

namespace Vantri
{
class CollisionEvent;
}

namespace Vantri::Objects
{

/// A crate the player pushes sideways; it stops as soon as nobody pushes it.
class Box : public GameObject
{
public:
    Box(float x = 0.0f, float y = 0.0f);
    ~Box() override;
    GameObject* Clone() const override;
    void Update() override;
    void OnCollision(const CollisionEvent& event);

    bool pushed = false;

private:
    /// Moves the box out of `solid` along the shallower overlap and stops it moving further in.
    void StepOutOf(const GameObject& solid, glm::vec3& v, glm::vec3& p) const;
};

} // namespace Vantri::Objects

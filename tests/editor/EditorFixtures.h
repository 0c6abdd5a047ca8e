#pragma once
#include <memory>
#include <string>

#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace EditorTests
{

using namespace Vantri;
using namespace Vantri::Objects;
using namespace Vantri::Objects::Components;

/// An object with a transform and a box collider; `gravity` adds a physics component that falls.
class Crate : public GameObject
{
public:
    explicit Crate(bool gravity = true)
    {
        name = "Crate";
        AddComponent<Transform>();
        AddComponent<Collider>(ColliderData(10.0f, 10.0f, BoxType));
        PhysicsData body;
        body.gravity = gravity;
        AddComponent<Physics>(body);
    }
    GameObject* Clone() const override { return new Crate(GetPhysics(this)->GetGravity()); }
};

} // namespace EditorTests

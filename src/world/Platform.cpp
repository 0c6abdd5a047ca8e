/*
 * Builds a motionless solid block with gravity off and a 1 by 1 collider; Clone rebuilds it from
 * its position alone, so a scale or velocity changed after construction is not carried over.
 */
#include "world/Platform.h"

#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/Physics.h"
#include "objects/Transform.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

Platform::Platform(float x, float y)
{
    name = "Platform";
    Place(*this, x, y);
    AddComponent<Model>("TestPlatform");
    StillBody(*this, false);
    AddComponent<Collider>(ColliderData(1.0f, 1.0f, SolidType));
}

GameObject* Platform::Clone() const
{
    const glm::vec3 p = PositionOf(this);
    return new Platform(p.x, p.y);
}

} // namespace Vantri::Objects

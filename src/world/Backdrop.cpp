#include "world/Backdrop.h"

#include "graphics/Model.h"
#include "objects/Transform.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

Backdrop::Backdrop(float x, float y)
{
    name = "Backdrop";
    layer = 1; // under the platforms' layer, so the rock in front hides all but the rooms
    Place(*this, x, y);
    AddComponent<Model>("Level/CaveWall");
}

GameObject* Backdrop::Clone() const
{
    auto* copy = CopyPlacement<Backdrop>(*this);
    const Model* model = GetModel(this);
    if (Model* copied = GetModel(copy); model && copied)
    {
        copied->Load(model->modelName);
    }
    return copy;
}

} // namespace Vantri::Objects

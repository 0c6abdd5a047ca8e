#include "world/BackgroundMiddle.h"

#include "graphics/GraphicsManager.h"
#include "graphics/Model.h"
#include "objects/Transform.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

BackgroundMiddle::BackgroundMiddle(float x, float y)
{
    name = "BackgroundMiddle";
    Place(*this, x, y);
    AddComponent<Model>("Background/Middle");
}

GameObject* BackgroundMiddle::Clone() const
{
    return CopyPlacement<BackgroundMiddle>(*this);
}

void BackgroundMiddle::Update()
{
    GraphicsManager* graphics = GraphicsManager::Find();
    const Model* model = GetModel(this);
    Transform* transform = GetTransform(this);
    if (!graphics || !model || !transform)
    {
        return;
    }
    const Matrix3& placement = transform->GetMatrix();
    const float scaleX = transform->GetScale().x;
    for (const auto& instance : model->GetInstances())
    {
        const float tileWidth = scaleX * instance->GetMesh()->GetBoundingBox().x;
        for (int k = -5; k <= 5; ++k)
        {
            Matrix3 tile = placement;
            tile[2] += static_cast<float>(k) * tileWidth;
            // Most copies lie off screen, and in a cave the walls hide the rest: sending their faces anyway
            // cost more than the rest of the level.
            graphics->DrawMeshUnlessHidden(instance->MeshId(), instance->GetColours(), Expand(tile), 0, selected);
        }
    }
}

} // namespace Vantri::Objects

#include "interface/Health.h"

#include "graphics/GraphicsManager.h"
#include "graphics/Model.h"
#include "objects/PlayerValues.h"
#include "objects/Transform.h"

namespace Vantri::Objects::HUD
{

namespace
{
constexpr std::int32_t hudLayer = 5;
} // namespace

Health::Health(float x, float y)
{
    name = "HUD Health";
    playerHealth = heartCount;
    if (EmptyHeartColours.empty())
    {
        EmptyHeartColours = {{0.2f, 0.2f, 0.2f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}, {0.05f, 0.05f, 0.05f, 1.0f}};
    }
    Components::TransformData data;
    data.SetPosition(x, y);
    AddComponent<Components::Transform>(data);
    AddComponent<Components::Model>("Heart");
}

GameObject* Health::Clone() const
{
    return new Health();
}

void Health::Update()
{
    // Compared unsigned: a count decremented below zero wraps high and is clamped with the rest.
    if (static_cast<unsigned>(playerHealth) > static_cast<unsigned>(heartCount))
    {
        playerHealth = heartCount;
    }
    const auto* model = GetModel(this);
    Components::Transform* transform = GetTransform(this);
    GraphicsManager* graphics = GraphicsManager::Find();
    if (!model || !transform || !graphics || model->GetInstances().empty())
    {
        return;
    }
    const Matrix4 m = Expand(transform->GetMatrix());
    const float sx = m[0];
    const float sy = m[5];
    const Mesh* first = model->GetInstances().front()->GetMesh();
    const float width = first ? first->GetBoundingBox().x : 0.0f;
    for (const auto& instance : model->GetInstances())
    {
        for (int i = 0; i < heartCount; ++i)
        {
            const Matrix4 place = Multiply(
                Translation4(m[3] + static_cast<float>(i) * spacing * sx * width, m[7]), Scale4(sx, sy));
            const std::vector<Colour>& colours =
                i < playerHealth ? instance->GetColours() : EmptyHeartColours;
            graphics->DrawMesh(instance->MeshId(), colours, place, hudLayer, true, selected);
        }
    }
}

} // namespace Vantri::Objects::HUD

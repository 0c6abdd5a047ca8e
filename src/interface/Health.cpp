#include "interface/Health.h"

#include "graphics/GraphicsManager.h"
#include "graphics/Model.h"
#include "interface/HudArea.h"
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
    auto* copy = new Health();
    if (copy)
    {
        copy->floats = floats;
    }
    return copy;
}

void Health::DrawPanel(GraphicsManager& graphics, float x, float y)
{
    // A sheet of paper under the hearts and the counters below them, so they read over the caves' dark rock
    // as over the meadow's sky. Its size is the object's, in screen units from its corner above the hearts.
    const auto number = [this](const char* key, float fallback)
    {
        const auto found = floats.find(key);
        return found != floats.end() ? found->second : fallback;
    };
    const float width = number("panel width", 0.5f);
    const float height = number("panel height", 0.62f);
    if (!(width > 0.0f && height > 0.0f))
    {
        return;
    }
    ScreenBox box;
    box.left = x - 0.06f;
    box.top = y + 0.11f;
    box.right = box.left + width;
    box.bottom = box.top - height;
    MarkHudArea(box);
    Matrix4 place = Multiply(Translation4(box.left, box.bottom), Scale4(width / 2.0f, height / 2.0f));
    place[11] = LayerDepth(hudLayer); // drawn first on the layer, so the hearts and numbers come in front
    const Colour paper{0.97f, 0.94f, 0.86f, 0.9f};
    graphics.DrawTriangle({0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, paper, place, hudLayer, true, false,
                          paper);
    graphics.DrawTriangle({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, paper, place, hudLayer, true, false,
                          paper);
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
    DrawPanel(*graphics, m[3], m[7]);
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

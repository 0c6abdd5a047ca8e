#include "interface/Counter.h"

#include "graphics/GraphicsManager.h"
#include "graphics/Letters.h"
#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

namespace
{
constexpr std::int32_t hudLayer = 5;
} // namespace

Counter::Counter(const std::string& typeName, float x, float y, const std::string& modelName) : TextGO(x, y)
{
    name = typeName;
    layer = hudLayer;
    AddComponent<Components::Model>(modelName);
    AddComponent<Components::Collider>();
}

std::string Counter::TextFor(int count)
{
    return "X" + std::to_string(count);
}

void Counter::Update()
{
    GetString("text") = TextFor(Count());
    UpdateComponents();
    Components::Transform* transform = GetTransform(this);
    if (!transform)
    {
        return;
    }
    const Matrix4 t = Expand(transform->GetMatrix());
    GraphicsManager* graphics = GraphicsManager::Find();
    const auto* model = GetModel(this);
    if (graphics && model && !model->GetInstances().empty())
    {
        const MeshInstance& icon = *model->GetInstances().front();
        const glm::vec2 scale = IconScale();
        const Matrix4 m = Multiply(Multiply(t, icon.affine), Scale4(scale.x, scale.y));
        graphics->DrawMesh(icon.MeshId(), icon.GetColours(), m, layer, true, selected);
    }
    // The number starts past the icon's right edge and is level with it: 0.04 of the window's width to the
    // right (0.08 as a position, which counts the window as 2 wide) and centred on the icon's height.
    const Matrix4 textMatrix = Multiply(Multiply(t, Translation4(0.08f, -0.1f)), Scale4(0.1f, 0.1f));
    DrawScreenText(StringOr("text"), textMatrix, alignment);
}

void Counter::DrawScreenText(const std::string& text, const Matrix4& matrix, std::int32_t alignment)
{
    // In screen space a shape's size counts the window as 1 wide but its position counts it as 2, so one
    // `DrawText` call would advance each glyph by half its width and pile the digits onto each other. Each
    // glyph is drawn on its own instead, a whole glyph step after the last.
    const float step = 2.0f * 0.7f * matrix[0];
    const float count = static_cast<float>(text.size());
    const float offset = alignment == AlignRight    ? count * step
                         : alignment == AlignCentre ? count * step / 2.0f
                                                    : 0.0f;
    Matrix4 glyph = matrix;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        glyph[3] = matrix[3] - offset + static_cast<float>(i) * step;
        DrawText(text.substr(i, 1), glyph, AlignLeft, true);
    }
}

void Counter::CopyAlignmentTo(Counter& copy) const
{
    copy.GetString("allignment") = StringOr("allignment");
    copy.alignment = alignment;
}

glm::vec3 Counter::Position() const
{
    const Components::Transform* transform = GetTransform(this);
    return transform ? transform->GetPosition() : glm::vec3(0.0f);
}

} // namespace Vantri::Objects

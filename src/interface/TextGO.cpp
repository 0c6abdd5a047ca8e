/*
 * Draws a string variable through the object's transform, with an alignment taken from a second
 * variable. Each update runs the components, refreshes the alignment, tests the text's estimated
 * extent against the heads-up display and then draws it or leaves it out. The lookups search the
 * variable maps without adding missing keys.
 */
#include "interface/TextGO.h"

#include "graphics/Letters.h"
#include "interface/HudArea.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

namespace
{
const char* const textKey = "text";
const char* const alignmentKey = "allignment";
constexpr float glyphAdvance = 0.7f; // of a letter's height
} // namespace

TextGO::TextGO(float x, float y)
{
    name = "Text";
    GetString(textKey) = "text";
    GetString(alignmentKey) = "left";
    Components::TransformData data;
    data.SetPosition(x, y);
    AddComponent<Components::Transform>(data);
}

GameObject* TextGO::Clone() const
{
    const Components::Transform* transform = GetTransform(this);
    const glm::vec3 p = transform ? transform->GetPosition() : glm::vec3(0.0f);
    auto* copy = new TextGO(p.x, p.y);
    if (copy)
    {
        copy->GetString(textKey) = StringOr(textKey);
        copy->GetString(alignmentKey) = StringOr(alignmentKey);
        // Copied as well as the string, since the string may be misspelt while this still holds
        // the last good alignment.
        copy->alignment = alignment;
    }
    return copy;
}

void TextGO::Update()
{
    GameObject::Update();
    // Must come before the display test, which uses the alignment to find the left edge.
    ReadAlignment();
    if (Components::Transform* transform = GetTransform(this); transform && !UnderTheHud(*transform))
    {
        DrawText(StringOr(textKey), Expand(transform->GetMatrix()), alignment, false);
    }
}

bool TextGO::UnderTheHud(const Components::Transform& transform) const
{
    // A level's hint scrolls with the world; over the hearts and counters it would make both unreadable, so
    // it is left out while any of it is there.
    const glm::vec3 p = transform.GetPosition();
    const glm::vec3 s = transform.GetScale();
    // An estimate from the character count: 10 letters at scale 2 are 14 wide. Placed at x 20 they
    // cover 20 to 34 when left-aligned, 13 to 27 when centred and 6 to 20 when right-aligned.
    const float width = glyphAdvance * static_cast<float>(StringOr(textKey).size()) * s.x;
    float left = p.x;
    if (alignment == AlignRight)
    {
        left -= width;
    }
    else if (alignment == AlignCentre)
    {
        left -= width / 2.0f;
    }
    return UnderHud(left, p.y, left + width, p.y + s.y);
}

std::int32_t TextGO::AlignmentOf(const std::string& value, std::int32_t current)
{
    if (value == "left" || value == "default")
    {
        return AlignLeft;
    }
    if (value == "center")
    {
        return AlignCentre;
    }
    if (value == "right")
    {
        return AlignRight;
    }
    return current; // a misspelt value must not undo the last good one
}

void TextGO::ReadAlignment()
{
    const auto found = strings.find(alignmentKey);
    if (found != strings.end())
    {
        alignment = AlignmentOf(found->second, alignment);
    }
}

std::string TextGO::StringOr(const std::string& key) const
{
    const auto found = strings.find(key);
    return found == strings.end() ? std::string() : found->second;
}

float TextGO::FloatOr(const std::string& key, float fallback) const
{
    const auto found = floats.find(key);
    return found == floats.end() ? fallback : found->second;
}

} // namespace Vantri::Objects

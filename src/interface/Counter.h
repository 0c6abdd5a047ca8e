#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/MathTools.h"
#include "interface/TextGO.h"

namespace Vantri::Objects
{

/// A heads-up display count in screen space (-1 to 1): an icon, the first part of its model, followed by
/// "X" and the number. The count lives elsewhere; a counter only reads it.
class Counter : public TextGO
{
public:
    /// Sets "text" from the count, updates the components, then draws the icon and the text itself.
    void Update() override;

    /// What a counter shows for `count`: "X12", "X0", "X-3".
    static std::string TextFor(int count);

protected:
    /// A counter named `typeName` at (x, y) on layer 5 with the model `modelName` and a default collider.
    Counter(const std::string& typeName, float x, float y, const std::string& modelName);

    /// The count to show now.
    virtual int Count() const = 0;
    /// The icon's size relative to its model.
    virtual glm::vec2 IconScale() const = 0;
    /// Gives `copy` this counter's "allignment" and alignment.
    void CopyAlignmentTo(Counter& copy) const;
    /// This counter's position, or the origin without a transform.
    glm::vec3 Position() const;

private:
    /// Draws `text` in screen space from the origin of `matrix`, one glyph step apart.
    static void DrawScreenText(const std::string& text, const Matrix4& matrix, std::int32_t alignment);
};

} // namespace Vantri::Objects

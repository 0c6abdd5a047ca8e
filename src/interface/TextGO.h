#pragma once
#include <cstdint>
#include <string>

#include "objects/GameObject.h"

namespace Vantri::Objects
{
namespace Components
{
class Transform;
}

/// A line of text in a level or on a menu: its "text" and "allignment" variables are drawn every frame
/// from the transform's origin, so a state file or the editor changes them like any other variable.
class TextGO : public GameObject
{
public:
    /// "text" reads "text", "allignment" reads "left"; a transform at (x, y), scale 1.
    TextGO(float x = 0.0f, float y = 0.0f);

    /// A text at this one's position with its text and alignment; owned by the caller.
    GameObject* Clone() const override;
    /// Components, then the alignment from "allignment", then the text through the transform.
    void Update() override;

    /// The alignment named by `value` ("left", "center", "right", "default"), else `current` unchanged.
    static std::int32_t AlignmentOf(const std::string& value, std::int32_t current);

    /// A `TextAlignment`; follows "allignment" when that names one.
    std::int32_t alignment = 0;

protected:
    /// True while the text, placed by `transform`, would show on the heads-up display's panel.
    bool UnderTheHud(const Components::Transform& transform) const;
    /// Takes "allignment" into `alignment` when the variable exists and names an alignment.
    void ReadAlignment();
    /// The string variable `key`, or "" when absent; never creates it.
    std::string StringOr(const std::string& key) const;
    /// The float variable `key`, or `fallback` when absent; never creates it.
    float FloatOr(const std::string& key, float fallback) const;
};

} // namespace Vantri::Objects

#pragma once
#include <string>

#include "objects/ContentRanges.h"

namespace Vantri
{

class EditorStatus;

/// The editor's number fields: they show and take three decimals, and a value typed or dragged into one
/// is taken only when it is a finite number within the field's range. A refused value leaves the field as
/// it was (before the typing began, or before this frame's drag step) and the status line says why, so
/// nothing the game or a save cannot hold ever reaches an object.
class NumberField
{
public:
    using Range = Objects::ContentRanges::Range;

    /// The format every field shows its value with.
    static constexpr const char* format = "%.3f";

    /// Empty when `value` may go into the field `name` of range `range`, otherwise why not, naming the field.
    static std::string Problem(const std::string& name, float value, const Range& range);
    /// `Problem` for the first of `count` values that is refused, empty when all are taken.
    static std::string Problem(const std::string& name, const float* values, int count, const Range& range);

    /// A range taking any finite number (a designer's own variable).
    static Range AnyFinite();
    /// The range of the variable `key` of an object of type `type`: the one the game reads it with, or any
    /// finite number for a variable of the designer's own.
    static Range VariableRange(const std::string& type, const std::string& key);
    /// Ranges of the fields a level file does not hold but the physics runs on.
    static Range MassRange();
    static Range MotionRange();
    /// A rotation field takes whole turns either way and a little more; further is a slip.
    static Range RotationRange();
    /// A mesh's vertex coordinates, model units.
    static Range VertexRange();

    /// A drag field of `count` (1 to 4) floats labelled `id`, named `name` in messages; a drag stops at the
    /// range's ends. True when `values` changed this frame (refused values are put back, so the caller
    /// writes the values back either way).
    static bool Drag(EditorStatus& status, const char* id, const std::string& name, float* values, int count,
                     float speed, const Range& range);
    /// A slider for one float over the range's ends (typed values are checked, not clamped); like `Drag`
    /// otherwise.
    static bool Slider(EditorStatus& status, const char* id, const std::string& name, float& value,
                       const Range& range);
    /// A text field for one float; like `Drag` otherwise.
    static bool Input(EditorStatus& status, const char* id, const std::string& name, float& value,
                      const Range& range);

private:
    /// After the widget `id` was drawn: keeps the values it held before an edit began, and on a refusal
    /// puts back those (`typing`) or `before` (a drag step) and reports. True when `values` changed.
    static bool Settle(EditorStatus& status, const char* id, const std::string& name, float* values,
                       const float* before, int count, bool changed, bool typing, const Range& range);
};

} // namespace Vantri

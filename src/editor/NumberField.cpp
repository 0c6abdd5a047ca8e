#include "editor/NumberField.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include <imgui.h>
#include <imgui_internal.h>

#include "editor/EditorStatus.h"

namespace Vantri
{

namespace
{

namespace Ranges = Objects::ContentRanges;

constexpr int maxValues = 4;

std::string Shown(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

/// Where in the window's storage the values held before an edit began are kept.
ImGuiID StartKey(const char* id, int index)
{
    ImGui::PushID(id);
    ImGui::PushID(index);
    const ImGuiID key = ImGui::GetID("start");
    ImGui::PopID();
    ImGui::PopID();
    return key;
}

/// True while a drag or slider field has been turned into a text field (double click, Ctrl+click).
bool Typing()
{
    const ImGuiContext& context = *GImGui;
    return context.ActiveId != 0 && context.TempInputId == context.ActiveId;
}

} // namespace

std::string NumberField::Problem(const std::string& name, float value, const Range& range)
{
    if (!std::isfinite(value))
    {
        return name + ": " + Shown(value) + " is not a finite number; the field keeps its value";
    }
    if (!Ranges::Within(value, range))
    {
        return name + ": " + Shown(value) + " is out of range (" + Ranges::Describe(range) +
               "); the field keeps its value";
    }
    return "";
}

std::string NumberField::Problem(const std::string& name, const float* values, int count, const Range& range)
{
    for (int i = 0; i < count; ++i)
    {
        if (std::string problem = Problem(name, values[i], range); !problem.empty())
        {
            return problem;
        }
    }
    return "";
}

NumberField::Range NumberField::AnyFinite()
{
    return {-FLT_MAX, FLT_MAX};
}

NumberField::Range NumberField::VariableRange(const std::string& type, const std::string& key)
{
    const Ranges::Variable* known = Ranges::FindVariable(type, key);
    return known && known->kind == Ranges::Kind::Number ? known->range : AnyFinite();
}

NumberField::Range NumberField::MassRange()
{
    return {0.0f, 100000.0f};
}

NumberField::Range NumberField::MotionRange()
{
    return {-100000.0f, 100000.0f};
}

NumberField::Range NumberField::RotationRange()
{
    return {-1000.0f, 1000.0f};
}

NumberField::Range NumberField::VertexRange()
{
    return {-100000.0f, 100000.0f};
}

bool NumberField::Drag(EditorStatus& status, const char* id, const std::string& name, float* values,
                       int count, float speed, const Range& range)
{
    count = std::clamp(count, 1, maxValues);
    float before[maxValues] = {};
    std::copy(values, values + count, before);
    // A drag stops at the range's ends; what is typed is checked below instead of being clamped, so a slip
    // of the keyboard is refused rather than turned into some other value.
    const float low = range.eitherSign ? -range.high : range.low;
    const float high = range.high;
    const bool changed =
        ImGui::DragScalarN(id, ImGuiDataType_Float, values, count, speed, &low, &high, format);
    return Settle(status, id, name, values, before, count, changed, Typing(), range);
}

bool NumberField::Slider(EditorStatus& status, const char* id, const std::string& name, float& value,
                         const Range& range)
{
    const float before = value;
    const bool changed = ImGui::SliderFloat(id, &value, range.low, range.high, format);
    return Settle(status, id, name, &value, &before, 1, changed, Typing(), range);
}

bool NumberField::Input(EditorStatus& status, const char* id, const std::string& name, float& value,
                        const Range& range)
{
    const float before = value;
    const bool changed = ImGui::InputFloat(id, &value, 0.0f, 0.0f, format);
    return Settle(status, id, name, &value, &before, 1, changed, true, range);
}

bool NumberField::Settle(EditorStatus& status, const char* id, const std::string& name, float* values,
                         const float* before, int count, bool changed, bool typing, const Range& range)
{
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const bool active = ImGui::IsItemActive();
    if (!active)
    {
        // Not being edited: what it holds now is what a refused edit goes back to.
        for (int i = 0; i < count; ++i)
        {
            storage->SetFloat(StartKey(id, i), changed ? before[i] : values[i]);
        }
    }
    if (!changed)
    {
        return false;
    }
    const std::string problem = Problem(name, values, count, range);
    if (problem.empty())
    {
        return true;
    }
    // Typed text changes the value at every key; the whole entry goes, back to the value before it.
    for (int i = 0; i < count; ++i)
    {
        values[i] = typing ? storage->GetFloat(StartKey(id, i), before[i]) : before[i];
    }
    // Typed text is applied again every frame until Enter: said once, not once a frame.
    if (status.Text() != problem)
    {
        status.Report(false, problem);
    }
    return true;
}

} // namespace Vantri

/*
 * Thin helpers over ImGui: both kinds of button take their width from one fitting rule, and the
 * rest lay out text and labels.
 */
#include "editor/EditorWidgets.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>

namespace Vantri
{

float EditorWidgets::FittingWidth(const char* label, float width)
{
    // The `true` leaves out whatever follows "##", which is not shown. Padding counts on both
    // sides: a 100 pixel label with padding 4 needs 108.
    const float text = ImGui::CalcTextSize(label, nullptr, true).x + 2.0f * ImGui::GetStyle().FramePadding.x;
    return std::max(width, text);
}

bool EditorWidgets::Button(const char* label, float width)
{
    return ImGui::Button(label, ImVec2(FittingWidth(label, width), 0.0f));
}

bool EditorWidgets::TintedButton(const char* label, float hue, float width)
{
    ImGui::PushStyleColor(ImGuiCol_Button, static_cast<ImVec4>(ImColor::HSV(hue, 0.6f, 0.6f)));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, static_cast<ImVec4>(ImColor::HSV(hue, 0.7f, 0.7f)));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, static_cast<ImVec4>(ImColor::HSV(hue, 0.8f, 0.8f)));
    const bool clicked = Button(label, width);
    // Must match the three pushes above, or the tint would leak into later widgets.
    ImGui::PopStyleColor(3);
    return clicked;
}

void EditorWidgets::Sentence(const char* text)
{
    ImGui::TextWrapped("%s", text);
}

void EditorWidgets::LabelAbove(const char* label)
{
    ImGui::TextUnformatted(label);
    ImGui::SetNextItemWidth(-FLT_MIN);
}

} // namespace Vantri

/*
 * Lets the designer pick an object type and place one object of it with the next click in the
 * level. Draw and Arm set the armed type, OnMouse decides whether a press belongs to the palette,
 * and PlaceAt creates, positions, selects and records the object. The armed name is the state that
 * links them: it is empty when nothing waits, and PlaceAt clears it whether or not an object could
 * be made. A separate flag remembers the press until NewFrame.
 */
#include "editor/ObjectPalette.h"

#include <cstdio>

#include <imgui.h>

#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorSelection.h"
#include "editor/EditorWidgets.h"
#include "editor/NameFilter.h"
#include "engine/Events.h"
#include "input/InputManager.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/Transform.h"

namespace Vantri
{

namespace
{

constexpr float listRows = 4.5f; // half a row peeks out, so the list shows it scrolls
const ImVec4 armedColour(1.0f, 0.85f, 0.3f, 1.0f);

// Formats a point for the status line with one decimal, so 12.34 and -5 give "(12.3, -5.0)".
std::string Place(float x, float y)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(x), static_cast<double>(y));
    return text;
}

} // namespace

std::vector<std::string> ObjectPalette::Types()
{
    std::vector<std::string> types;
    for (const auto& entry : Objects::ArchetypeRegistry::Get()->Archetypes()) // ordered by name
    {
        types.push_back(entry.first);
    }
    return types;
}

void ObjectPalette::Draw(Editor& editor)
{
    if (!ImGui::CollapsingHeader("Palette", ImGuiTreeNodeFlags_DefaultOpen))
    {
        // A type stays armed while the section is collapsed, so its label at the pointer is still
        // drawn.
        DrawArmedAtPointer(editor);
        return;
    }
    // Uses the search text from before this frame's typing; a new letter narrows the list on the
    // next frame.
    const std::vector<std::string> matching = NameFilter::Matching(Types(), search.data());
    ImGui::SetNextItemWidth(-1.0f);
    // Enter picks the first match, so a type is two or three letters and Enter away.
    if (ImGui::InputTextWithHint("##Search types", "Search types", search.data(), search.size(),
                                 ImGuiInputTextFlags_EnterReturnsTrue) &&
        !matching.empty())
    {
        Arm(editor, matching.front());
    }
    const float height = ImGui::GetTextLineHeightWithSpacing() * listRows;
    if (ImGui::BeginChild("Types", ImVec2(0.0f, height), true))
    {
        for (const std::string& type : matching)
        {
            if (ImGui::Selectable(type.c_str(), type == armed))
            {
                Arm(editor, type);
            }
        }
        if (matching.empty())
        {
            ImGui::TextDisabled("No type matches");
        }
    }
    ImGui::EndChild();
    if (Armed())
    {
        ImGui::PushStyleColor(ImGuiCol_Text, armedColour);
        EditorWidgets::Sentence(("Placing " + armed + " (Escape cancels)").c_str());
        ImGui::PopStyleColor();
    }
    else
    {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
        EditorWidgets::Sentence("Pick a type to place");
        ImGui::PopStyleColor();
    }
    DrawArmedAtPointer(editor);
}

// Hidden over the UI, where OnMouse would not place anything either. The foreground list draws
// above all windows, and the offset keeps the text clear of the pointer.
void ObjectPalette::DrawArmedAtPointer(const Editor& editor) const
{
    if (!Armed() || editor.mouseOverUi)
    {
        return;
    }
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const std::string label = "+ " + armed;
    ImGui::GetForegroundDrawList()->AddText(ImVec2(mouse.x + 18.0f, mouse.y + 6.0f),
                                            ImGui::GetColorU32(armedColour), label.c_str());
}

// A known type replaces the one armed before; an unknown type leaves the earlier choice as it was.
bool ObjectPalette::Arm(Editor& editor, const std::string& type)
{
    if (!Objects::ArchetypeRegistry::Get()->Find(type))
    {
        editor.status.Report(false, "There is no object type \"" + type + "\" to place");
        return false;
    }
    armed = type;
    editor.status.Report(true, "Placing " + type + ": click in the level (Escape cancels)");
    return true;
}

bool ObjectPalette::Cancel(Editor& editor)
{
    if (!Armed())
    {
        return false;
    }
    // Reported before clearing, because the message needs the name.
    editor.status.Report(true, "Stopped placing " + armed);
    armed.clear();
    return true;
}

bool ObjectPalette::OnMouse(Editor& editor, const MouseEvent& mouse)
{
    // Button 0 is the left one. The press is left to others while the pointer is over the UI, the
    // editor is closed, or a menu, the cheats or a dialog is up.
    if (!Armed() || !mouse.IsPressed(0) || editor.mouseOverUi || !editor.isOpen || editor.pauseMenuOpen ||
        editor.cheatsOpen || editor.AnyDialogRequested())
    {
        return false;
    }
    float x = 0.0f;
    float y = 0.0f;
    if (const InputManager* input = InputManager::Find())
    {
        input->GetMouseWorldPosition(x, y);
    }
    // Set before placing, so the press counts as taken even when no object can be made; the return
    // value says the same.
    tookClick = true;
    PlaceAt(editor, x, y);
    return true;
}

Objects::GameObject* ObjectPalette::PlaceAt(Editor& editor, float x, float y)
{
    // The copy keeps the name for creation and the messages, since the member is cleared at once
    // and a failed attempt disarms too.
    const std::string type = armed;
    armed.clear();
    // A drag in progress ends here: the held object gets its gravity back before the selection moves on.
    EditorSelection::Release(editor);
    // The type is looked up again because this method can be called without going through Arm. An
    // unknown type and a failed creation both end in null and share one report.
    Objects::GameObject* object = Objects::ArchetypeRegistry::Get()->Find(type)
                                      ? Objects::GameObjectManager::Get()->AddByName(type)
                                      : nullptr;
    if (!object)
    {
        editor.status.Report(false, "Could not place " + type + ": no room for another object");
        return nullptr;
    }
    // Snapping comes first, so the object and the status line use the same point.
    editor.grid.Apply(x, y);
    // An object without a transform has no place to set, yet it is still selected and recorded
    // below.
    if (Objects::GetTransform(object))
    {
        EditorSelection::MoveTo(*object, x, y);
        editor.status.Report(true, "Placed " + type + " at " + Place(x, y));
    }
    else
    {
        editor.status.Report(true, "Placed " + type);
    }
    // Selecting and recording come last, when the object already stands at its final place.
    EditorSelection::Select(editor, object);
    EditHistory::Get().RecordSpawn(object); // one step to undo, and the level now differs from its file
    return object;
}

} // namespace Vantri

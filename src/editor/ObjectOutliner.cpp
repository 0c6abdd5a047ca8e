/*
 * Lists the world's objects under a filter and turns a click into a selection and a camera move.
 * Each frame Draw takes a fresh object list, reduces it to matching indices and builds only the
 * rows in view. Those indices are good only for the list they were made from, so both are renewed
 * together.
 */
#include "editor/ObjectOutliner.h"

#include <algorithm>
#include <cstdio>

#include <imgui.h>

#include "editor/CameraControls.h"
#include "editor/Editor.h"
#include "editor/EditorSelection.h"
#include "editor/NameFilter.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"

namespace Vantri
{

namespace
{
constexpr float fewestRows = 3.5f; // half a row peeks out, so the list shows it scrolls
} // namespace

// Returns indices rather than pointers so a row keeps its number in the whole list: if only the
// third object matches, the result is {2} and its label starts with "3.".
std::vector<std::size_t> ObjectOutliner::Matching(const std::vector<Objects::GameObject*>& objects,
                                                  const std::string& query)
{
    std::vector<std::size_t> matching;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        if (objects[i] && NameFilter::Matches(objects[i]->name, query))
        {
            matching.push_back(i);
        }
    }
    return matching;
}

void ObjectOutliner::Draw(Editor& editor)
{
    if (!ImGui::CollapsingHeader("GameObject List", ImGuiTreeNodeFlags_DefaultOpen))
    {
        return;
    }
    // Must come before Matching, whose indices are used on this list below.
    editor.objectList = Objects::GameObjectManager::Get()->Objects();
    ImGui::SetNextItemWidth(-1.0f);
    ImGui::InputTextWithHint("##Filter objects", "Filter objects", filter.data(), filter.size());
    const std::vector<std::size_t> matching = Matching(editor.objectList, filter.data());
    // The list takes the rest of the window, but never fewer rows than make a list.
    const float height = std::max(ImGui::GetContentRegionAvail().y - ImGui::GetStyle().ItemSpacing.y,
                                  ImGui::GetTextLineHeightWithSpacing() * fewestRows);
    if (ImGui::BeginChild("Objects", ImVec2(0.0f, height), true))
    {
        // Only the visible rows are built, so a level of thousands of objects costs a screenful.
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(matching.size()));
        while (clipper.Step())
        {
            for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row)
            {
                // Two lookups: the row picks an index, and that index picks the object. Null
                // entries were dropped by Matching, so the name can be read directly.
                const std::size_t at = matching[static_cast<std::size_t>(row)];
                Objects::GameObject* object = editor.objectList[at];
                char label[160];
                std::snprintf(label, sizeof(label), "%zu. %s", at + 1, object->name.c_str());
                // The ID follows the object's place, not its row, so filtering does not hand one
                // object's ID to another.
                ImGui::PushID(static_cast<int>(at));
                if (ImGui::Selectable(label, object == editor.selectedObject))
                {
                    Show(editor, *object);
                }
                ImGui::PopID();
            }
        }
        if (matching.empty())
        {
            ImGui::TextDisabled("No object matches");
        }
    }
    // ImGui wants EndChild even when BeginChild returned false.
    ImGui::EndChild();
}

void ObjectOutliner::Show(Editor& editor, Objects::GameObject& object)
{
    EditorSelection::Select(editor, &object);
    CameraControls::CentreOn(object);
}

} // namespace Vantri

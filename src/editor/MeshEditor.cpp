/*
 * Draws the window that edits the selected object's mesh in memory while the game runs. Draw shows
 * the menu, looks up the model, its instance 0 and that instance's mesh, and hands them to the
 * section methods, which change vertices, faces and colours directly or through MeshEdits. The
 * sections run between the recorder's Watch and Seen, so what they change reaches the edit history
 * without their reporting it. An ImGui frame must be in progress.
 */
#include "editor/MeshEditor.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include <imgui.h>

#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorFiles.h"
#include "editor/EditorWidgets.h"
#include "editor/MeshEdits.h"
#include "editor/NumberField.h"
#include "graphics/Mesh.h"
#include "graphics/MeshInstance.h"
#include "graphics/Model.h"
#include "objects/GameObject.h"

namespace Vantri
{

namespace
{

constexpr float buttonWidth = 180.0f;
constexpr float indexSliderWidth = 75.0f;

/// Beside the editor window, which opens at the left.
constexpr float windowX = 800.0f;
constexpr float windowY = 60.0f;
constexpr float windowWidth = 460.0f;
constexpr float windowHeight = 600.0f;

/// An integer slider without a label over [0, count - 1].
void IndexSlider(const char* id, std::int32_t& value, std::size_t count)
{
    // The count is unsigned, so 0 - 1 would wrap around; an empty list gets the range [0, 0]
    // instead, and 5 vertices give 0 to 4.
    const int last = count == 0 ? 0 : static_cast<int>(count - 1);
    ImGui::SetNextItemWidth(indexSliderWidth);
    ImGui::SliderInt(id, &value, 0, last, "%.0f");
}

} // namespace

void MeshEditor::Draw(Editor& editor)
{
    ImGui::SetNextWindowPos(ImVec2(windowX, windowY), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(windowWidth, windowHeight), ImGuiCond_FirstUseEver);
    // Begin reads the border size, so the style is pushed before it and popped right after, which
    // keeps it from the other windows.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, editor.showBorders ? 1.0f : 0.0f);
    const bool expanded = ImGui::Begin("Tindra Mesh Editor", &editor.meshEditorOpen, editor.ViewFlags());
    ImGui::PopStyleVar();
    if (!expanded)
    {
        // ImGui wants End for every Begin, even when Begin returns false for a collapsed window.
        ImGui::End();
        return;
    }
    // Comes before the pointers below are looked up, since Reload All runs inside it and may
    // replace the meshes they would point to.
    DrawMenu(editor);
    const Objects::GameObject* object = editor.selectedObject;
    Objects::Components::Model* model = Objects::GetModel(object);
    MeshInstance* instance = model ? model->GetInstance(0) : nullptr;
    Mesh* mesh = instance ? instance->GetMesh() : nullptr;
    if (!object)
    {
        ImGui::TextUnformatted("ERR: No GameObject Selected!");
    }
    else if (!mesh)
    {
        ImGui::TextUnformatted("Error! This object has no model/mesh!");
    }
    else
    {
        char line[256];
        // A name too long for the buffer is cut at 255 characters. The line is then shown
        // unformatted, so a percent sign in a name stays plain text.
        std::snprintf(line, sizeof(line), "Model name: %s", model->modelName.c_str());
        ImGui::TextUnformatted(line);
        std::snprintf(line, sizeof(line), "Default name: %s", model->defaultName.c_str());
        ImGui::TextUnformatted(line);
        ImGui::TextUnformatted("Mesh:");
        // A vertex dragged or a colour picked over many frames becomes one step when its widget lets go.
        MeshEditRecorder& edits = EditHistory::Get().mesh;
        edits.Watch(object);
        DrawVertices(editor.status, *mesh);
        DrawFaces(*mesh, *instance);
        DrawColours(*instance);
        // Asks about the whole UI, not just this window: the edit stays open while any widget is
        // held.
        edits.Seen(ImGui::IsAnyItemActive());
    }
    ImGui::End();
}

void MeshEditor::DrawMenu(Editor& editor)
{
    if (!editor.showMenuBar || !ImGui::BeginMenuBar())
    {
        return;
    }
    if (ImGui::BeginMenu("File"))
    {
        if (ImGui::MenuItem("Save"))
        {
            EditorFiles::SaveModel(editor.status, editor.selectedObject);
        }
        if (ImGui::MenuItem("Save As..."))
        {
            // Only raises a flag on the editor, as Load does below; Save and Reload All act within
            // this call.
            editor.saveObjectAsRequested = true;
        }
        if (ImGui::MenuItem("Load..."))
        {
            editor.loadModelRequested = true;
        }
        ImGui::Separator();
        if (ImGui::MenuItem("Reload All"))
        {
            EditorFiles::ReloadAllModels(editor.status);
        }
        ImGui::EndMenu();
    }
    ImGui::EndMenuBar();
}

void MeshEditor::DrawVertices(EditorStatus& status, Mesh& mesh)
{
    if (!ImGui::CollapsingHeader("Vertices"))
    {
        return;
    }
    ImGui::Indent();
    ImGui::TextUnformatted("X, Y");
    std::vector<glm::vec2>& vertices = mesh.GetVertices();
    // Edits the mesh's own vertices: x and y lie side by side in a vec2, so the address of x with
    // a count of 2 hands both to the field.
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        char label[32];
        std::snprintf(label, sizeof(label), "Vertex %i", static_cast<int>(i));
        // The label is short, so it fits before the field rather than after it.
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(label);
        ImGui::SameLine();
        // A negative width is measured from the right edge, so the field fills the rest of the row
        // after its label.
        ImGui::SetNextItemWidth(-FLT_MIN);
        // Every row's field has the same id text, so the index keeps their ImGui ids apart.
        ImGui::PushID(static_cast<int>(i));
        // Both coordinates go through the check together, so a vertex never holds one it cannot save.
        NumberField::Drag(status, "##vertex", label, &vertices[i].x, 2, 0.01f, NumberField::VertexRange());
        ImGui::PopID();
    }
    // The buttons follow the loop because adding or removing a vertex resizes the list the loop
    // walks through and points into.
    if (EditorWidgets::Button("Add Vertex", buttonWidth))
    {
        MeshEdits::AddVertex(mesh);
    }
    ImGui::SameLine();
    if (EditorWidgets::Button("Remove Vertex", buttonWidth))
    {
        MeshEdits::RemoveVertex(mesh);
    }
    ImGui::Unindent();
}

void MeshEditor::DrawFaces(Mesh& mesh, MeshInstance& instance)
{
    if (!ImGui::CollapsingHeader("Faces"))
    {
        return;
    }
    ImGui::Indent();
    ImGui::TextUnformatted("Point 0, Point 1, Point 2, Color");
    ImGui::Spacing();
    // Both counts are taken once for all rows; only the buttons below the loop change them.
    const std::size_t vertexCount = mesh.GetVertices().size();
    const std::size_t colourCount = instance.GetColours().size();
    std::vector<MeshFace>& faces = mesh.GetFaces();
    for (std::size_t f = 0; f < faces.size(); ++f)
    {
        MeshFace& face = faces[f];
        ImGui::Text("Face %i:", static_cast<int>(f));
        // Done on each frame the section is open, before the sliders show the indices: with 5
        // vertices, a point of 7 becomes 4. The colour index is not touched here. Since this falls
        // between Watch and Seen, a lowered index counts as a mesh edit.
        MeshEdits::LowerIndices(face, vertexCount);
        ImGui::PushID(static_cast<int>(f));
        IndexSlider("##point1", face.point1, vertexCount);
        ImGui::SameLine();
        IndexSlider("##point2", face.point2, vertexCount);
        ImGui::SameLine();
        IndexSlider("##point3", face.point3, vertexCount);
        ImGui::SameLine();
        IndexSlider("##color", face.color, colourCount);
        ImGui::PopID();
        ImGui::Separator();
    }
    // Both buttons pass the instance too, because its colour table has to follow the number of
    // faces.
    if (EditorWidgets::Button("Add Face", buttonWidth))
    {
        MeshEdits::AddFace(mesh, instance);
    }
    ImGui::SameLine();
    if (EditorWidgets::Button("Remove Face", buttonWidth))
    {
        MeshEdits::RemoveFace(mesh, instance);
    }
    ImGui::Unindent();
}

void MeshEditor::DrawColours(MeshInstance& instance)
{
    if (!ImGui::CollapsingHeader("Colors"))
    {
        return;
    }
    ImGui::Indent();
    const std::size_t count = instance.GetColours().size();
    for (std::size_t i = 0; i < count; ++i)
    {
        char label[32];
        std::snprintf(label, sizeof(label), "Color %i", static_cast<int>(i));
        // The numbered label also serves as the header's id, so it needs no PushID; the picker's
        // id is the same for each colour and does.
        if (!ImGui::CollapsingHeader(label))
        {
            continue;
        }
        // The picker works on a copy, which goes back through SetColour only when it changed. It
        // reads and writes four floats from r on, so Colour must hold its channels in a row.
        Colour colour = instance.GetColours()[i];
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::ColorPicker4("##picker", &colour.r))
        {
            instance.SetColour(i, colour);
        }
        ImGui::PopID();
    }
    ImGui::Unindent();
}

} // namespace Vantri

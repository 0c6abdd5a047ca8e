/*
 * Draws the selected object's fields with ImGui, which rebuilds them every frame from the object's
 * present values. DrawObjectEditor draws the buttons, then calls one method per component and one
 * for the variables. The component methods copy values out, hand them to a NumberField and write
 * them back when it reports a change, so this class keeps no state between frames. Undo depends on
 * the recorder calls around those methods: Watch must run before the first field and Seen after
 * the last, or an edit goes unnoticed.
 */
#include "editor/ObjectInspector.h"

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <string>

#include <imgui.h>

#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorSelection.h"
#include "editor/EditorWidgets.h"
#include "editor/NumberField.h"
#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace Vantri
{

namespace
{

constexpr float listButtonWidth = 180.0f;

} // namespace

// Folds by whole turns, at most two down or three up within the accepted span: 725 becomes 365 and
// then 5, while -1000 becomes -640, -280 and then 80. The bound is checked first because a huge
// float does not shrink when 360 is subtracted, so the loop would not end.
float ObjectInspector::NormalizeRotation(float degrees)
{
    // The test is negated because comparisons with NaN are false; NaN and the infinities therefore
    // land in this branch.
    if (!(degrees >= -1000.0f && degrees <= 1000.0f)) // NaN is a slip too
    {
        return 0.0f;
    }
    while (degrees >= 360.0f)
    {
        degrees -= 360.0f;
    }
    while (degrees < 0.0f)
    {
        degrees += 360.0f;
    }
    // -1e-6 + 360 rounds to 360 in floats; the range promised is [0, 360).
    return degrees >= 360.0f ? 0.0f : degrees;
}

void ObjectInspector::DrawSection(Editor& editor)
{
    DrawObjectEditor(editor);
}

void ObjectInspector::DrawObjectEditor(Editor& editor)
{
    // The selected object's name is in the header, so its transform fits the window without scrolling.
    const std::string header =
        "Selected: " + (editor.selectedObject ? editor.selectedObject->name : std::string("None")) +
        "###GameObject Editor";
    // ImGui takes the header's identity from the part after ###, so it stays open or closed while
    // the name before it changes with the selection.
    if (!ImGui::CollapsingHeader(header.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
    {
        return;
    }
    ImGui::Indent();
    if (!editor.selectedObject)
    {
        EditorWidgets::Sentence("Left click on a game object to select it so you can inspect and modify it, "
                                "or place a new one from the palette.");
        ImGui::Unindent();
        return;
    }
    if (EditorWidgets::Button("Duplicate"))
    {
        EditorSelection::Duplicate(editor);
    }
    Objects::GameObject& object = *editor.selectedObject; // the duplicate, after the button
    ImGui::SameLine();
    if (EditorWidgets::Button("Delete"))
    {
        // Only a request is left here, because the object is still read and drawn below in this
        // same frame.
        editor.deleteRequested = true;
    }
    if (editor.selection.Size() > 1)
    {
        // The fields below edit this one only; the group moves, duplicates, copies and deletes together.
        EditorWidgets::Sentence((std::to_string(editor.selection.Size()) +
                                 " selected: the fields edit the last clicked")
                                    .c_str());
    }
    // A value dragged or typed over many frames becomes one step when its field lets go.
    ObjectEditRecorder& fields = EditHistory::Get().fields;
    // Comes after the Duplicate button, so a copy selected by that button is the object watched,
    // and copying is not taken for a field edit.
    fields.Watch(&object);
    DrawTransform(editor.status, object);
    DrawPhysics(editor.status, object);
    DrawCollider(editor.status, object);
    DrawVariables(editor.status, object);
    // An item stays active while it is dragged or typed in, so a mass dragged from 1 to 5 over
    // thirty frames stays pending and is recorded once, as 1 to 5, when the mouse lets go.
    fields.Seen(ImGui::IsAnyItemActive());
    if (EditorWidgets::Button("Mesh Editor", listButtonWidth))
    {
        editor.meshEditorOpen = !editor.meshEditorOpen;
    }
    ImGui::Unindent();
}

void ObjectInspector::DrawTransform(EditorStatus& status, Objects::GameObject& object)
{
    namespace Ranges = Objects::ContentRanges;
    Objects::Components::Transform* transform = Objects::GetTransform(&object);
    // The null test comes first, so an object without the component shows no header for it;
    // physics and collider do the same.
    if (!transform || !ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen))
    {
        return;
    }
    const glm::vec3 position = transform->GetPosition();
    float x = position.x;
    float y = position.y;
    // X and Y share a row, as scale's do; each keeps its own name for what the status line says.
    ImGui::TextUnformatted("Position X, Y");
    // Half of what is left after the gap: 308 pixels with a gap of 4 give each field 152.
    const float half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemInnerSpacing.x) / 2.0f;
    ImGui::SetNextItemWidth(half);
    const bool movedX =
        NumberField::Drag(status, "##X Position", "X Position", &x, 1, 0.1f, Ranges::PositionRange());
    ImGui::SameLine(0.0f, ImGui::GetStyle().ItemInnerSpacing.x);
    // A tiny negative width makes ImGui stretch the field to the right edge.
    ImGui::SetNextItemWidth(-FLT_MIN);
    const bool movedY =
        NumberField::Drag(status, "##Y Position", "Y Position", &y, 1, 0.1f, Ranges::PositionRange());
    // Two flags let both fields be drawn before either result is used; with the calls joined by
    // ||, a change in X would skip drawing Y for that frame.
    if (movedX || movedY)
    {
        // The untouched coordinate goes back with the value read above. Undo restores positions
        // through this same call.
        EditorSelection::MoveTo(object, x, y);
    }
    const glm::vec3 scale = transform->GetScale();
    float size[2] = {scale.x, scale.y};
    EditorWidgets::LabelAbove("Scale X, Y");
    if (NumberField::Drag(status, "##Scale X, Y", "Scale", size, 2, 0.1f, Ranges::ScaleRange(object.name)))
    {
        transform->SetScale(size[0], size[1]);
    }
    float rotation = transform->GetRotation();
    EditorWidgets::LabelAbove("Rotation");
    if (NumberField::Drag(status, "##Rotation", "Rotation", &rotation, 1, 0.1f, NumberField::RotationRange()))
    {
        transform->SetRotation(NormalizeRotation(rotation));
    }
}

void ObjectInspector::DrawPhysics(EditorStatus& status, Objects::GameObject& object)
{
    Objects::Components::Physics* physics = Objects::GetPhysics(&object);
    if (!physics || !ImGui::CollapsingHeader("Physics"))
    {
        return;
    }
    // The checkbox writes through the reference without a setter; the recorder still notices,
    // since it compares values before and after.
    ImGui::Checkbox("Has Gravity", &physics->GravityRef());
    float mass = physics->GetMass();
    EditorWidgets::LabelAbove("Mass");
    if (NumberField::Drag(status, "##Mass", "Mass", &mass, 1, 0.1f, NumberField::MassRange()))
    {
        physics->SetMass(mass);
    }
    float velocity[2] = {physics->GetVelocity().x, physics->GetVelocity().y};
    EditorWidgets::LabelAbove("Velocity (x,y)");
    if (NumberField::Drag(status, "##Velocity (x,y)", "Velocity", velocity, 2, 0.1f,
                          NumberField::MotionRange()))
    {
        physics->SetVelocity(velocity[0], velocity[1]);
    }
    float acceleration[2] = {physics->GetAcceleration().x, physics->GetAcceleration().y};
    EditorWidgets::LabelAbove("Acceleration (x,y)");
    if (NumberField::Drag(status, "##Acceleration (x,y)", "Acceleration", acceleration, 2, 0.1f,
                          NumberField::MotionRange()))
    {
        physics->SetAcceleration(acceleration[0], acceleration[1]);
    }
}

void ObjectInspector::DrawCollider(EditorStatus& status, Objects::GameObject& object)
{
    namespace Ranges = Objects::ContentRanges;
    Objects::Components::Collider* collider = Objects::GetCollider(&object);
    if (!collider || !ImGui::CollapsingHeader("Collider"))
    {
        return;
    }
    float offset[2] = {collider->GetOffset().x, collider->GetOffset().y};
    EditorWidgets::LabelAbove("AABB Offset (x,y)");
    if (NumberField::Drag(status, "##AABB Offset (x,y)", "AABB Offset", offset, 2, 0.1f,
                          Ranges::ColliderOffsetRange()))
    {
        collider->SetOffset(offset[0], offset[1]);
    }
    // A box inside out collides with nothing it should, so sizes stop at 0.
    float size[2] = {collider->GetWidth(), collider->GetHeight()};
    EditorWidgets::LabelAbove("Scale (x,y)");
    // The hidden label must differ from the transform's, because both fields share one ID scope
    // and ImGui tells them apart by label.
    if (NumberField::Drag(status, "##Scale (x,y)", "Collider scale", size, 2, 0.1f,
                          Ranges::ColliderSizeRange()))
    {
        collider->SetWidth(size[0]);
        collider->SetHeight(size[1]);
    }
}

// Edits the object's two maps in place: the loops bind by reference, so a new value lands in the
// object itself. Keys are only shown, and no entry is added or removed while a loop runs.
void ObjectInspector::DrawVariables(EditorStatus& status, Objects::GameObject& object)
{
    if (!ImGui::CollapsingHeader("Variables"))
    {
        return;
    }
    ImGui::PushID("Variables"); // a variable may share its name with a field above
    ImGui::TextUnformatted("Floats:");
    for (auto& [key, value] : object.floats) // ordered by key
    {
        EditorWidgets::LabelAbove(key.c_str());
        NumberField::Input(status, ("##" + key).c_str(), key, value,
                           NumberField::VariableRange(object.name, key));
    }
    ImGui::TextUnformatted("Strings:");
    // A second scope keeps a string and a float with the same key from sharing an ID.
    ImGui::PushID("Strings");
    for (auto& [key, value] : object.strings)
    {
        char text[256];
        // Refilled from the map each frame; while the field is active ImGui holds the typed text
        // itself, so this does not wipe it.
        std::snprintf(text, sizeof(text), "%s", value.c_str());
        // Written back on Enter only: the level keeps its text until the designer commits a new one.
        EditorWidgets::LabelAbove(key.c_str());
        if (ImGui::InputText(("##" + key).c_str(), text, sizeof(text), ImGuiInputTextFlags_EnterReturnsTrue))
        {
            // This runs between Watch and Seen, so the commit is found as a change of the Strings
            // part.
            value = text;
        }
    }
    ImGui::PopID();
    ImGui::PopID();
}

} // namespace Vantri

#include "editor/EditorSelection.h"

#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "engine/Events.h"
#include "input/InputManager.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/Transform.h"
#include "world/Enemy.h"

namespace Vantri
{

namespace
{

glm::vec3 MouseInWorld()
{
    float x = 0.0f;
    float y = 0.0f;
    if (const InputManager* input = InputManager::Find())
    {
        input->GetMouseWorldPosition(x, y);
    }
    return {x, y, 1.0f};
}

} // namespace

void EditorSelection::Select(Editor& editor, Objects::GameObject* object)
{
    if (!editor.isOpen)
    {
        return;
    }
    if (editor.selectedObject && editor.selectedObject != object)
    {
        editor.selectedObject->selected = false;
    }
    editor.selectedObject = object;
    if (object)
    {
        object->selected = true;
    }
}

void EditorSelection::Pick(Editor& editor, Objects::GameObject* object)
{
    if (!object || editor.mouseOverUi || !editor.isOpen)
    {
        return;
    }
    // Several objects under the mouse are picked in turn; each one passed over must get its gravity back.
    // Picked again before its release was seen (a click within a frame), the held object keeps the
    // gravity it had before it was first grabbed.
    const bool regrabbed = editor.dragging && editor.selectedObject == object;
    if (!regrabbed)
    {
        Release(editor);
        // From the grab to the release is one move, recorded before the grab changes anything.
        EditHistory::Get().drag.Start(*object, ObjectSnapshot::Position);
    }
    Select(editor, object);
    editor.dragging = true;
    Objects::Components::Physics* physics = Objects::GetPhysics(object);
    if (!regrabbed)
    {
        editor.savedGravity = physics && physics->GetGravity();
    }
    if (physics && editor.savedGravity)
    {
        physics->SetGravity(false);
        physics->SetVelocity(0.0f, 0.0f);
        physics->SetAcceleration(0.0f, 0.0f);
    }
    const Objects::Components::Transform* transform = Objects::GetTransform(object);
    const glm::vec3 position = transform ? transform->GetPosition() : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 mouse = MouseInWorld();
    editor.dragOffset[0] = mouse.x - position.x;
    editor.dragOffset[1] = mouse.y - position.y;
}

void EditorSelection::OnMouse(Editor& editor, const MouseEvent& mouse)
{
    // Gravity comes back on release only: back any earlier, it would pull the object away from the mouse.
    if (editor.dragging && mouse.IsReleased(0))
    {
        Release(editor);
    }
}

void EditorSelection::Release(Editor& editor)
{
    if (!editor.dragging)
    {
        return;
    }
    editor.dragging = false;
    if (Objects::Components::Physics* physics = Objects::GetPhysics(editor.selectedObject))
    {
        physics->SetGravity(editor.savedGravity);
    }
    EditHistory::Get().drag.Finish();
}

void EditorSelection::FollowMouse(Editor& editor)
{
    Objects::GameObject* object = editor.selectedObject;
    if (!object || !editor.dragging)
    {
        return;
    }
    const glm::vec3 mouse = MouseInWorld();
    float x = mouse.x - editor.dragOffset[0];
    float y = mouse.y - editor.dragOffset[1];
    editor.grid.Apply(x, y); // the object lands on the grid, wherever on it the mouse took hold
    MoveTo(*object, x, y);
    // Whatever hit it meanwhile, a held object hangs still at the mouse.
    if (Objects::Components::Physics* physics = Objects::GetPhysics(object))
    {
        physics->SetVelocity(0.0f, 0.0f);
    }
}

void EditorSelection::MoveTo(Objects::GameObject& object, float x, float y)
{
    if (Objects::Components::Transform* transform = Objects::GetTransform(&object))
    {
        transform->SetPosition(x, y);
    }
    // Contacts found this frame were found at the old place; the player must not snap back to them.
    object.teleported = true;
    if (auto* enemy = dynamic_cast<Objects::Enemy*>(&object))
    {
        enemy->PlacedByState(x, y);
    }
}

Objects::GameObject* EditorSelection::PlacedClone(const Objects::GameObject& original)
{
    Objects::GameObject* clone = original.Clone();
    if (!clone)
    {
        return nullptr;
    }
    const Objects::Components::Transform* from = Objects::GetTransform(&original);
    if (Objects::Components::Transform* to = Objects::GetTransform(clone); to && from)
    {
        const glm::vec3 scale = from->GetScale();
        const glm::vec3 position = from->GetPosition();
        to->Set(scale.x, scale.y, from->GetRotation(), position.x, position.y);
        MoveTo(*clone, position.x, position.y);
    }
    return clone;
}

Objects::GameObject* EditorSelection::Duplicate(Editor& editor)
{
    const Objects::GameObject* original = editor.selectedObject;
    if (!original)
    {
        return nullptr;
    }
    // A drag in progress ends first: the held object gets its gravity back, and the copy is made with it.
    Release(editor);
    Objects::GameObject* clone = PlacedClone(*original);
    if (!clone)
    {
        editor.status.Report(false, "Could not duplicate " + original->name + ": no room for another object");
        return nullptr;
    }
    Objects::GameObjectManager::Get()->Add(clone);
    EditHistory::Get().RecordSpawn(clone);
    Select(editor, clone);
    editor.status.Report(true, "Duplicated " + original->name + " (it sits on the original: drag it away)");
    return clone;
}

} // namespace Vantri

#include "editor/EditorSelection.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/StepGroup.h"
#include "engine/Events.h"
#include "engine/ScreenView.h"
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
    if (editor.isOpen)
    {
        editor.selection.SelectOnly(object);
    }
}

void EditorSelection::Add(Editor& editor, Objects::GameObject* object)
{
    if (editor.isOpen)
    {
        editor.selection.Add(object);
    }
}

void EditorSelection::Deselect(Editor& editor, Objects::GameObject& object)
{
    if (editor.dragging && editor.selectedObject == &object)
    {
        // The grabbed object is leaving: the others it carried are let go where they are.
        editor.dragging = false;
        editor.held.LetGo();
    }
    editor.held.Forget(&object);
    editor.selection.Remove(&object);
}

void EditorSelection::Forget(Editor& editor, const Objects::GameObject& object)
{
    if (editor.dragging && editor.selectedObject == &object)
    {
        editor.dragging = false;
        editor.held.LetGo();
    }
    editor.held.Forget(&object);
    editor.selection.Forget(&object);
    const auto kept = std::remove(editor.pressSelection.begin(), editor.pressSelection.end(), &object);
    editor.pressSelection.erase(kept, editor.pressSelection.end());
    if (editor.pressToggled == &object)
    {
        editor.pressToggled = nullptr;
    }
}

namespace
{

/// Shift+click: the object joins or leaves the selection. Of several objects under one press only the last
/// counts, as for a plain click, so the one toggled before it in this press is toggled back.
void TogglePicked(Editor& editor, Objects::GameObject& object)
{
    if (editor.pressToggled == &object)
    {
        return;
    }
    if (editor.pressToggled)
    {
        editor.selection.Toggle(editor.pressToggled);
    }
    editor.selection.Toggle(&object);
    editor.pressToggled = &object;
}

bool Among(const std::vector<Objects::GameObject*>& objects, const Objects::GameObject* object)
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

/// Takes hold of the selected objects with `grabbed` at the mouse: each hangs without gravity until let go.
void Grab(Editor& editor, Objects::GameObject& grabbed, bool regrabbed)
{
    editor.dragging = true;
    Objects::Components::Physics* physics = Objects::GetPhysics(&grabbed);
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
    const Objects::Components::Transform* transform = Objects::GetTransform(&grabbed);
    const glm::vec3 position = transform ? transform->GetPosition() : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 mouse = MouseInWorld();
    editor.dragOffset[0] = mouse.x - position.x;
    editor.dragOffset[1] = mouse.y - position.y;
    if (!regrabbed)
    {
        editor.grabbedAt[0] = position.x;
        editor.grabbedAt[1] = position.y;
        editor.held.Take(editor.selection.Members(), grabbed);
    }
}

} // namespace

void EditorSelection::Pick(Editor& editor, Objects::GameObject* object)
{
    if (!object || editor.mouseOverUi || !editor.isOpen)
    {
        return;
    }
    editor.rectangle.Disarm(); // an object took the press
    if (!editor.pressTaken)
    {
        editor.pressTaken = true;
        editor.pressSelection = editor.selection.Members();
    }
    if (editor.shiftDown)
    {
        Release(editor);
        TogglePicked(editor, *object);
        return;
    }
    const bool inGroup = editor.pressSelection.size() > 1 && Among(editor.pressSelection, object);
    if (!inGroup && editor.dragging && !editor.held.Empty())
    {
        return; // the selection under the mouse is what the designer reached for, not what lies behind it
    }
    // Several objects under the mouse are picked in turn; each one passed over must get its gravity back.
    // Picked again before its release was seen (a click within a frame), the held object keeps the
    // gravity it had before it was first grabbed.
    const bool regrabbed = editor.dragging && editor.selectedObject == object;
    if (!regrabbed)
    {
        Release(editor);
    }
    if (inGroup)
    {
        editor.selection.SelectOnly(nullptr);
        for (Objects::GameObject* member : editor.pressSelection)
        {
            editor.selection.Add(member);
        }
        editor.selection.Add(object); // the grabbed one is the one shown
    }
    else
    {
        Select(editor, object);
    }
    if (!regrabbed)
    {
        // From the grab to the release is one move, recorded before the grab changes anything.
        EditHistory::Get().drag.Start(editor.selection.Members(), ObjectSnapshot::Position);
    }
    Grab(editor, *object, regrabbed);
}

namespace
{

/// Forgets the press just handed out: the next press starts afresh.
void EndPress(Editor& editor)
{
    editor.pressTaken = false;
    editor.pressToggled = nullptr;
    editor.pressSelection.clear();
}

/// True when a member of a group was pressed on and is let go where it was: a plain click.
bool IsGroupClick(const Editor& editor)
{
    // Only a drag in progress holds a live object here: without one, the selection is not looked at.
    if (!editor.dragging || editor.held.Empty())
    {
        return false;
    }
    const Objects::Components::Transform* transform = Objects::GetTransform(editor.selectedObject);
    return transform && transform->GetPosition().x == editor.grabbedAt[0] &&
           transform->GetPosition().y == editor.grabbedAt[1];
}

/// At the release: a rectangle dragged from empty space selects what lies wholly inside it (added with
/// Shift).
void SelectInRectangle(Editor& editor)
{
    if (!editor.rectangle.Armed())
    {
        return;
    }
    const bool dragged = editor.rectangle.Dragged();
    const std::vector<Objects::GameObject*> inside =
        editor.rectangle.Finish(Objects::GameObjectManager::Get()->Objects(), CurrentScreenView());
    if (!dragged || !editor.isOpen)
    {
        return; // a plain click on empty space leaves the selection as it is
    }
    if (!editor.shiftDown)
    {
        editor.selection.SelectOnly(nullptr);
    }
    for (Objects::GameObject* object : inside)
    {
        editor.selection.Add(object);
    }
    const std::size_t count = editor.selection.Size();
    editor.status.Report(true, "Selected " + std::to_string(count) + " object" + (count == 1 ? "" : "s"));
}

} // namespace

void EditorSelection::OnMouse(Editor& editor, const MouseEvent& mouse)
{
    EndPress(editor);
    if (mouse.IsPressed(0))
    {
        // The objects under the press pick in turn after this, and any of them disarms the rectangle.
        if (editor.isOpen && !editor.mouseOverUi)
        {
            editor.rectangle.Arm(mouse.x, mouse.y);
        }
        return;
    }
    editor.rectangle.Track(mouse.x, mouse.y);
    if (!mouse.IsReleased(0))
    {
        return;
    }
    const bool groupClick = IsGroupClick(editor);
    Objects::GameObject* grabbed = editor.selectedObject;
    // Gravity comes back on release only: back any earlier, it would pull the objects away from the mouse.
    Release(editor);
    if (groupClick)
    {
        Select(editor, grabbed); // pressed on a member of the group and not moved: that one alone
    }
    SelectInRectangle(editor);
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
    editor.held.LetGo();
    EditHistory::Get().drag.Finish();
}

void EditorSelection::FollowMouse(Editor& editor)
{
    if (const InputManager* input = InputManager::Find())
    {
        int x = 0;
        int y = 0;
        input->GetMousePosition(x, y);
        editor.rectangle.Track(x, y);
    }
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
    editor.held.Follow(x, y); // the rest keep their places around it, on the grid or off it as they were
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
    const Objects::GameObject* shown = editor.selectedObject;
    if (!shown)
    {
        return nullptr;
    }
    // A drag in progress ends first: the held objects get their gravity back, and the copies are made with
    // it.
    Release(editor);
    const std::vector<Objects::GameObject*> originals = editor.selection.Members();
    std::vector<Objects::GameObject*> clones;
    Objects::GameObject* shownClone = nullptr;
    {
        const StepGroup group;
        for (const Objects::GameObject* original : originals)
        {
            Objects::GameObject* clone = PlacedClone(*original);
            if (!clone)
            {
                editor.status.Report(false, "Could not duplicate " + original->name +
                                                ": no room for another object");
                continue;
            }
            Objects::GameObjectManager::Get()->Add(clone);
            EditHistory::Get().RecordSpawn(clone);
            clones.push_back(clone);
            shownClone = original == shown ? clone : shownClone;
        }
    }
    if (clones.empty())
    {
        return nullptr;
    }
    Select(editor, nullptr);
    for (Objects::GameObject* clone : clones)
    {
        Add(editor, clone);
    }
    Add(editor, shownClone ? shownClone : clones.back());
    if (originals.size() == 1)
    {
        editor.status.Report(true, "Duplicated " + shown->name + " (it sits on the original: drag it away)");
    }
    else if (clones.size() == originals.size())
    {
        editor.status.Report(true, "Duplicated " + std::to_string(clones.size()) +
                                       " objects (they sit on the originals: drag them away)");
    }
    return editor.selectedObject;
}

bool EditorSelection::DeleteSelected(Editor& editor)
{
    if (editor.selection.Empty())
    {
        return false;
    }
    Release(editor);
    std::vector<Objects::GameObject*> doomed = editor.selection.Members();
    const std::string what =
        doomed.size() == 1 ? doomed.front()->name : std::to_string(doomed.size()) + " objects";
    // Recorded from the end of the object list back, so undo puts them back from the front forwards and
    // each lands at its own place.
    const std::vector<Objects::GameObject*>& live = Objects::GameObjectManager::Get()->Objects();
    const auto place = [&live](const Objects::GameObject* object)
    { return std::find(live.begin(), live.end(), object) - live.begin(); };
    std::sort(doomed.begin(), doomed.end(),
              [&place](const Objects::GameObject* a, const Objects::GameObject* b)
              { return place(a) > place(b); });
    editor.selection.Clear();
    {
        const StepGroup group;
        for (Objects::GameObject* object : doomed)
        {
            EditHistory::Get().RecordDelete(object);
            Objects::GameObjectManager::Get()->Remove(object);
        }
    }
    editor.status.Report(true, "Deleted " + what);
    return true;
}

} // namespace Vantri

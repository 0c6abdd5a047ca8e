#pragma once

namespace Vantri
{

class Editor;
class MouseEvent;

namespace Objects
{
class GameObject;
}

/// Choosing and moving objects in the editor: selection, picking with the mouse, dragging (gravity held
/// while the object hangs at the mouse), and duplicating.
class EditorSelection
{
public:
    /// Selects `object` (none for null) while the editor is open; the old selection loses its flag.
    static void Select(Editor& editor, Objects::GameObject* object);
    /// An object under the pressed left button: selects it and starts dragging it, unless the editor is
    /// closed or the mouse is over the UI.
    static void Pick(Editor& editor, Objects::GameObject* object);
    /// Ends the drag when the left button is released, giving the object its gravity back.
    static void OnMouse(Editor& editor, const MouseEvent& mouse);
    /// While dragging: the selected object follows the mouse, keeping the grab offset.
    static void FollowMouse(Editor& editor);
    /// Ends a drag in progress, giving the object its gravity back; nothing when there is none.
    static void Release(Editor& editor);
    /// Moves `object` to (x, y) by hand (marked `teleported`, so contacts found at the old place are not
    /// acted on); an enemy also takes the point as the centre of its patrol.
    static void MoveTo(Objects::GameObject& object, float x, float y);
    /// A fresh object of `original`'s type with its scale, rotation and position, owned by the caller;
    /// null when no object can be made.
    static Objects::GameObject* PlacedClone(const Objects::GameObject& original);
    /// Adds a placed clone of the selected object to the world and selects it; null (reported) when
    /// nothing is selected or no object can be made.
    static Objects::GameObject* Duplicate(Editor& editor);
};

} // namespace Vantri

#pragma once

namespace Vantri
{

class Editor;
class MouseEvent;

namespace Objects
{
class GameObject;
}

/// Choosing and moving objects in the editor: selection (one object or several), picking with the mouse
/// (Shift+click adds or removes one, a rectangle from empty space takes what is inside), dragging the
/// selection together (gravity held while the objects hang at the mouse), duplicating and deleting it.
class EditorSelection
{
public:
    /// Selects `object` alone (none for null) while the editor is open; the old selection loses its flag.
    static void Select(Editor& editor, Objects::GameObject* object);
    /// Adds `object` to the selection while the editor is open, making it the one the object editor shows.
    static void Add(Editor& editor, Objects::GameObject* object);
    /// Takes `object` out of the selection and out of any drag (it is leaving the world).
    static void Deselect(Editor& editor, Objects::GameObject& object);
    /// Forgets `object`, which is being freed, wherever the editor holds it; the object is not touched.
    static void Forget(Editor& editor, const Objects::GameObject& object);
    /// An object under the pressed left button, unless the editor is closed or the mouse is over the UI.
    /// With Shift it joins or leaves the selection. Without, a member of a selection of several starts a drag
    /// of them all; any other object is selected alone and dragged. Of several objects under one press,
    /// the last one counts, but a member of the selection wins over objects outside it.
    static void Pick(Editor& editor, Objects::GameObject* object);
    /// A press of the left button starts a new pick and arms the rectangle (objects under it disarm it);
    /// the release ends the drag, giving the objects their gravity back, or selects what the rectangle
    /// holds (added to the selection with Shift).
    static void OnMouse(Editor& editor, const MouseEvent& mouse);
    /// While dragging: the grabbed object follows the mouse, keeping the grab offset (on the grid while
    /// snapping is on), and the others keep their offsets from it. The rectangle follows the pointer.
    static void FollowMouse(Editor& editor);
    /// Ends a drag in progress, giving the objects their gravity back; nothing when there is none.
    static void Release(Editor& editor);
    /// Moves `object` to (x, y) by hand (marked `teleported`, so contacts found at the old place are not
    /// acted on); an enemy also takes the point as the centre of its patrol.
    static void MoveTo(Objects::GameObject& object, float x, float y);
    /// A fresh object of `original`'s type with its scale, rotation and position, owned by the caller;
    /// null when no object can be made.
    static Objects::GameObject* PlacedClone(const Objects::GameObject& original);
    /// Adds a placed clone of every selected object to the world as one undo step and selects the clones;
    /// the clone of the object shown, or null (reported) when nothing is selected or no object can be made.
    static Objects::GameObject* Duplicate(Editor& editor);
    /// Removes every selected object from the world as one undo step; false when nothing is selected.
    static bool DeleteSelected(Editor& editor);
};

} // namespace Vantri

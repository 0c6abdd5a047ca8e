#pragma once

namespace Vantri
{

class Editor;
class EditorStatus;

namespace Objects
{
class GameObject;
}

/// The main window's "GameObject Editor": the selected object's transform, physics, collider and
/// variables, with duplicating and deleting it.
class ObjectInspector
{
public:
    /// A rotation typed or dragged by the designer, brought into [0, 360); anything beyond +-1000 degrees
    /// (which the field refuses anyway) is taken as a slip and becomes 0.
    static float NormalizeRotation(float degrees);
    /// Draws the whole section; acts on the editor's selection.
    static void DrawSection(Editor& editor);

private:
    static void DrawObjectEditor(Editor& editor);
    static void DrawTransform(EditorStatus& status, Objects::GameObject& object);
    static void DrawPhysics(EditorStatus& status, Objects::GameObject& object);
    static void DrawCollider(EditorStatus& status, Objects::GameObject& object);
    static void DrawVariables(EditorStatus& status, Objects::GameObject& object);
};

} // namespace Vantri

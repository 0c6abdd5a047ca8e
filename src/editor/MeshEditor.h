#pragma once

namespace Vantri
{

class Editor;
class EditorStatus;
class Mesh;
class MeshInstance;

/// The "Tindra Mesh Editor" window: edits, in place and while the game runs, the vertices, faces and
/// colours of the selected object's first mesh instance; its "File" menu saves, saves as, loads and
/// reloads models. Drawn inside the editor window's frame while the editor's `meshEditorOpen` is set.
class MeshEditor
{
public:
    /// Draws the window (its close button clears `meshEditorOpen`).
    static void Draw(Editor& editor);

private:
    static void DrawMenu(Editor& editor);
    static void DrawVertices(EditorStatus& status, Mesh& mesh);
    static void DrawFaces(Mesh& mesh, MeshInstance& instance);
    static void DrawColours(MeshInstance& instance);
};

} // namespace Vantri

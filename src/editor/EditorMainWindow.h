#pragma once
#include <string>

#include "editor/AudioWindow.h"
#include "editor/EditorDialogs.h"

namespace Vantri
{

class Editor;

/// The "Tindra Editor v4.2" window, drawn while the editor is open and no pause menu or cheats window is:
/// menu bar, status lines, camera controls, the selected object's editor, audio, the editor's dialogs, and
/// the keyboard camera. It also hosts the "Objects" window (palette and object list), the mesh editor and
/// the UI library's demo window.
class EditorMainWindow
{
public:
    /// One frame of the window and of everything it hosts.
    void Draw(Editor& editor);
    /// The status line naming the current level, with " *" while it has unsaved changes.
    static std::string GamestateLine();

    EditorDialogs dialogs;
    AudioWindow audio;

private:
    /// The "Objects" window: the palette to place from and the list of live objects.
    static void DrawObjectsWindow(Editor& editor);
    static void DrawMenuBar(Editor& editor);
    static void DrawStatusLines(Editor& editor);
};

} // namespace Vantri

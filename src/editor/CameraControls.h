#pragma once

namespace Vantri
{

class Editor;
class KeyEvent;

namespace Objects
{
class GameObject;
}

/// The editor's hold on the camera: the "Camera Controls" section, the keyboard camera and the focus key.
class CameraControls
{
public:
    /// The "Camera Controls" section of the main window (options, reset, zoom and move buttons).
    static void DrawSection(Editor& editor);
    /// One step of the keyboard camera from the latest keys: arrows move it, "+" and "-" zoom. Does nothing
    /// while a modifier is down or a text field has the keyboard.
    static void KeyboardStep(const Editor& editor);
    /// F pressed with an object selected: the camera centres on it.
    static void FocusKey(const Editor& editor, const KeyEvent& keys);
    /// Centres the camera on `object` (nothing for an object without a place).
    static void CentreOn(const Objects::GameObject& object);
};

} // namespace Vantri

#pragma once

namespace Vantri
{

class Editor;
class KeyEvent;

/// The editor's key table: which shortcut a keyboard event holds, given the modifiers down, and what each
/// one does. A letter counts in the frame it is pressed; the first matching row wins.
class EditorKeys
{
public:
    enum class Action
    {
        None,
        SaveState,       ///< Ctrl+S
        SaveStateAs,     ///< Ctrl+Shift+S
        ChangeState,     ///< Ctrl+Shift+C
        ResetState,      ///< Ctrl+Shift+R
        DeleteObject,    ///< Delete
        Undo,            ///< Ctrl+Z
        Redo,            ///< Ctrl+Y, Ctrl+Shift+Z
        ToggleTitleBar,  ///< Alt+T
        ToggleBorders,   ///< Alt+B
        ToggleResizable, ///< Alt+R
        ToggleMovable,   ///< Alt+M
        ToggleScroll,    ///< Alt+S
        ToggleCollapse,  ///< Alt+C
        ToggleMenuBar,   ///< Alt+Shift+M
        CopyObject,      ///< Ctrl+C
        PasteAtMouse,    ///< Ctrl+V
        PasteInPlace,    ///< Ctrl+Shift+V
        ToggleSnap,      ///< Alt+G
        TogglePlay,      ///< F5
        PlayFromHere,    ///< F6
    };

    /// The held modifiers (left Ctrl, left Shift, left Alt pressed or held).
    struct Modifiers
    {
        bool ctrl = false;
        bool shift = false;
        bool alt = false;
    };

    /// The first row of the table that `keys` with `modifiers` matches, or `None`.
    static Action Match(const KeyEvent& keys, Modifiers modifiers);
    /// Does what `action` stands for: saves at once, or raises a dialog request, or flips a view toggle.
    static void Apply(Editor& editor, Action action);
    /// True for Ctrl+D (without Shift or Alt) pressed: duplicate the selected object.
    static bool IsDuplicate(const KeyEvent& keys, Modifiers modifiers);
};

} // namespace Vantri

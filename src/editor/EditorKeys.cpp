/*
 * Turns a key event and the state of the modifiers into an editor action and carries that action
 * out. Match looks the keys up in a fixed table and returns the first row that fits; Apply then
 * flips a setting on the Editor, raises a request flag for a dialog, or calls the files, history,
 * clipboard or play code. Ctrl+D is kept out of the table and has its own test, IsDuplicate.
 */
#include "editor/EditorKeys.h"

#include <SDL.h>

#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorFiles.h"
#include "editor/EditorSelection.h"
#include "editor/PlayFromHere.h"
#include "engine/Events.h"

namespace Vantri
{

namespace
{

/// What a row asks of one modifier.
enum class Need
{
    Down,
    Up,
    // Leaves the modifier out of the test: Alt+T toggles the title bar with Shift up or down.
    Either
};

// One shortcut. The key and all three modifier needs must hold together for the row to match.
struct Row
{
    SDL_Keycode key;
    Need ctrl;
    Need shift;
    Need alt;
    EditorKeys::Action action;
};

using A = EditorKeys::Action;
// One-letter names keep the table's rows short enough to read as columns: Ctrl, Shift, Alt.
constexpr Need D = Need::Down;
constexpr Need U = Need::Up;
constexpr Need E = Need::Either;

// In the order they are tried: Alt+Shift+M comes after Alt+M, which asks for Shift up.
constexpr Row table[] = {
    {SDLK_s, D, U, U, A::SaveState},
    {SDLK_s, D, D, U, A::SaveStateAs},
    {SDLK_c, D, D, U, A::ChangeState},
    {SDLK_r, D, D, U, A::ResetState},
    {SDLK_DELETE, U, U, U, A::DeleteObject},
    {SDLK_z, D, U, U, A::Undo},
    {SDLK_z, D, D, U, A::Redo},
    {SDLK_y, D, U, U, A::Redo},
    {SDLK_t, U, E, D, A::ToggleTitleBar},
    {SDLK_b, U, E, D, A::ToggleBorders},
    {SDLK_r, U, E, D, A::ToggleResizable},
    {SDLK_m, U, U, D, A::ToggleMovable},
    {SDLK_s, U, E, D, A::ToggleScroll},
    {SDLK_c, U, E, D, A::ToggleCollapse},
    {SDLK_m, U, D, D, A::ToggleMenuBar},
    {SDLK_c, D, U, U, A::CopyObject},
    {SDLK_v, D, U, U, A::PasteAtMouse},
    {SDLK_v, D, D, U, A::PasteInPlace},
    {SDLK_g, U, E, D, A::ToggleSnap},
    {SDLK_F5, U, U, U, A::TogglePlay},
    {SDLK_F6, U, U, U, A::PlayFromHere},
};

/// Undoes (or redoes) one step and says which on the status line.
void StepHistory(Editor& editor, bool redo)
{
    EditorSelection::Release(editor); // a drag in progress becomes a step of its own first
    EditHistory& history = EditHistory::Get();
    const std::string what = redo ? history.Redo() : history.Undo();
    // An empty description is how the history says there was no step to take.
    if (what.empty())
    {
        editor.status.Report(false, redo ? "Nothing to redo" : "Nothing to undo");
        return;
    }
    editor.status.Report(true, (redo ? "Redid " : "Undid ") + what);
}

bool Meets(Need need, bool down)
{
    // For Up with the key released, both sides of the comparison are false, so it holds; with the
    // key down, false meets true and it fails.
    return need == Need::Either || (need == Need::Down) == down;
}

} // namespace

// Ctrl+Shift+S fails the first row, which needs Shift up, and matches the second, SaveStateAs. A
// new row must not be hidden by an earlier one that accepts the same keys.
EditorKeys::Action EditorKeys::Match(const KeyEvent& keys, Modifiers modifiers)
{
    for (const Row& row : table)
    {
        if (keys.IsPressed(row.key) && Meets(row.ctrl, modifiers.ctrl) && Meets(row.shift, modifiers.shift) &&
            Meets(row.alt, modifiers.alt))
        {
            return row.action;
        }
    }
    return Action::None;
}

// No table row uses this key, so a caller has to ask here as well as calling Match.
bool EditorKeys::IsDuplicate(const KeyEvent& keys, Modifiers modifiers)
{
    return keys.IsPressed(SDLK_d) && modifiers.ctrl && !modifiers.shift && !modifiers.alt;
}

// The switch has no default, so an action added to the table does nothing until it gets a case
// here.
void EditorKeys::Apply(Editor& editor, Action action)
{
    switch (action)
    {
    case Action::None:
        break;
    case Action::SaveState:
        // Saves edited meshes along with the level. The result can be ignored because SaveWork
        // reports its own outcome.
        EditorFiles::SaveWork(editor.status);
        break;
    case Action::SaveStateAs:
        editor.saveStateAsRequested = true;
        break;
    case Action::ChangeState:
        editor.changeStateRequested = true;
        break;
    case Action::ResetState:
        editor.resetStateRequested = true;
        break;
    case Action::DeleteObject:
        // Only asks for the deletion; the object is still there when Apply returns.
        editor.deleteRequested = true;
        break;
    case Action::Undo:
        StepHistory(editor, false);
        break;
    case Action::Redo:
        StepHistory(editor, true);
        break;
    case Action::ToggleTitleBar:
        editor.showTitleBar = !editor.showTitleBar;
        break;
    case Action::ToggleBorders:
        editor.showBorders = !editor.showBorders;
        break;
    case Action::ToggleResizable:
        editor.resizable = !editor.resizable;
        break;
    case Action::ToggleMovable:
        editor.movable = !editor.movable;
        break;
    case Action::ToggleScroll:
        editor.showScrollbars = !editor.showScrollbars;
        break;
    case Action::ToggleCollapse:
        editor.collapsible = !editor.collapsible;
        break;
    case Action::ToggleMenuBar:
        editor.showMenuBar = !editor.showMenuBar;
        break;
    case Action::CopyObject:
        editor.clipboard.Copy(editor);
        break;
    case Action::PasteAtMouse:
        editor.clipboard.Paste(editor, EditorClipboard::Placement::AtMouse);
        break;
    case Action::PasteInPlace:
        editor.clipboard.Paste(editor, EditorClipboard::Placement::InPlace);
        break;
    case Action::ToggleSnap:
        editor.grid.enabled = !editor.grid.enabled;
        break;
    case Action::TogglePlay:
        editor.TogglePlay();
        break;
    case Action::PlayFromHere:
        PlayFromHere::AtMouse(editor);
        break;
    }
}

} // namespace Vantri

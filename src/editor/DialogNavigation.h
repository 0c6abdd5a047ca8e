#pragma once

namespace Vantri
{

class Editor;

/// Keyboard and controller for the UI's game windows (the pause menu, its confirmations, "Exit?",
/// "Unsaved Changes", the cheats and their confirmation): the UI library's own navigation, fed from the
/// game's input, and the way back out with Escape, B or Start.
namespace DialogNavigation
{

/// True while one of the game's UI windows, or one of the editor's dialogs, is the one on screen; the UI's
/// navigation is on only then, so arrow keys and Space never press anything in the editor's own window.
bool Wanted(const Editor& editor);
/// Between the platform layer's frame start and the UI frame: switches the UI's navigation on or off,
/// hands it the controller (A, B, X, Y, d-pad, left stick) and Enter as "press", W and S as up and down,
/// and shows the focus as soon as a key or button moves or presses it.
void FeedInput(const Editor& editor);
/// After the button a dialog's safe answer ("Cancel", "No") is drawn with: it has the focus as the
/// dialog opens. Needs a UI window in progress.
void SafeAnswer();
/// After any item: while the mouse moves over it, the focus follows it. Needs a UI window in progress.
void FollowHover();
/// Escape, B or Start: cancels the question on screen ("Unsaved Changes", "Exit?", one of the editor's
/// dialogs, "Restore Unsaved Work?", "Level Changed on Disk", a pause-menu confirmation, the cheat
/// confirmation), else closes the pause menu as "Continue" would, else closes the cheats. False when none of
/// them was open.
bool Back(Editor& editor);

} // namespace DialogNavigation

} // namespace Vantri

#pragma once

namespace Vantri
{

class Editor;

/// The "Paused" menu of the main level and its five confirmations, drawn by the editor's frame step.
namespace PauseMenu
{

/// The game state the menu belongs to; Escape does nothing anywhere else.
inline constexpr const char* levelName = "MainLevel";

/// Escape in the main level: opens or closes the menu and, while the music plays, turns the full track
/// down and the pause track up (or back).
void OnEscape(Editor& editor);
/// The first requested confirmation ("Restart Level?", "Exit to Options?", "Return to Menu?", "Go To
/// Controls?", "Play Credits?"), or else the "Paused" menu. Needs a UI frame in progress.
void Draw(Editor& editor);

} // namespace PauseMenu

} // namespace Vantri

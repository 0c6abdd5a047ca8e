#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

namespace Vantri
{

class Editor;

/// The main level's test shortcuts, drawn by the editor's frame step: mute the music, God Mode, eight
/// checkpoint teleports and three screen jumps, each jump through "Cheat Confirmation".
namespace Cheats
{

/// The number of choices: 1 to 8 teleport, 9 to 11 switch screens.
inline constexpr std::int32_t choiceCount = 11;

/// Backslash in the main level opens or closes the window.
void OnBackslash(Editor& editor);
/// The "Cheats" window. Needs a UI frame in progress.
void DrawWindow(Editor& editor);
/// The "Cheat Confirmation" dialog; "Yes" closes the window and performs the choice. Needs a UI frame.
void DrawConfirmation(Editor& editor);
/// Performs `editor.cheatChoice`: moves the player (marking it teleported) or switches the game state;
/// any other value does nothing.
void Teleport(Editor& editor);
/// Where checkpoint `choice` (1 to 8) is in the main level; (0, 0) for any other choice.
glm::vec2 CheckpointPosition(std::int32_t choice);

} // namespace Cheats

} // namespace Vantri

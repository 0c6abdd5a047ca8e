#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace Vantri
{

/// The player's hearts, 0 to 5, shared by the player, pickups and the health display.
inline int playerHealth = 5;
/// Cranes and gold stars collected in this run, shown by the counters.
inline int CraneCount = 0;
inline int StarCount = 0;
/// Every checkpoint the player took as its new respawn point since its level was loaded, in the order taken:
/// the route a run followed, for the world dump.
inline std::vector<glm::vec2> CheckpointsTaken;

} // namespace Vantri

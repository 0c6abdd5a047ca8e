#pragma once

namespace Vantri
{

/// The player's hearts, 0 to 5, shared by the player, pickups and the health display.
inline int playerHealth = 5;
/// Cranes and gold stars collected in this run, shown by the counters.
inline int CraneCount = 0;
inline int StarCount = 0;

} // namespace Vantri

#pragma once

namespace Vantri
{

/// Registers one archetype of every object type the game has, in the game's fixed type order. This is the one
/// place that names every type, so the layers below never include the game's objects.
void RegisterGameTypes();

} // namespace Vantri

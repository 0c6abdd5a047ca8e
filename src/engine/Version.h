#pragma once

namespace Vantri
{

/// The game's version, "MAJOR.MINOR.PATCH". CMake's project version is the one source: the same number goes
/// into the package and its metadata.
const char* GameVersion();

} // namespace Vantri

#pragma once
#include <string>

namespace Vantri
{

/// Makes "./Assets/" reachable: when the working directory has no Assets folder, changes into the nearest
/// folder that has one, starting at the executable's folder and walking up. Returns the folder used,
/// or an empty string when none was found (the working directory is then left alone).
std::string ChangeToAssetRoot();

/// The nearest folder at or above `start` that holds an "Assets" folder, or empty.
std::string FindAssetRoot(const std::string& start);

} // namespace Vantri

#pragma once
#include <string>

namespace Vantri
{

/// True for a relative asset name that stays inside its folder: not empty, not absolute, no ".." part,
/// no backslash, drive letter or control character. Names come from files and the editor, so anything
/// that could reach outside the asset folders is refused.
bool IsSafeAssetName(const std::string& name);

} // namespace Vantri

#pragma once
#include <map>
#include <string>

namespace Vantri
{

/// Named settings toggled by menu checkboxes and a few keys ("fullscreen", ...); an absent name reads false.
inline std::map<std::string, bool> CheckboxValues;

} // namespace Vantri

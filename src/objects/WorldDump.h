#pragma once
#include <string>

#include <json/value.h>

namespace Vantri::Objects
{

/// The live world as a game state document: every object (those never saved marked "saved": false) with
/// its velocity, plus the members of `extra` at the top level. For automated runs and their tests.
Json::Value DumpWorld(const Json::Value& extra);
/// Writes `DumpWorld(extra)` to `path` (safely); false with one line on standard error when it cannot.
bool WriteWorldDump(const std::string& path, const Json::Value& extra);

} // namespace Vantri::Objects

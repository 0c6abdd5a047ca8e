#pragma once
#include <functional>
#include <string>

#include "engine/JsonFile.h"

namespace Vantri
{

/// `seconds` to the millisecond: a time the per-user files write and read back exactly (their numbers have
/// 16 significant digits, which a time of more decimals would lose on the way).
double KeptTime(double seconds);

/// Checks a document read from a per-user file; returns what is wrong with it, or empty when it is sound.
using UserFileCheck = std::function<std::string(const Json::Value& root)>;

/// Reads the per-user file at `path` into `file` (its path is set either way, for later saves). A file that
/// does not parse, nests too deep, is not a JSON object or fails `check` is reported once on standard output,
/// naming `what`, the file and the problem; it is renamed aside with ".bad" (never overwritten) and the
/// document starts as an empty object. Returns true when a sound document was read; false when the file
/// was missing or damaged.
bool LoadUserFile(JsonFile& file, const std::string& path, const std::string& what,
                  const UserFileCheck& check = nullptr);

/// "KEY must be T" when `root[key]` is present but not of the kind `isKind` accepts, else empty: the
/// building block of the checks above.
std::string RequireKind(const Json::Value& root, const char* key, bool (Json::Value::*isKind)() const,
                        const char* kind);

} // namespace Vantri

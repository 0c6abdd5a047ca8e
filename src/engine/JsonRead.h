#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include <json/value.h>

namespace Vantri::JsonRead
{

/// A value of the wrong JSON type in an asset file. Thrown by the readers below and caught by the asset
/// loaders, which then report the file and fall back; it never leaves a loader.
class WrongType : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// `object[key]` as a float; absent reads 0, anything but a number finite as a float throws `WrongType`.
float Float(const Json::Value& object, const char* key);
/// Stores `value` in `number` and returns true when it is a number that stays finite as a float (1e39 does
/// not); otherwise leaves `number` alone and returns false.
bool FiniteFloat(const Json::Value& value, float& number);
/// `object[key]` as a 32-bit integer; absent reads 0, anything but an integer in range throws.
std::int32_t Int(const Json::Value& object, const char* key);
/// `object[key]` as a string; absent reads empty, anything but a string throws.
std::string String(const Json::Value& object, const char* key);
/// `object[key]` as an array; absent reads an empty array, anything but an array throws.
const Json::Value& Array(const Json::Value& object, const char* key);
/// `object[key]` as an object; absent reads an empty object, anything but an object throws.
const Json::Value& Object(const Json::Value& object, const char* key);
/// Throws `WrongType` naming `what` unless `value` is an object.
void RequireObject(const Json::Value& value, const char* what);
/// The file's "version" as an unsigned number: absent reads 0, a non-integer or negative throws.
std::uint32_t Version(const Json::Value& root);

} // namespace Vantri::JsonRead

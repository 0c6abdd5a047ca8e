/*
 * Looks up members of a parsed JSON object under one policy: the typed readers go through
 * `Member`, give a default for an absent or null member, and throw through `Wrong` for a value of
 * another type. `FiniteFloat` stands apart, as it takes the value itself and reports failure by
 * its result.
 */
#include "engine/JsonRead.h"

#include <cmath>

namespace Vantri::JsonRead
{

namespace
{

// An absent key yields a shared static null, so the reference stays valid and the lookup adds
// nothing to the document.
const Json::Value& Member(const Json::Value& object, const char* key)
{
    RequireObject(object, key);
    static const Json::Value null;
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : null;
}

[[noreturn]] void Wrong(const char* key, const char* expected)
{
    throw WrongType(std::string("\"") + key + "\" is not " + expected);
}

} // namespace

// Null fails here too: a member may be null, but not the object it is looked up in.
void RequireObject(const Json::Value& value, const char* what)
{
    if (!value.isObject())
    {
        throw WrongType(std::string("an element holding \"") + what + "\" is not an object");
    }
}

float Float(const Json::Value& object, const char* key)
{
    const Json::Value& value = Member(object, key);
    if (value.isNull())
    {
        return 0.0f;
    }
    // Booleans are refused rather than read as 1 or 0. Null is not numeric, so it has to be
    // handled before this test.
    if (!value.isNumeric() || value.isBool())
    {
        Wrong(key, "a number");
    }
    const float number = value.asFloat();
    if (!std::isfinite(number))
    {
        Wrong(key, "a finite number");
    }
    return number;
}

bool FiniteFloat(const Json::Value& value, float& number)
{
    // The type tests come first because `asFloat` throws on a string or an array.
    if (!value.isNumeric() || value.isBool() || !std::isfinite(value.asFloat()))
    {
        return false;
    }
    number = value.asFloat();
    return true;
}

std::int32_t Int(const Json::Value& object, const char* key)
{
    const Json::Value& value = Member(object, key);
    if (value.isNull())
    {
        return 0;
    }
    // A whole-valued double counts as an integer in jsoncpp: 3.0 reads as 3, while 3.5 and
    // 2147483648 throw.
    if (!value.isInt() || value.isBool())
    {
        Wrong(key, "an integer");
    }
    return value.asInt();
}

std::string String(const Json::Value& object, const char* key)
{
    const Json::Value& value = Member(object, key);
    if (value.isNull())
    {
        return {};
    }
    if (!value.isString())
    {
        Wrong(key, "a string");
    }
    return value.asString();
}

// The result refers into `object` or to the static empty array, so it must not be used after the
// document is gone.
const Json::Value& Array(const Json::Value& object, const char* key)
{
    static const Json::Value empty(Json::arrayValue);
    const Json::Value& value = Member(object, key);
    if (value.isNull())
    {
        return empty;
    }
    if (!value.isArray())
    {
        Wrong(key, "an array");
    }
    return value;
}

// The empty default can be read in turn: `Float(Object(root, "a"), "b")` gives 0 when "a" is
// absent.
const Json::Value& Object(const Json::Value& object, const char* key)
{
    static const Json::Value empty(Json::objectValue);
    const Json::Value& value = Member(object, key);
    if (value.isNull())
    {
        return empty;
    }
    if (!value.isObject())
    {
        Wrong(key, "an object");
    }
    return value;
}

std::uint32_t Version(const Json::Value& root)
{
    const Json::Value& value = Member(root, "version");
    if (value.isNull())
    {
        return 0;
    }
    if (!value.isUInt() || value.isBool())
    {
        Wrong("version", "a whole number");
    }
    return value.asUInt();
}

} // namespace Vantri::JsonRead

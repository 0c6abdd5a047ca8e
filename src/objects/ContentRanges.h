#pragma once
#include <string>

namespace Vantri::Objects::ContentRanges
{

/// Counts of cranes and stars stop here: a count that ran on would leave `int` (and a float stops holding
/// it exactly long before that), and no level comes near it.
inline constexpr int countLimit = 1000000;

/// The numbers a value of content may take, both ends included. `eitherSign` takes the range for the
/// size of the value and lets it be negative too (a scale that mirrors).
struct Range
{
    float low;
    float high;
    bool whole = false;
    bool eitherSign = false;
};

/// What a known object variable holds.
enum class Kind
{
    Number, ///< a number within `range`
    Text,   ///< any string
    State,  ///< the name of a game state to change to (empty: none)
};

/// One variable the game reads from objects of one type.
struct Variable
{
    const char* type;
    const char* key;
    Kind kind;
    Range range;
};

/// The variable `key` of objects of type `type` as the game reads it, or null when the game does not read
/// it (a designer's own variable: any number or string).
const Variable* FindVariable(const std::string& type, const std::string& key);

/// The sane ranges of a state file's transform and collider members. Generous: every committed level and
/// every level the editor saves stays well inside them.
Range PositionRange();
Range RotationRange();
/// A negative scale mirrors the object, and is taken by every type but the clickable widgets.
Range ScaleRange(const std::string& type);
Range ColliderOffsetRange();
Range ColliderSizeRange();

/// True when `value` lies within `range` (never for a value that is not a number).
bool Within(float value, const Range& range);
/// The range as a message says it: "a number from 0.05 to 20", "a whole number from 0 to 10".
std::string Describe(const Range& range);

/// `value` as a whole number when it is one from `low` to `high`; otherwise `fallback`. Converts a float
/// without leaving `int`.
int WholeOr(float value, int low, int high, int fallback);
/// A float count as an `int` from 0 to `countLimit` (not a number reads 0).
int CountOf(float value);
/// One more than `count`, stopping at `countLimit`.
int AddOne(int count);

} // namespace Vantri::Objects::ContentRanges

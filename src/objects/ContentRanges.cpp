#include "objects/ContentRanges.h"

#include <cmath>
#include <cstdio>

namespace Vantri::Objects::ContentRanges
{

namespace
{

constexpr Range count{0.0f, static_cast<float>(countLimit), true};
constexpr Range colour{0.0f, 1.0f};
constexpr Range offset{-100000.0f, 100000.0f};
constexpr Range seconds{0.0f, 3600.0f};
constexpr Range none{0.0f, 0.0f};

// Every variable the game reads, with what it may hold. A zoom is how many times 256 x 144 the view is; a
// track indexes the ambience table (11 loops); volumes go from 0 to 10, so a slider's maximum does too.
const Variable variables[] = {
    {"CameraBox", "zoom", Kind::Number, {0.05f, 20.0f}},
    {"CameraBox", "offsetx", Kind::Number, offset},
    {"CameraBox", "offsety", Kind::Number, offset},
    {"AmbienceZone", "track", Kind::Number, {0.0f, 10.0f, true}},
    {"Fox", "cranes", Kind::Number, count},
    {"Fox", "stars", Kind::Number, count},
    {"Slider", "max value", Kind::Number, {0.1f, 10.0f}},
    {"Slider", "current percent", Kind::Number, {0.0f, 100.0f}},
    {"Slider", "setting", Kind::Text, none},
    {"StateChangeTime", "timeleft", Kind::Number, {-1.0f, 3600.0f}},
    {"StateChangeTime", "timechange", Kind::Number, seconds},
    {"StateChangeTime", "statechange", Kind::State, none},
    {"RadialLight", "deltaangle", Kind::Number, {0.0f, 6.3f}},
    {"Checkbox", "check-r", Kind::Number, colour},
    {"Checkbox", "check-g", Kind::Number, colour},
    {"Checkbox", "check-b", Kind::Number, colour},
    {"Checkbox", "max rotation", Kind::Number, {-360.0f, 360.0f}},
    {"Checkbox", "variable", Kind::Text, none},
    {"Checkpoint", "change state", Kind::State, none},
    {"Boss", "next state", Kind::State, none},
    {"Button", "changeGamestate", Kind::State, none},
    {"Button", "text", Kind::Text, none},
    {"Button", "allignment", Kind::Text, none},
    {"Button", "sound", Kind::Text, none},
    {"ContinueOnInput", "changeGamestate", Kind::State, none},
    {"Text", "text", Kind::Text, none},
    {"Text", "allignment", Kind::Text, none},
};

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

const Variable* FindVariable(const std::string& type, const std::string& key)
{
    for (const Variable& variable : variables)
    {
        if (type == variable.type && key == variable.key)
        {
            return &variable;
        }
    }
    return nullptr;
}

Range PositionRange()
{
    return {-1000000.0f, 1000000.0f};
}

Range RotationRange()
{
    // Wide: an enemy tumbling for five seconds has turned by thousands of degrees when a level is saved.
    return {-100000.0f, 100000.0f};
}

Range ScaleRange(const std::string& type)
{
    // A negative scale mirrors an object (the fox turns round so, lightning flips, the boss faces where it
    // slides, and a level saved meanwhile keeps it); only its size is checked. A widget's click box would be
    // inside out, so widgets take none.
    const bool widget = type == "Button" || type == "Slider" || type == "Checkbox";
    return {0.001f, 100000.0f, false, !widget};
}

Range ColliderOffsetRange()
{
    return offset;
}

Range ColliderSizeRange()
{
    return {0.0f, 100000.0f};
}

bool Within(float value, const Range& range)
{
    const float size = range.eitherSign ? std::fabs(value) : value;
    return size >= range.low && size <= range.high && (!range.whole || std::floor(value) == value);
}

std::string Describe(const Range& range)
{
    const std::string span = range.eitherSign ? Number(range.low) + " to " + Number(range.high) + " or -" +
                                                    Number(range.low) + " to -" + Number(range.high)
                                              : Number(range.low) + " to " + Number(range.high);
    return std::string(range.whole ? "a whole number from " : "a number from ") + span;
}

int WholeOr(float value, int low, int high, int fallback)
{
    // Compared as floats first: only a value known to fit may become an int.
    if (!(value >= static_cast<float>(low) && value <= static_cast<float>(high)) ||
        std::floor(value) != value)
    {
        return fallback;
    }
    return static_cast<int>(value);
}

int CountOf(float value)
{
    if (!(value > 0.0f))
    {
        return 0;
    }
    return value >= static_cast<float>(countLimit) ? countLimit : static_cast<int>(value);
}

int AddOne(int count)
{
    return count < countLimit ? count + 1 : countLimit;
}

} // namespace Vantri::Objects::ContentRanges

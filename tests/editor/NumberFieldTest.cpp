/*
 * Checks the text NumberField::Problem gives for a value typed into an editor field: empty when
 * the value is taken, otherwise a message with the field, the value and the reason. Ranges come
 * from ContentRanges or from NumberField itself, and a single value and a pair go through separate
 * overloads. The last test formats a number with the pattern NumberField offers for display.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "editor/NumberField.h"
#include "objects/ContentRanges.h"

using Vantri::NumberField;
namespace Ranges = Vantri::Objects::ContentRanges;

namespace
{

TEST(NumberField, TakesOnlyFiniteNumbersWithinTheFieldsRange)
{
    // strtof answers an overflow with HUGE_VALF, an infinity in IEEE floats, so the message says
    // "inf" and not 1e39.
    const float typed1e39 =
        std::strtof("1e39", nullptr); // what the UI reads from "1e39": too big for a float
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* field;
        float value;
        // The range can depend on the object: a scale of -3 is taken for "Box" but refused for
        // "Button", and 0 is refused for "Box" although -3 is not.
        Ranges::Range range;
        const char* said; // empty: taken
    } cases[] = {
        {"X Position", 12.345f, Ranges::PositionRange(), ""},
        {"X Position", -1000000.0f, Ranges::PositionRange(), ""},
        {"X Position", typed1e39, Ranges::PositionRange(), "X Position: inf is not a finite number"},
        {"X Position", -typed1e39, Ranges::PositionRange(), "X Position: -inf is not a finite number"},
        {"Y Position", nan, Ranges::PositionRange(), "Y Position: nan is not a finite number"},
        {"Y Position", 2e6f, Ranges::PositionRange(),
         "Y Position: 2e+06 is out of range (a number from -1e+06 to 1e+06)"},
        {"Scale", -3.0f, Ranges::ScaleRange("Box"), ""},
        {"Scale", 0.0f, Ranges::ScaleRange("Box"), "Scale: 0 is out of range"},
        {"Scale", -3.0f, Ranges::ScaleRange("Button"), "Scale: -3 is out of range (a number from 0.001"},
        {"Rotation", 720.0f, NumberField::RotationRange(), ""},
        {"Rotation", 5000.0f, NumberField::RotationRange(), "Rotation: 5000 is out of range"},
        {"Mass", -1.0f, NumberField::MassRange(), "Mass: -1 is out of range"},
        {"zoom", 2.0f, NumberField::VariableRange("CameraBox", "zoom"), ""},
        {"zoom", 30.0f, NumberField::VariableRange("CameraBox", "zoom"),
         "zoom: 30 is out of range (a number from 0.05 to 20)"},
        {"track", 2.5f, NumberField::VariableRange("AmbienceZone", "track"), "a whole number from 0 to 10"},
        {"speed", 1e30f, NumberField::VariableRange("Spider", "speed"), ""},
        {"speed", typed1e39, NumberField::VariableRange("Spider", "speed"), "speed: inf is not a finite"},
        {"Vertex 2", 0.125f, NumberField::VertexRange(), ""},
        {"Vertex 2", typed1e39, NumberField::VertexRange(), "Vertex 2: inf is not a finite number"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
        const std::string problem = NumberField::Problem(c.field, c.value, c.range);
        // Handled apart because find("") succeeds at position 0 of whatever string it searches, so
        // an empty expectation would pass even with a refusal.
        if (*c.said == '\0')
        {
            EXPECT_EQ(problem, "");
            continue;
        }
        EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
        EXPECT_NE(problem.find("the field keeps its value"), std::string::npos) << problem;
    }
}

TEST(NumberField, APairIsRefusedWholeForItsFirstBadValue)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float values[2];
        const char* said;
    } cases[] = {
        {{1.0f, 2.0f}, ""},
        {{inf, 2.0f}, "Velocity: inf is not"},
        {{1.0f, -inf}, "Velocity: -inf is not"},
        {{2e5f, inf}, "Velocity: 200000 is out of range"},
    };
    for (const auto& c : cases)
    {
        const std::string problem = NumberField::Problem("Velocity", c.values, 2, NumberField::MotionRange());
        if (*c.said == '\0')
        {
            EXPECT_EQ(problem, "");
        }
        else
        {
            // rfind with position 0 is a starts-with test. For {2e5, inf} the message must begin
            // with 200000, so the infinity behind it may not be reported first.
            EXPECT_EQ(problem.rfind(c.said, 0), 0u) << problem;
        }
    }
}

TEST(NumberField, ShowsThreeDecimals)
{
    char text[32];
    // 3.625 is exact in binary, so the three decimals come out without rounding.
    std::snprintf(text, sizeof text, NumberField::format, 3.625);
    EXPECT_STREQ(text, "3.625") << "a field never rounds a vertex to one decimal";
}

} // namespace

#include <gtest/gtest.h>

#include <set>

#include "engine/MathTools.h"
#include "engine/Random.h"

using namespace Vantri;

namespace
{

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(MathToolsTest, PointsAndVectorsKeepTheirThirdComponent)
{
    EXPECT_EQ(MakePoint({2, 5, 0}), glm::vec3(2, 5, 1));
    EXPECT_EQ(MakeVector({2, 5, 1}), glm::vec3(0, 0, 0));
    EXPECT_EQ(MakeVector({2, 5, 0}), glm::vec3(2, 5, 0));
    EXPECT_EQ(Point(1, 2), glm::vec3(1, 2, 1));
    EXPECT_EQ(Vector(1, 2), glm::vec3(1, 2, 0));
}

TEST(MathToolsTest, MatricesAreRowMajorAndComposeScaleRotateTranslate)
{
    ExpectNear(Multiply(Rotation(90), Point(1, 0)), Point(0, -1));
    const Matrix3 t = Translation(10, 20);
    EXPECT_EQ(t[2], 10.0f);
    EXPECT_EQ(t[5], 20.0f);
    // Vectors ignore translation; points take it.
    ExpectNear(Multiply(t, Vector(1, 1)), Vector(1, 1));
    const Matrix3 world = Multiply(Translation(10, 0), Multiply(Rotation(90), Scale(2)));
    ExpectNear(Multiply(world, Point(1, 0)), Point(10, -2));
    const Matrix3 columns = FromColumns({1, 2, 0}, {3, 4, 0}, {5, 6, 1});
    EXPECT_EQ(columns[1], 3.0f);
    EXPECT_EQ(columns[2], 5.0f);

    const Matrix4 expanded = Expand(Translation(3, 4));
    EXPECT_EQ(expanded[3], 3.0f);
    EXPECT_EQ(expanded[7], 4.0f);
    EXPECT_EQ(expanded[10], 1.0f);
    const glm::vec4 moved = Multiply(Multiply(Translation4(1, 2), Scale4(3)), glm::vec4(1, 1, 0.5f, 1));
    EXPECT_EQ(moved, glm::vec4(4, 5, 0.5f, 1));
    EXPECT_NEAR(Rotation4(90)[1], 1.0f, 1e-6f);
    EXPECT_NEAR(Rotation4(90)[4], -1.0f, 1e-6f);
}

TEST(MathToolsTest, ApproachStepsAndSnapsAsTheFadesExpect)
{
    bool active = true;
    EXPECT_EQ(Approach(0, 1, 0.85f, &active), 1.0f); // from below, a big enough step snaps at once
    EXPECT_FALSE(active);

    active = true;
    float volume = 1.0f;
    const float expected[] = {0.85f, 0.7225f, 0.614125f};
    for (float e : expected)
    {
        volume = Approach(volume, 0, 0.85f, &active);
        EXPECT_NEAR(volume, e, 1e-6f);
        EXPECT_TRUE(active);
    }
    int steps = 3;
    while (active && steps < 100)
    {
        const float before = volume;
        volume = Approach(volume, 0, 0.85f, &active);
        ++steps;
        if (before <= 1.0f / 15.0f)
        {
            EXPECT_EQ(volume, 0.0f);
        }
    }
    EXPECT_EQ(volume, 0.0f);
    EXPECT_FALSE(active);
    EXPECT_EQ(Approach(0.5f, 0.5f, 0.85f, nullptr), 0.5f);

    // The whole fade, step by step: each step keeps 85% of the distance until the snap, which comes at a
    // known step. An Approach that snapped too early or too late would change the count.
    const struct
    {
        float from;
        float to;
        int steps;
    } fades[] = {
        {1.0f, 0.0f, 18}, // 0.85^17 = 0.063 is the first value at most 1/15: the 18th step snaps
        {3.0f, 2.0f, 14}, // from above: snaps once the step is at most a hundredth of the target (2.02)
        {0.0f, 1.0f, 1},  // from below: the first step is already big enough
        {-10.0f, 0.0f, 1},
    };
    for (const auto& f : fades)
    {
        bool fading = true;
        float value = f.from;
        int steps = 0;
        while (fading && steps < 1000)
        {
            const float before = value;
            value = Approach(value, f.to, 0.85f, &fading);
            ++steps;
            if (fading)
            {
                EXPECT_NEAR(value - f.to, 0.85f * (before - f.to), 1e-5f) << f.from << " step " << steps;
            }
        }
        EXPECT_EQ(value, f.to);
        EXPECT_EQ(steps, f.steps) << f.from << " to " << f.to;
    }
}

TEST(RandomTest, StaysInsideInclusiveRanges)
{
    SeedRandom();
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(RandomInt(3, 3), 3);
        const int bit = RandomInt(0, 1);
        seen.insert(bit);
        const float f = RandomFloat(-2.0f, 5.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 5.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    EXPECT_EQ(RandomFloat(4.5f, 4.5f), 4.5f);
    EXPECT_EQ(RandomInt(5, 2), 5); // an empty range does not divide by zero
}

} // namespace

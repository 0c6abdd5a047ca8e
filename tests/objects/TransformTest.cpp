/*
 * Checks that a transform's cached matrix stays in step with its position, rotation and scale, and
 * that a physics component takes over the values of the record it is built from. The transform
 * tests turn on a dirty flag: construction and most setters raise it, and GetMatrix or Recompute
 * clears it. So a test has to read the flag before it asks for the matrix, and has to fetch the
 * matrix once before it can tell what a later setter does to the flag.
 */
#include <gtest/gtest.h>

#include "engine/MathTools.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

using namespace Vantri;
using namespace Vantri::Objects::Components;

namespace
{

// Compares entry by entry with a small tolerance, since rotation entries come from rounded
// trigonometry. Entries run row by row, so a failure at entry 5 means row 1, column 2, the y
// translation.
void ExpectMatrix(const Matrix3& actual, const Matrix3& expected)
{
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "entry " << i;
    }
}

TransformData At(float x, float y, float rotation = 0.0f, float sx = 1.0f, float sy = 1.0f)
{
    TransformData data;
    data.SetPosition(x, y);
    data.SetScale(sx, sy);
    data.rotation = rotation;
    return data;
}

TEST(Transform, ConstructionBuildsTranslationRotationScaleAndStartsDirty)
{
    Transform transform(nullptr, At(3.0f, -2.0f, 90.0f, 2.0f, 1.0f));
    EXPECT_TRUE(transform.IsDirty());
    ExpectMatrix(transform.GetMatrix(),
                 Multiply(Multiply(Translation(3.0f, -2.0f), Rotation(90.0f)), Scale(2.0f, 1.0f)));
    EXPECT_FALSE(transform.IsDirty());
    // Rotation 90 maps the local point (1, 0) to (pos.x, pos.y - 1) once scale is undone.
    Transform unit(nullptr, At(3.0f, -2.0f, 90.0f));
    // The third coordinate 1 makes the translation count: (1, 0) turns to (0, -1), and adding (3,
    // -2) gives (3, -3).
    const glm::vec3 p = Multiply(unit.GetMatrix(), glm::vec3(1.0f, 0.0f, 1.0f));
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.y, -3.0f, 1e-5f);
}

TEST(Transform, PlainSetPositionMovesACleanMatrixWithoutRebuilding)
{
    Transform transform(nullptr, At(0.0f, 0.0f, 30.0f, 2.0f, 3.0f));
    // This call also clears the dirty flag left by construction, so the checks below see only what
    // SetPosition does.
    const Matrix3 before = transform.GetMatrix();
    transform.SetPosition(7.0f, 8.0f);
    EXPECT_FALSE(transform.IsDirty());
    Matrix3 expected = before;
    // Only the translation entries, 2 and 5, may change; the rotated and scaled part must stay as
    // it was.
    expected[2] = 7.0f;
    expected[5] = 8.0f;
    ExpectMatrix(transform.GetMatrix(), expected);
    transform.Translate(1.0f, -1.0f);
    EXPECT_EQ(transform.GetPosition(), glm::vec3(8.0f, 7.0f, 1.0f));
    EXPECT_FALSE(transform.IsDirty());
}

TEST(Transform, SettersThatChangeTheShapeMarkDirty)
{
    struct Case
    {
        const char* what;
        void (*change)(Transform&);
    };
    // SetPosition with a Point belongs here because it marks the matrix dirty, unlike the overload
    // taking two floats.
    const Case cases[] = {
        {"SetPosition(point)", [](Transform& t) { t.SetPosition(Point(1.0f, 2.0f)); }},
        {"SetRotation", [](Transform& t) { t.SetRotation(45.0f); }},
        {"SetScale", [](Transform& t) { t.SetScale(2.0f, 2.0f); }},
        {"SetScale(vector)", [](Transform& t) { t.SetScale(Vector(2.0f, 3.0f)); }},
        {"SetScaleX", [](Transform& t) { t.SetScaleX(-1.0f); }},
        {"SetScaleY", [](Transform& t) { t.SetScaleY(4.0f); }},
        {"Set", [](Transform& t) { t.Set(1.0f, 1.0f, 10.0f, 5.0f, 6.0f); }},
    };
    for (const Case& c : cases)
    {
        Transform transform(nullptr);
        // A new transform starts dirty; without this call the check after the change would pass
        // even if the setter did nothing.
        transform.GetMatrix();
        c.change(transform);
        EXPECT_TRUE(transform.IsDirty()) << c.what;
        transform.Recompute();
        EXPECT_FALSE(transform.IsDirty()) << c.what;
        ExpectMatrix(transform.GetMatrix(), Multiply(Multiply(Translation(transform.GetPosition()),
                                                              Rotation(transform.GetRotation())),
                                                     Scale(transform.GetScale().x, transform.GetScale().y)));
    }
}

TEST(Transform, MatrixWithoutRotationLeavesTheAngleOut)
{
    Transform transform(nullptr, At(4.0f, 5.0f, 60.0f, 2.0f, 3.0f));
    ExpectMatrix(transform.GetMatrixWithoutRotation(), Multiply(Translation(4.0f, 5.0f), Scale(2.0f, 3.0f)));
    EXPECT_EQ(transform.GetRotation(), 60.0f);
}

TEST(Transform, MirroredScaleKeepsItsAbsoluteSize)
{
    Transform transform(nullptr);
    transform.SetScale(-1.0f, 1.0f);
    EXPECT_EQ(transform.GetScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(transform.GetAbsScale(), glm::vec3(1.0f, 1.0f, 1.0f));
    // Mirroring shows in the matrix too: x becomes -1 * 1 = -1.
    const glm::vec3 right = Multiply(transform.GetMatrix(), glm::vec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(right.x, -1.0f);
}

TEST(PhysicsComponent, CopiesItsRecordAndReadsZeroVelocityFromNull)
{
    PhysicsData data;
    data.mass = 1.0f;
    data.velocity = Vector(2.0f, 3.0f);
    data.acceleration = Vector(0.0f, -1.0f);
    data.gravity = true;
    Physics physics(nullptr, data);
    EXPECT_EQ(physics.GetVelocity(), Vector(2.0f, 3.0f));
    EXPECT_EQ(physics.GetAcceleration(), Vector(0.0f, -1.0f));
    EXPECT_TRUE(physics.GetGravity());
    EXPECT_EQ(physics.GetMass(), 1.0f);
    // The free function takes a pointer and reads null as zero velocity.
    EXPECT_EQ(GetVelocity(&physics), Vector(2.0f, 3.0f));
    EXPECT_EQ(GetVelocity(nullptr), Vector(0.0f, 0.0f));
    physics.SetVelocityX(-4.0f);
    physics.SetVelocityY(5.0f);
    EXPECT_EQ(physics.GetVelocity(), Vector(-4.0f, 5.0f));
}

} // namespace

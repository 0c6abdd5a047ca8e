/*
 * Builds and multiplies 3x3 and 4x4 matrices for 2D transforms, and eases a number toward a
 * target. Matrices are stored row by row and multiply column vectors, so translation sits in the
 * last column. A 3-vector with z = 1 is a point, which translation moves; one with z = 0 is a
 * direction, which it leaves alone.
 */
#include "engine/MathTools.h"

#include <cmath>

namespace Vantri
{

glm::vec3 MakePoint(const glm::vec3& v)
{
    return {v.x, v.y, 1.0f};
}

// Any z other than 0 gives the zero vector, so the point (3, 4, 1) does not become the direction
// (3, 4, 0).
glm::vec3 MakeVector(const glm::vec3& v)
{
    if (v.z == 0.0f)
    {
        return {v.x, v.y, 0.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

Matrix3 Identity3()
{
    return Matrix3{};
}

Matrix3 Translation(float x, float y)
{
    return Matrix3{{1, 0, x, 0, 1, y, 0, 0, 1}};
}

Matrix3 Translation(const glm::vec3& v)
{
    return Translation(v.x, v.y);
}

// Positive angles turn the x axis toward negative y: 90 degrees takes (1, 0) to (0, -1).
Matrix3 Rotation(float degrees)
{
    const float theta = DegreesToRadians(degrees);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    return Matrix3{{c, s, 0, -s, c, 0, 0, 0, 1}};
}

Matrix3 Scale(float sx, float sy)
{
    return Matrix3{{sx, 0, 0, 0, sy, 0, 0, 0, 1}};
}

Matrix3 Scale(float s)
{
    return Scale(s, s);
}

// Each argument is spread over the three rows: `a` lands at indices 0, 3 and 6.
Matrix3 FromColumns(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    return Matrix3{{a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z}};
}

Matrix3 Copy3(const Matrix3& m)
{
    return m;
}

// The product applies `b` first, then `a`: `Multiply(Translation(5, 0), Scale(2))` takes the point
// (1, 0, 1) to (2, 0, 1) and then to (7, 0, 1).
Matrix3 Multiply(const Matrix3& a, const Matrix3& b)
{
    Matrix3 r;
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            r[3 * row + col] =
                a[3 * row] * b[col] + a[3 * row + 1] * b[3 + col] + a[3 * row + 2] * b[6 + col];
        }
    }
    return r;
}

glm::vec3 Multiply(const Matrix3& m, const glm::vec3& p)
{
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
            m[6] * p.x + m[7] * p.y + m[8] * p.z};
}

Matrix4 Identity4()
{
    return Matrix4{};
}

Matrix4 Translation4(float x, float y)
{
    // Only the translation cells are written, so this relies on a default `Matrix4` being the
    // identity, as do `Scale4` and `Rotation4`.
    Matrix4 r;
    r[3] = x;
    r[7] = y;
    return r;
}

Matrix4 Scale4(float s)
{
    return Scale4(s, s);
}

Matrix4 Scale4(float sx, float sy)
{
    Matrix4 r;
    r[0] = sx;
    r[5] = sy;
    return r;
}

// Same turning direction as `Rotation`, about the z axis.
Matrix4 Rotation4(float degrees)
{
    const float theta = DegreesToRadians(degrees);
    Matrix4 r;
    r[0] = std::cos(theta);
    r[5] = r[0];
    r[1] = std::sin(theta);
    r[4] = -r[1];
    return r;
}

// Moves the translation from the third column to the fourth and puts an identity z row and column
// between, so `Translation(5, 7)` becomes `Translation4(5, 7)`. The bottom row of `m` is dropped.
Matrix4 Expand(const Matrix3& m)
{
    return Matrix4{{m[0], m[1], 0, m[2], m[3], m[4], 0, m[5], 0, 0, 1, 0, 0, 0, 0, 1}};
}

Matrix4 FromColumns4(const glm::vec4& a, const glm::vec4& b, const glm::vec4& c, const glm::vec4& d)
{
    return Matrix4{{a.x, b.x, c.x, d.x, a.y, b.y, c.y, d.y, a.z, b.z, c.z, d.z, a.w, b.w, c.w, d.w}};
}

Matrix4 Copy4(const Matrix4& m)
{
    return m;
}

Matrix4 Multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                sum += a[4 * row + k] * b[4 * k + col];
            }
            r[4 * row + col] = sum;
        }
    }
    return r;
}

glm::vec4 Multiply(const Matrix4& m, const glm::vec4& p)
{
    glm::vec4 r;
    for (int row = 0; row < 4; ++row)
    {
        r[row] = m[4 * row] * p.x + m[4 * row + 1] * p.y + m[4 * row + 2] * p.z + m[4 * row + 3] * p.w;
    }
    return r;
}

float Approach(float a, float b, float keep, bool* active)
{
    float threshold = a > b ? b * 1.01f : b * 0.99f;
    // One percent of zero would leave no tolerance, so a zero target gets a fixed one.
    if (b == 0.0f)
    {
        threshold = 0.01f;
    }
    // `keep` is the share of the distance left after the step: 0.9 covers a tenth of it.
    const float step = (b - a) * (1.0f - keep);
    a += step;
    if ((a > b && threshold >= a) || (a <= b && a >= threshold) || step >= b - threshold)
    {
        a = b;
    }
    // The flag is only ever cleared, on arrival; the caller sets it when a new move starts. Null
    // is allowed.
    if (active && a == b)
    {
        *active = false;
    }
    return a;
}

} // namespace Vantri

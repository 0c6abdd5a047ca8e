#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Vantri
{

/// Degrees to radians with the game's own value of pi, so every angle converts identically.
constexpr float DegreesToRadians(float degrees)
{
    return degrees * 3.1415927f / 180.0f;
}

/// Row-major 3x3 matrix applied to column points: element (r, c) is m[3r + c]; 2D translation at 2 and 5.
struct Matrix3
{
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};

/// Row-major 4x4 matrix: element (r, c) is m[4r + c]; 2D translation at 3 and 7.
struct Matrix4
{
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};

inline const glm::vec3 UnitX{1, 0, 0};
inline const glm::vec3 UnitY{0, 1, 0};
inline const glm::vec3 UnitZ{0, 0, 1};

/// (x, y, 1) whatever the source's third component.
glm::vec3 MakePoint(const glm::vec3& v);
/// (x, y, 0) when the third component is exactly 0, otherwise the zero vector.
glm::vec3 MakeVector(const glm::vec3& v);
inline glm::vec3 Point(float x, float y)
{
    return {x, y, 1.0f};
}
inline glm::vec3 Vector(float x, float y)
{
    return {x, y, 0.0f};
}
inline float GetX(const glm::vec3& p)
{
    return p.x;
}
inline float GetY(const glm::vec3& p)
{
    return p.y;
}
inline void SetX(glm::vec3& p, float x)
{
    p.x = x;
}
inline void SetY(glm::vec3& p, float y)
{
    p.y = y;
}

Matrix3 Identity3();
Matrix3 Translation(float x, float y);
Matrix3 Translation(const glm::vec3& v);
/// Positive angles turn points clockwise with y up: Rotation(90) maps (1, 0) to (0, -1).
Matrix3 Rotation(float degrees);
Matrix3 Scale(float sx, float sy);
Matrix3 Scale(float s);
Matrix3 FromColumns(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
Matrix3 Copy3(const Matrix3& m);
/// A·B: applied to a point, B acts first.
Matrix3 Multiply(const Matrix3& a, const Matrix3& b);
/// m applied to the column vector p.
glm::vec3 Multiply(const Matrix3& m, const glm::vec3& p);

Matrix4 Identity4();
Matrix4 Translation4(float x, float y);
Matrix4 Scale4(float s);
Matrix4 Scale4(float sx, float sy);
Matrix4 Rotation4(float degrees);
/// Lifts a 2D transform into 4x4, keeping z untouched.
Matrix4 Expand(const Matrix3& m);
Matrix4 FromColumns4(const glm::vec4& a, const glm::vec4& b, const glm::vec4& c, const glm::vec4& d);
Matrix4 Copy4(const Matrix4& m);
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
glm::vec4 Multiply(const Matrix4& m, const glm::vec4& p);

/// Moves `current` one step toward `target`, keeping the fraction `keep` of the distance; snaps once
/// close and then clears `*active` (when given). One step per call.
float Approach(float current, float target, float keep, bool* active = nullptr);

} // namespace Vantri

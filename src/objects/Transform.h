#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/MathTools.h"
#include "objects/Component.h"

namespace Vantri::Objects::Components
{

/// How a transform starts: rotation in degrees, per-axis scale and a matrix of which only the
/// translation entries (the position) are used.
struct TransformData
{
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Matrix3 matrix = Identity3();

    /// A record from a matrix (its position), a scale and a rotation.
    static TransformData From(const Matrix3& matrix, float scaleX, float scaleY, float rotation);
    /// Sets the record's position.
    void SetPosition(float x, float y);
    /// Sets the record's scale.
    void SetScale(float x, float y);
};

/// Places an object: position, rotation (degrees) and scale, cached as translation · rotation · scale.
/// Matrix entries 2 and 5 are the position itself.
class Transform : public Component<Transform>
{
public:
    /// Builds the matrix from `data`; the transform starts dirty.
    Transform(GameObject* owner, const TransformData& data = TransformData());

    /// The object-to-world matrix, rebuilt first if rotation or scale changed.
    const Matrix3& GetMatrix();
    /// Like `GetMatrix`, but a rebuild leaves rotation out (menu widgets draw upright).
    const Matrix3& GetMatrixWithoutRotation();
    /// Rebuilds the matrix as `GetMatrix` does when dirty.
    void Recompute();

    /// (x, y, 1).
    glm::vec3 GetPosition() const { return {matrix[2], matrix[5], 1.0f}; }
    /// Rotation in degrees.
    float GetRotation() const { return rotation; }
    /// (scale.x, scale.y, 1); negative components mirror.
    glm::vec3 GetScale() const { return {scale.x, scale.y, 1.0f}; }
    /// (|scale.x|, |scale.y|, 1): the size factor colliders use.
    glm::vec3 GetAbsScale() const;
    /// True when rotation or scale changed since the matrix was last built.
    bool IsDirty() const { return dirty; }

    /// Moves the object without marking the matrix dirty (the translation entries are the position).
    void SetPosition(float x, float y);
    /// Moves the object and marks the matrix dirty.
    void SetPosition(const glm::vec3& point);
    /// Adds to the position without marking the matrix dirty.
    void Translate(float dx, float dy);
    /// Stores the rotation in degrees and marks the matrix dirty.
    void SetRotation(float degrees);
    /// Stores the scale and marks the matrix dirty.
    void SetScale(float x, float y);
    /// Stores the vector's x and y as the scale and marks the matrix dirty.
    void SetScale(const glm::vec3& vector);
    /// Stores the x scale and marks the matrix dirty.
    void SetScaleX(float x);
    /// Stores the y scale and marks the matrix dirty.
    void SetScaleY(float y);
    /// Sets scale, rotation and position at once and marks the matrix dirty.
    void Set(float scaleX, float scaleY, float degrees, float x, float y);

    /// The rotation for the editor to write; call `Recompute` afterwards.
    float& RotationRef() { return rotation; }
    /// The scale for the editor to write; call `Recompute` afterwards.
    glm::vec2& ScaleRef() { return scale; }

private:
    void Rebuild(bool withRotation);

    Matrix3 matrix;
    bool dirty = true;
    float rotation = 0.0f;
    glm::vec2 scale{1.0f, 1.0f};
};

} // namespace Vantri::Objects::Components

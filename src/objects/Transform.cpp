/*
 * Keeps an object's placement as a rotation, a scale and one cached matrix whose entries 2 and 5
 * are the position. Changing rotation or scale marks the cache dirty, and the matrix getters
 * rebuild it on demand through `Rebuild`, with or without the rotation. Starting values come in a
 * `TransformData`, a plain record with no cache of its own.
 */
#include "objects/Transform.h"

#include <cmath>

namespace Vantri::Objects::Components
{

TransformData TransformData::From(const Matrix3& matrix, float scaleX, float scaleY, float rotation)
{
    TransformData data;
    data.matrix = matrix;
    data.scaleX = scaleX;
    data.scaleY = scaleY;
    data.rotation = rotation;
    return data;
}

void TransformData::SetPosition(float x, float y)
{
    matrix[2] = x;
    matrix[5] = y;
}

void TransformData::SetScale(float x, float y)
{
    scaleX = x;
    scaleY = y;
}

Transform::Transform(GameObject* owner_, const TransformData& data)
    : Component(owner_, "Transform"), rotation(data.rotation), scale(data.scaleX, data.scaleY)
{
    matrix[2] = data.matrix[2];
    matrix[5] = data.matrix[5];
    Rebuild(true);
    // `Rebuild` has just cleared the flag; setting it again lets the first getter build its own
    // kind of matrix, so a menu widget is upright from the start.
    dirty = true;
}

const Matrix3& Transform::GetMatrix()
{
    Recompute();
    return matrix;
}

const Matrix3& Transform::GetMatrixWithoutRotation()
{
    if (dirty)
    {
        Rebuild(false);
    }
    return matrix;
}

void Transform::Recompute()
{
    if (dirty)
    {
        Rebuild(true);
    }
}

void Transform::Rebuild(bool withRotation)
{
    // The position must be read before `matrix` is overwritten, since it is stored nowhere else.
    const Matrix3 place = Translation(matrix[2], matrix[5]);
    const Matrix3 turn = withRotation ? Rotation(rotation) : Identity3();
    matrix = Multiply(Multiply(place, turn), Scale(scale.x, scale.y));
    dirty = false;
}

glm::vec3 Transform::GetAbsScale() const
{
    return {std::fabs(scale.x), std::fabs(scale.y), 1.0f};
}

void Transform::SetPosition(float x, float y)
{
    // Translation is the leftmost factor of the product, so a move alters just these two entries
    // and the cached matrix stays right without a rebuild.
    matrix[2] = x;
    matrix[5] = y;
}

void Transform::SetPosition(const glm::vec3& point)
{
    SetPosition(point.x, point.y);
    dirty = true;
}

void Transform::Translate(float dx, float dy)
{
    matrix[2] += dx;
    matrix[5] += dy;
}

void Transform::SetRotation(float degrees)
{
    rotation = degrees;
    dirty = true;
}

void Transform::SetScale(float x, float y)
{
    scale = {x, y};
    dirty = true;
}

void Transform::SetScale(const glm::vec3& vector)
{
    SetScale(vector.x, vector.y);
}

void Transform::SetScaleX(float x)
{
    scale.x = x;
    dirty = true;
}

void Transform::SetScaleY(float y)
{
    scale.y = y;
    dirty = true;
}

void Transform::Set(float scaleX, float scaleY, float degrees, float x, float y)
{
    scale = {scaleX, scaleY};
    rotation = degrees;
    SetPosition(x, y);
    dirty = true;
}

} // namespace Vantri::Objects::Components

#pragma once

#include "engine/MathTools.h"

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// The last step of every object's update: culls against the camera, draws each part of its model, and
/// outlines the object and its collider while the editor has it selected. Needs a graphics manager;
/// without one it draws nothing.
void DrawGameObject(Objects::GameObject& object);
/// Draws each part of the object's model with `matrix` as the object matrix (no culling), and its
/// outlines while selected. Needs a graphics manager and a model; otherwise draws nothing.
void DrawModelWith(Objects::GameObject& object, const Matrix4& matrix);

/// True when an object at `position` with `scale` is far enough from the camera to skip: further than the
/// full view size plus its scale on either axis.
bool IsCulled(float x, float y, float scaleX, float scaleY);

} // namespace Vantri

#pragma once

namespace Vantri::Objects
{

class GameObject;

/// Outlines the object's collider box (position and scale, no rotation) in blue on layer 2 while the
/// editor has it selected; does nothing otherwise, or without a transform, a collider or graphics.
void OutlineSelectedBox(const GameObject& object);

} // namespace Vantri::Objects

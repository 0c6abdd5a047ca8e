#pragma once
#include "world/Item.h"

namespace Vantri::Objects
{

/// An invisible item that switches to the win screen ("Scene5") when the player touches it. It is read
/// from game state files but never saved into one.
class Win : public Item
{
public:
    Win(float x = 0.0f, float y = 0.0f);

    /// A default win item at the origin; owned by the caller.
    GameObject* Clone() const override;
    /// Switches to "Scene5" when the player touched it.
    void OnPlayerTouch(const CollisionEvent& event) override;
};

} // namespace Vantri::Objects

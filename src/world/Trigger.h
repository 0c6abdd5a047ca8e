#pragma once
#include "world/Item.h"

namespace Vantri::Objects
{

/// An item that stays invisible while the game is played and shows only while the editor is open.
class Trigger : public Item
{
public:
    /// A bare trigger named "Trigger": a transform at (x, y) with scale 1 and nothing else.
    explicit Trigger(float x = 0.0f, float y = 0.0f);

    /// A bare trigger at this one's position; owned by the caller.
    GameObject* Clone() const override;
    /// Components, drawing only while the editor is open, then the cooldown count.
    void Update() override;

protected:
    /// A trigger built from `shape` at (x, y).
    Trigger(const Shape& shape, float x, float y);
};

} // namespace Vantri::Objects

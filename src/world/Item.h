#pragma once
#include <cstdint>

#include "objects/GameObject.h"

namespace Vantri
{
class CollisionEvent;
}

namespace Vantri::Objects
{

/// A level object that reacts when the player touches it. The item reacts on its own (switching state,
/// playing a sound); the player's handler applies the effects on the player from the same contact.
class Item : public GameObject
{
public:
    /// What the concrete item types are built from.
    struct Shape
    {
        const char* name;
        float scaleX;
        float scaleY;
        const char* model; ///< null: the item is never drawn
        float width;
        float height;
        std::int32_t colliderType;
        bool unitSquareOutline;
    };

    /// Listens for contacts for as long as the item lives.
    Item();
    /// Stops listening.
    ~Item() override;

    /// Components and drawing, then the cooldown count.
    void Update() override;
    /// The player touched this item; `event` is the contact the player received. Does nothing by default.
    virtual void OnPlayerTouch(const CollisionEvent& event);
    /// Calls `OnPlayerTouch` for a contact of the player ("Fox") with this item; ignores the rest.
    void OnCollision(const CollisionEvent& event);

    /// Set by a touch reaction; while set, that reaction is not repeated.
    bool cooldown = false;
    /// Updates counted since `cooldown` was set.
    std::int32_t cooldownFrames = 0;

protected:
    /// Names the item and gives it a transform at (x, y), its model, a still body without gravity and its
    /// collider, in that order.
    void TakeShape(const Shape& shape, float x, float y);
    /// Counts one update of the cooldown; it clears after 50 more updates, so the 51st reacts again.
    void AdvanceCooldown();
};

} // namespace Vantri::Objects

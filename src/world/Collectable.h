#pragma once
#include <cstdint>
#include <initializer_list>

#include <glm/vec2.hpp>

#include "objects/GameObject.h"

namespace Vantri
{
class CollisionEvent;
}

namespace Vantri::Objects
{

/// A pick-up floating in place with a gentle bob; the first touch by the player removes it. The player's
/// handler counts it from the same contact.
class Collectable : public GameObject
{
public:
    /// Milliseconds of some clock that advances in real time; the bob follows it.
    using Clock = std::int64_t (*)();

    /// Listens for contacts for as long as the collectable lives.
    Collectable();
    /// Stops listening.
    ~Collectable() override;

    /// Components, then the bobbing draw.
    void Update() override;
    /// The model one bob offset higher (the same for every collectable at one time), skipped when far
    /// outside the view.
    void Draw() override;
    /// Called once just before a touch by the player removes this collectable. Does nothing by default.
    virtual void OnPlayerTouch();
    /// A contact of the player ("Fox") with this collectable calls `OnPlayerTouch` and queues its removal.
    void OnCollision(const CollisionEvent& event);

    /// The bob's height at `milliseconds` of the clock: sin(t / 100), amplitude 1, period about 628 ms.
    static float BobAt(std::int64_t milliseconds);
    /// Makes the bob follow `clock` (tests fix the time); null goes back to the wall clock.
    static void SetClock(Clock clock);

protected:
    /// Names it and gives it a transform at (x, y) with the scale, its model (named as the type), a still
    /// body without gravity and a pick-up collider with the outline drawn in the editor.
    void TakeShape(const char* typeName, float x, float y, float scale, float width, float height,
                   std::initializer_list<glm::vec2> outline);
};

} // namespace Vantri::Objects

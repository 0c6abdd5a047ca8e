#pragma once
#include "world/Enemy.h"

namespace Vantri::Objects
{

/// The end of a level: it stands its ground, is hurt by attacks and dashes, and when it dies it slides
/// away for three seconds and then switches the game to the state named by its variable "next state".
class Boss : public Enemy
{
public:
    /// A boss whose patrol centre is (x, y), with an empty "next state"; the transform starts at the origin.
    Boss(float x = 0.0f, float y = 0.0f);
    /// A new boss at the origin with this one's "next state"; owned by the caller.
    GameObject* Clone() const override;
    /// Stands its ground while alive; once dead, slides away and then changes the game state.
    void Update() override;
    /// A dashing player takes one health.
    void OnPlayerContact(const CollisionEvent& event) override;

private:
    void StartSliding();
};

} // namespace Vantri::Objects

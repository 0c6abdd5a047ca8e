#pragma once
#include "world/Trigger.h"

namespace Vantri::Objects
{

/// A trigger that plays an ambience loop while the player is inside its box: birds over the meadow, water
/// in the caves. "track" is the ambience table's index. Zones that share a track and overlap play it once,
/// and it stops when the player has left the last of them or the level closes.
class AmbienceZone : public Trigger
{
public:
    AmbienceZone(float x = 0.0f, float y = 0.0f);
    /// Stops its track if the player was inside.
    ~AmbienceZone() override;

    /// A default zone at the origin (nothing copied); owned by the caller.
    GameObject* Clone() const override;
    /// Starts or stops its track as the player comes in or leaves, then what every trigger does.
    void Update() override;

    /// How many zones hold `track` playing right now (0 for a bad track).
    static int Holders(int track);

private:
    bool PlayerInside() const;
    void Hold();
    void Release();

    int heldTrack = -1; // the track this zone keeps playing, -1 while the player is outside
};

} // namespace Vantri::Objects

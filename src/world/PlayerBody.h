#pragma once
#include "objects/GameObject.h"

namespace Vantri::Objects
{

/// What the world's objects may ask of the player that touches them. The player's class sits above the
/// world and implements this; a checkpoint, a goal or an enemy recognises the player by it.
class PlayerBody
{
public:
    /// True while the bunny's dash carries the player.
    virtual bool IsDashing() const = 0;

protected:
    // The player is deleted as the game object it is, never through this view.
    ~PlayerBody() = default;
};

/// The player behind `object`, or null when `object` is not the player.
inline const PlayerBody* AsPlayer(const GameObject* object)
{
    return dynamic_cast<const PlayerBody*>(object);
}

} // namespace Vantri::Objects

#include "world/AmbienceZone.h"

#include <array>

#include "audio/AudioManager.h"
#include "objects/Collider.h"
#include "objects/ContentRanges.h"
#include "objects/GameSession.h"
#include "objects/Transform.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

namespace
{
// Drawn with the camera box's see-through sheet, which only a designer sees; its box is for the editor to
// pick it by, never for the physics: it reads where the player is instead of waiting for contacts.
const Item::Shape shape{"AmbienceZone", 20.0f, 20.0f, "CameraBox", 1.0f, 1.0f, NeverCollides, true};

/// Zones inside which the player stands, per track: the track plays while this is above zero.
std::array<int, AudioManager::AmbienceCount>& HolderCounts()
{
    static std::array<int, AudioManager::AmbienceCount> counts{};
    return counts;
}

bool ValidTrack(int track)
{
    return track >= 0 && track < AudioManager::AmbienceCount;
}
} // namespace

AmbienceZone::AmbienceZone(float x, float y) : Trigger(shape, x, y)
{
    GetFloat("track") = 0.0f;
}

AmbienceZone::~AmbienceZone()
{
    Release();
}

GameObject* AmbienceZone::Clone() const
{
    return new AmbienceZone();
}

void AmbienceZone::Update()
{
    // Any number may arrive here from the editor's fields: only a whole one naming a loop plays.
    const int track = ContentRanges::WholeOr(GetFloat("track"), 0, AudioManager::AmbienceCount - 1, -1);
    const bool inside = PlayerInside();
    if (heldTrack != -1 && (heldTrack != track || !inside))
    {
        Release();
    }
    if (heldTrack == -1 && ValidTrack(track) && inside)
    {
        heldTrack = track;
        Hold();
    }
    Trigger::Update();
}

int AmbienceZone::Holders(int track)
{
    return ValidTrack(track) ? HolderCounts()[static_cast<std::size_t>(track)] : 0;
}

bool AmbienceZone::PlayerInside() const
{
    const GameObject* player = GameSession::Current().player;
    const Transform* box = GetTransform(this);
    const Transform* at = player ? GetTransform(player) : nullptr;
    if (!box || !at)
    {
        return false;
    }
    const glm::vec3 centre = box->GetPosition();
    const glm::vec3 size = box->GetScale();
    const glm::vec3 p = at->GetPosition();
    return std::abs(p.x - centre.x) <= std::abs(size.x) / 2.0f &&
           std::abs(p.y - centre.y) <= std::abs(size.y) / 2.0f;
}

void AmbienceZone::Hold()
{
    if (HolderCounts()[static_cast<std::size_t>(heldTrack)]++ == 0)
    {
        AudioManager::PlayAmbience(heldTrack);
    }
}

void AmbienceZone::Release()
{
    if (heldTrack == -1)
    {
        return;
    }
    if (--HolderCounts()[static_cast<std::size_t>(heldTrack)] == 0)
    {
        AudioManager::StopAmbience(heldTrack);
    }
    heldTrack = -1;
}

} // namespace Vantri::Objects

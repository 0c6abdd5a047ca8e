#include "world/Mushroom.h"

#include "audio/Effects.h"
#include "engine/Events.h"
#include "objects/Collider.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{
// Resolved against the player, so the contact says from which side the player came.
const Item::Shape shape{"Mushroom", 1.0f, 1.0f, "Mushroom", 8.0f, 6.0f, SoftType, false};
constexpr std::int32_t fromAbove = 0; // the player's bottom touched
} // namespace

Mushroom::Mushroom(float x, float y)
{
    TakeShape(shape, x, y);
}

GameObject* Mushroom::Clone() const
{
    return new Mushroom();
}

void Mushroom::OnPlayerTouch(const CollisionEvent& event)
{
    if (cooldown || event.side != fromAbove)
    {
        return;
    }
    Effects::PlayOneOf(Effects::BunnyDamaged1, Effects::BunnyDamaged6);
    cooldown = true;
    cooldownFrames = 0;
}

} // namespace Vantri::Objects

/*
 * Switches the game to the state named in a string variable when the player touches it. The name
 * starts empty and has to be filled in per checkpoint; a clone takes it over but not the position.
 */
#include "world/Checkpoint.h"

#include "engine/Events.h"
#include "objects/Collider.h"
#include "objects/GameStateManager.h"
#include "world/PlayerBody.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{
const Item::Shape shape{"Checkpoint", 20.0f, 20.0f, "Checkpoint", 1.0f, 1.0f, PickupType, true};
const char* const targetKey = "change state";
} // namespace

Checkpoint::Checkpoint(float x, float y) : Trigger(shape, x, y)
{
    GetString(targetKey) = "";
}

GameObject* Checkpoint::Clone() const
{
    auto* copy = new Checkpoint();
    if (copy)
    {
        // Searched with find, which adds no entry to the original when the name is missing.
        const auto target = strings.find(targetKey);
        copy->GetString(targetKey) = target == strings.end() ? "" : target->second;
    }
    return copy;
}

void Checkpoint::OnPlayerTouch(const CollisionEvent& event)
{
    // Only contacts with this checkpoint as the second object count.
    if (event.other != this || !AsPlayer(event.object))
    {
        return;
    }
    // A copy: the switch deletes this checkpoint and its variables with the rest of the level.
    const std::string target = GetString(targetKey);
    GameStateManager::Get()->ChangeState(target);
}

} // namespace Vantri::Objects

/*
 * Gives touchable level objects their common parts: building from a Shape, filtering contacts and
 * timing the cooldown. OnCollision passes the player's touches to the virtual OnPlayerTouch, and
 * Update advances the cooldown that a reaction may have set.
 */
#include "world/Item.h"

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "graphics/Model.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

namespace
{
constexpr std::int32_t cooldownLength = 50; // updates during which a reaction is not repeated
} // namespace

Item::Item()
{
    ListenForContacts(this);
}

Item::~Item()
{
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
}

void Item::TakeShape(const Shape& shape, float x, float y)
{
    name = shape.name;
    Place(*this, x, y, shape.scaleX, shape.scaleY);
    // Without a model the item still gets its body and collider, so it can be touched unseen.
    if (shape.model)
    {
        AddComponent<Model>(shape.model);
    }
    StillBody(*this, false);
    if (shape.unitSquareOutline)
    {
        AddComponent<Collider>(Outlined(shape.width, shape.height, shape.colliderType,
                                        {{0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}));
    }
    else
    {
        AddComponent<Collider>(ColliderData(shape.width, shape.height, shape.colliderType));
    }
}

void Item::Update()
{
    GameObject::Update();
    AdvanceCooldown();
}

void Item::AdvanceCooldown()
{
    // Counts 1 to 50 keep the cooldown and the 51st clears it. The counter is not reset here, so
    // whoever sets cooldown must also zero cooldownFrames.
    if (cooldown && ++cooldownFrames > cooldownLength)
    {
        cooldown = false;
    }
}

void Item::OnPlayerTouch(const CollisionEvent& /*event*/) {}

void Item::OnCollision(const CollisionEvent& event)
{
    // Only the copy the player received counts, so each touch reacts once per frame.
    if (event.other == this && GetName(event.object) == "Fox")
    {
        OnPlayerTouch(event);
    }
}

} // namespace Vantri::Objects

#include "world/Win.h"

#include "engine/Events.h"
#include "objects/Collider.h"
#include "objects/GameStateManager.h"
#include "world/PlayerBody.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{
// No model: the goal of a level is a place, not a thing to see.
const Item::Shape shape{"Win", 20.0f, 20.0f, nullptr, 1.0f, 1.0f, PickupType, true};
const char* const winScreen = "Scene5";
} // namespace

Win::Win(float x, float y)
{
    TakeShape(shape, x, y);
}

GameObject* Win::Clone() const
{
    return new Win();
}

void Win::OnPlayerTouch(const CollisionEvent& event)
{
    if (event.other == this && AsPlayer(event.object))
    {
        GameStateManager::Get()->ChangeState(winScreen);
    }
}

} // namespace Vantri::Objects

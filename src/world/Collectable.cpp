#include "world/Collectable.h"

#include <chrono>
#include <cmath>

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/MathTools.h"
#include "graphics/Model.h"
#include "graphics/ObjectDrawing.h"
#include "objects/GameObjectManager.h"
#include "objects/Progress.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

namespace
{

std::int64_t WallClock()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Collectable::Clock& CurrentClock()
{
    static Collectable::Clock clock = &WallClock;
    return clock;
}

} // namespace

Collectable::Collectable()
{
    ListenForContacts(this);
}

Collectable::~Collectable()
{
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
}

void Collectable::TakeShape(const char* typeName, float x, float y, float scale, float width, float height,
                            std::initializer_list<glm::vec2> outline)
{
    name = typeName;
    Place(*this, x, y, scale, scale);
    AddComponent<Model>(typeName);
    StillBody(*this, false);
    AddComponent<Collider>(Outlined(width, height, PickupType, outline));
}

float Collectable::BobAt(std::int64_t milliseconds)
{
    // The angle is reduced in whole periods first: a float could not hold milliseconds since 1970.
    constexpr double period = 2.0 * 3.141592653589793 / 0.01;
    const double phase = std::fmod(static_cast<double>(milliseconds), period) * 0.01;
    return static_cast<float>(std::sin(phase));
}

void Collectable::SetClock(Clock clock)
{
    CurrentClock() = clock ? clock : &WallClock;
}

void Collectable::Update()
{
    UpdateComponents();
    Draw();
}

void Collectable::Draw()
{
    Transform* transform = GetTransform(this);
    if (!transform)
    {
        return;
    }
    const glm::vec3 p = transform->GetPosition();
    const glm::vec3 scale = transform->GetScale();
    if (IsCulled(p.x, p.y, scale.x, scale.y))
    {
        return;
    }
    // One phase for all, from the clock, so the bob goes on while the game is paused.
    const float bob = BobAt(CurrentClock()());
    DrawModelWith(*this, Expand(Multiply(Translation(0.0f, bob), transform->GetMatrix())));
}

void Collectable::OnPlayerTouch() {}

void Collectable::OnCollision(const CollisionEvent& event)
{
    // The removal does not wait for the player's handler: a touch it ignores still takes the pick-up.
    if (event.other != this || GetName(event.object) != "Fox")
    {
        return;
    }
    OnPlayerTouch();
    if (const auto* at = GetTransform(this))
    {
        Progress::Current().Take(name, {at->GetPosition().x, at->GetPosition().y});
    }
    GameObjectManager::Get()->Remove(this);
}

} // namespace Vantri::Objects

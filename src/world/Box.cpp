#include "world/Box.h"

#include <algorithm>
#include <cmath>

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/Physics.h"
#include "objects/Transform.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

Box::Box(float x, float y)
{
    name = "Box";
    Place(*this, x, y, 20.0f, 20.0f);
    AddComponent<Model>("Box");
    StillBody(*this, true);
    AddComponent<Collider>(
        Outlined(1.0f, 1.0f, BoxType, {{0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}));
    ListenForContacts(this);
}

Box::~Box()
{
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
}

GameObject* Box::Clone() const
{
    return new Box();
}

void Box::OnCollision(const CollisionEvent& event)
{
    Physics* physics = GetPhysics(this);
    Transform* transform = GetTransform(this);
    if (!physics || !transform || !event.object || !event.other)
    {
        return;
    }
    glm::vec3 v = physics->GetVelocity();
    if (event.other == this && event.object->name == "Fox")
    {
        // Pushed from the player's right or left side, only while the player moves into the box.
        const glm::vec3 u = GetVelocity(GetPhysics(event.object));
        if ((event.side == 2 && u.x > 0.0f) || (event.side == 3 && u.x < 0.0f))
        {
            v.x = u.x;
            pushed = true;
        }
        physics->SetVelocity(v);
        return;
    }
    if (event.object != this)
    {
        return;
    }
    const std::string& other = event.other->name;
    const bool stops = other.find("Platform") != std::string::npos ||
                       other.find("Wall") != std::string::npos || other == "Box";
    if (!stops)
    {
        return;
    }
    glm::vec3 p = transform->GetPosition();
    // The step that brought the box into the solid is undone whatever its velocity is now: the box's own
    // update zeroes an unpushed box's speed before the contact arrives, and a box left a little inside a
    // wall would slide on into it.
    const glm::vec3& impact = event.objectPoint;
    switch (event.side)
    {
    case 0:
        if (v.y < 0.0f || p.y < impact.y)
        {
            v.y = std::max(v.y, 0.0f);
            p.y = std::max(p.y, impact.y);
        }
        break;
    case 1:
        if (v.y > 0.0f)
        {
            v.y = -v.y;
        }
        break;
    case 2:
        if (v.x > 0.0f || p.x > impact.x)
        {
            v.x = std::min(v.x, 0.0f);
            p.x = std::min(p.x, impact.x);
        }
        break;
    case 3:
        if (v.x < 0.0f || p.x < impact.x)
        {
            v.x = std::max(v.x, 0.0f);
            p.x = std::max(p.x, impact.x);
        }
        break;
    default:
        StepOutOf(*event.other, v, p);
        break;
    }
    physics->SetVelocity(v);
    transform->SetPosition(p.x, p.y);
}

void Box::StepOutOf(const GameObject& solid, glm::vec3& v, glm::vec3& p) const
{
    // Overlapping without a side: far from the origin a float cannot keep the box exactly against a wall,
    // and the next step can end a rounding error inside. Out along the shallower overlap, as the player is.
    const Collider* own = GetCollider(this);
    const Collider* other = GetCollider(&solid);
    const Transform* otherTransform = GetTransform(&solid);
    if (!own || !other || !otherTransform)
    {
        return;
    }
    const glm::vec3 ownScale = GetTransform(this)->GetAbsScale();
    const glm::vec3 otherScale = otherTransform->GetAbsScale();
    const glm::vec3 q = otherTransform->GetPosition();
    const float ax = p.x + own->GetOffset().x * ownScale.x;
    const float ay = p.y + own->GetOffset().y * ownScale.y;
    const float bx = q.x + other->GetOffset().x * otherScale.x;
    const float by = q.y + other->GetOffset().y * otherScale.y;
    const float halfWidths = (own->GetWidth() * ownScale.x + other->GetWidth() * otherScale.x) / 2.0f;
    const float halfHeights = (own->GetHeight() * ownScale.y + other->GetHeight() * otherScale.y) / 2.0f;
    const float overlapX = halfWidths - std::fabs(ax - bx);
    const float overlapY = halfHeights - std::fabs(ay - by);
    if (overlapX <= 0.0f || overlapY <= 0.0f)
    {
        return;
    }
    if (overlapX < overlapY)
    {
        const float away = ax < bx ? -1.0f : 1.0f;
        p.x += away * overlapX;
        v.x = away < 0.0f ? std::min(v.x, 0.0f) : std::max(v.x, 0.0f);
    }
    else
    {
        const float away = ay < by ? -1.0f : 1.0f;
        p.y += away * overlapY;
        v.y = away < 0.0f ? std::min(v.y, 0.0f) : std::max(v.y, 0.0f);
    }
}

void Box::Update()
{
    GameObject::Update();
    if (!pushed)
    {
        if (Physics* physics = GetPhysics(this))
        {
            physics->SetVelocityX(0.0f);
        }
    }
    pushed = false;
}

} // namespace Vantri::Objects

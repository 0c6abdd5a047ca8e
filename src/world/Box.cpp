#include "world/Box.h"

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
    switch (event.side)
    {
    case 0:
        if (v.y < 0.0f)
        {
            v.y = 0.0f;
            p.y = event.objectPoint.y;
        }
        break;
    case 1:
        if (v.y > 0.0f)
        {
            v.y = -v.y;
        }
        break;
    case 2:
        if (v.x > 0.0f)
        {
            v.x = 0.0f;
            p.x = event.objectPoint.x;
        }
        break;
    case 3:
        if (v.x < 0.0f)
        {
            v.x = 0.0f;
            p.x = event.objectPoint.x;
        }
        break;
    default:
        break;
    }
    physics->SetVelocity(v);
    transform->SetPosition(p.x, p.y);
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

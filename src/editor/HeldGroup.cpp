/*
 * Carries a set of objects along with a grabbed one. `Take` stores each object's offset and
 * gravity setting, `Follow` places the objects from those offsets, and `LetGo` hands the gravity
 * back. The list holds plain pointers, so an object about to be freed has to go through `Forget`
 * first.
 */
#include "editor/HeldGroup.h"

#include <algorithm>

#include "editor/EditorSelection.h"
#include "objects/GameObject.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace Vantri
{

namespace
{

glm::vec2 PositionOf(const Objects::GameObject& object)
{
    const Objects::Components::Transform* transform = Objects::GetTransform(&object);
    return transform ? glm::vec2(transform->GetPosition()) : glm::vec2(0.0f);
}

} // namespace

void HeldGroup::Take(const std::vector<Objects::GameObject*>& objects, const Objects::GameObject& grabbed)
{
    // Has to come before the loop: an object still held has its gravity off, and reading that
    // would store false as its own setting.
    LetGo();
    const glm::vec2 anchor = PositionOf(grabbed);
    for (Objects::GameObject* object : objects)
    {
        if (!object || object == &grabbed || !Objects::GetTransform(object))
        {
            continue;
        }
        Objects::Components::Physics* physics = Objects::GetPhysics(object);
        // Gravity is read before it is switched off below. Grabbed at (10, 5) and this object at
        // (13, 4) give the offset (3, -1).
        held.push_back({object, PositionOf(*object) - anchor, physics && physics->GetGravity()});
        if (physics)
        {
            physics->SetGravity(false);
            physics->SetVelocity(0.0f, 0.0f);
            physics->SetAcceleration(0.0f, 0.0f);
        }
    }
}

void HeldGroup::Follow(float x, float y) const
{
    for (const Held& one : held)
    {
        EditorSelection::MoveTo(*one.object, x + one.offset.x, y + one.offset.y);
        if (Objects::Components::Physics* physics = Objects::GetPhysics(one.object))
        {
            // Clears any speed picked up since the last call, which would otherwise pull the
            // object off its offset.
            physics->SetVelocity(0.0f, 0.0f);
        }
    }
}

void HeldGroup::LetGo()
{
    for (const Held& one : held)
    {
        if (Objects::Components::Physics* physics = Objects::GetPhysics(one.object))
        {
            physics->SetGravity(one.gravity);
        }
    }
    held.clear();
}

void HeldGroup::Forget(const Objects::GameObject* object)
{
    held.erase(
        std::remove_if(held.begin(), held.end(), [object](const Held& one) { return one.object == object; }),
        held.end());
}

bool HeldGroup::Holds(const Objects::GameObject* object, bool& gravity) const
{
    const auto found =
        std::find_if(held.begin(), held.end(), [object](const Held& one) { return one.object == object; });
    // `gravity` keeps the caller's value when the object is not held.
    if (found == held.end())
    {
        return false;
    }
    gravity = found->gravity;
    return true;
}

} // namespace Vantri

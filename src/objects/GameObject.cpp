/*
 * Gives a game object its id, its set of components, its per-frame update and draw, and its
 * reaction to mouse clicks. An update runs the components first and then hands the object to the
 * one draw function shared by all objects. A mouse event reaches the static listener, which passes
 * it to a hit test against the object's collider, and a hit goes out as a new clicked event.
 */
#include "objects/GameObject.h"

#include <cstdio>

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/ScreenView.h"
#include "objects/Collider.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

namespace
{

std::int32_t TakeObjectId()
{
    static std::int32_t next = 0;
    return next++;
}

DrawFunction& InstalledDraw()
{
    // Being local to the function, this is set up on first use, so installing a draw step works
    // even during static initialisation.
    static DrawFunction draw = nullptr;
    return draw;
}

} // namespace

void SetDrawFunction(DrawFunction draw)
{
    InstalledDraw() = draw;
}

GameObject::GameObject()
{
    id = TakeObjectId();
    EventManager::Get().Subscribe<MouseEvent>(this, &GameObject::OnMouseEvent);
}

GameObject::~GameObject()
{
    EventManager::Get().Unsubscribe<MouseEvent>(this);
    // Cleared before the components die, so a component destructor that looks up a sibling gets
    // null, not a dangling pointer.
    direct.fill(nullptr);
    components.clear();
    floats.clear();
    strings.clear();
}

void GameObject::Update()
{
    UpdateComponents();
    Draw();
}

void GameObject::UpdateComponents()
{
    for (auto& entry : components)
    {
        try
        {
            // Only string errors are caught here; a std::exception skips the remaining components
            // and the draw, and GameObjectManager::Update then queues the object for deletion.
            entry.second->Update();
        }
        catch (const char* error)
        {
            std::printf("GameObject::Update() Exception caught: %s\n", error ? error : "");
        }
    }
}

void GameObject::Draw()
{
    if (const DrawFunction draw = InstalledDraw())
    {
        draw(*this);
    }
}

void GameObject::PlacedByState(float /*x*/, float /*y*/) {}

Components::BaseComponent* GameObject::AddComponent(std::unique_ptr<Components::BaseComponent> component)
{
    if (!component)
    {
        return nullptr;
    }
    const std::uint16_t typeId = component->GetTypeId();
    std::unique_ptr<Components::BaseComponent>& slot = components[typeId];
    // A replaced component is destroyed here, so its direct entry must be rewritten right after.
    slot = std::move(component);
    if (typeId < directTypes)
    {
        direct[typeId] = slot.get();
    }
    return slot.get();
}

Components::BaseComponent* GameObject::FindComponent(std::uint16_t typeId) const
{
    // The map is keyed by type id, so more entries than ids means the object is corrupt.
    if (components.empty() || components.size() > Components::ComponentTypeCount())
    {
        return nullptr;
    }
    // Ids 0 to 7 are answered from the array, 8 and up from the map.
    if (typeId < directTypes)
    {
        return direct[typeId];
    }
    return components.Find(typeId);
}

void GameObject::OnMouseEvent(void* self, BaseEvent* event)
{
    const auto* mouse = dynamic_cast<const MouseEvent*>(event);
    if (self && mouse)
    {
        static_cast<GameObject*>(self)->HandleClick(*mouse);
    }
}

void GameObject::HandleClick(const MouseEvent& event)
{
    const Components::Collider* collider = GetCollider(this);
    Components::Transform* transform = GetTransform(this);
    if (!collider || !transform || !event.IsPressed(0))
    {
        return;
    }
    const glm::vec3 mouse =
        ScreenToWorld(static_cast<float>(event.x), static_cast<float>(event.y), CurrentScreenView());
    const glm::vec3 scale = transform->GetAbsScale();
    const glm::vec3 position = transform->GetPosition();
    // With position 10, offset 2, width 4 and scale 3, the centre is 16 and the half width 6, so x
    // from 10 to 22 hits, edges included.
    const float centreX = position.x + collider->GetOffset().x * scale.x;
    const float centreY = position.y + collider->GetOffset().y * scale.y;
    const float halfWidth = collider->GetWidth() * scale.x / 2.0f;
    const float halfHeight = collider->GetHeight() * scale.y / 2.0f;
    const bool inside = mouse.x >= centreX - halfWidth && mouse.x <= centreX + halfWidth &&
                        mouse.y >= centreY - halfHeight && mouse.y <= centreY + halfHeight;
    if (!inside)
    {
        return;
    }
    if (auto* clicked = new GameObjectClickedEvent())
    {
        clicked->object = this;
        EventManager::Get().Send(clicked);
    }
}

Components::Transform* GetTransform(const GameObject* object)
{
    // The lookup needs the complete component type, included here, so callers can do with a
    // forward declaration.
    return FindComponentOf<Components::Transform>(object);
}

Components::Physics* GetPhysics(const GameObject* object)
{
    return FindComponentOf<Components::Physics>(object);
}

Components::Collider* GetCollider(const GameObject* object)
{
    return FindComponentOf<Components::Collider>(object);
}

std::string GetName(const GameObject* object)
{
    return object ? object->name : std::string();
}

} // namespace Vantri::Objects

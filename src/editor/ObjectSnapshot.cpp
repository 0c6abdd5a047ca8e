/*
 * Copies an object's editable values, compares two copies and writes chosen parts back. Of fills a
 * snapshot, Differences turns two of them into a bit mask, and ApplyTo takes such a mask to decide
 * what to restore. ObjectEditRecorder uses the first two on every frame in which fields are drawn,
 * to find what an edit touched. A new editable value needs a place in all three methods and a bit
 * in Part, or undo will miss it.
 */
#include "editor/ObjectSnapshot.h"

#include <type_traits>

#include "editor/EditorSelection.h"
#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace Vantri
{

namespace
{

/// Memory a string map holds beyond its root, roughly: a tree node per entry plus the texts.
template <typename Map> std::size_t MapBytes(const Map& map)
{
    // An estimate for the tree links and the key's string object, not a measured size.
    constexpr std::size_t nodeOverhead = 48;
    std::size_t bytes = 0;
    for (const auto& [key, value] : map)
    {
        // A float entry whose key has a capacity of 15 counts as 48 + 4 + 15 = 67 bytes, where
        // float takes 4.
        bytes += nodeOverhead + sizeof(value) + key.capacity();
        // Decided at compile time, because a float has no capacity() and the branch would not
        // compile for that map.
        if constexpr (std::is_same_v<typename Map::mapped_type, std::string>)
        {
            bytes += value.capacity();
        }
    }
    return bytes;
}

} // namespace

// A component the object lacks leaves its flag false and its values at their defaults; ApplyTo
// reads the flag so that those defaults are not written to an object.
ObjectSnapshot ObjectSnapshot::Of(const Objects::GameObject& object)
{
    ObjectSnapshot snapshot;
    snapshot.type = object.name;
    // Carried along only: Differences does not compare it and ApplyTo does not write it.
    snapshot.saved = object.saved;
    if (const Objects::Components::Transform* transform = Objects::GetTransform(&object))
    {
        snapshot.hasTransform = true;
        const glm::vec3 position = transform->GetPosition();
        const glm::vec3 scale = transform->GetScale();
        // Only x and y are kept, the two coordinates the editor changes.
        snapshot.position = {position.x, position.y};
        snapshot.scale = {scale.x, scale.y};
        snapshot.rotation = transform->GetRotation();
    }
    if (const Objects::Components::Physics* physics = Objects::GetPhysics(&object))
    {
        snapshot.hasPhysics = true;
        snapshot.gravity = physics->GetGravity();
        snapshot.mass = physics->GetMass();
        snapshot.velocity = {physics->GetVelocity().x, physics->GetVelocity().y};
        snapshot.acceleration = {physics->GetAcceleration().x, physics->GetAcceleration().y};
    }
    if (const Objects::Components::Collider* collider = Objects::GetCollider(&object))
    {
        snapshot.hasCollider = true;
        snapshot.colliderOffset = {collider->GetOffset().x, collider->GetOffset().y};
        snapshot.colliderSize = {collider->GetWidth(), collider->GetHeight()};
    }
    if (const Objects::Components::Model* model = Objects::GetModel(&object))
    {
        snapshot.hasModel = true;
        snapshot.modelName = model->modelName;
    }
    snapshot.floats = object.floats;
    snapshot.strings = object.strings;
    return snapshot;
}

// Sets one bit for each group that differs: a changed position and mass give 1 + 16 = 17. Type and
// component flags are not compared, so both snapshots should come from the same object.
unsigned ObjectSnapshot::Differences(const ObjectSnapshot& other) const
{
    unsigned parts = 0;
    const auto mark = [&parts](bool differs, Part part) { parts |= differs ? part : 0u; };
    mark(position != other.position, Position);
    mark(scale != other.scale, Scale);
    mark(rotation != other.rotation, Rotation);
    mark(gravity != other.gravity, Gravity);
    mark(mass != other.mass, Mass);
    mark(velocity != other.velocity, Velocity);
    mark(acceleration != other.acceleration, Acceleration);
    mark(colliderOffset != other.colliderOffset, ColliderOffset);
    mark(colliderSize != other.colliderSize, ColliderSize);
    mark(modelName != other.modelName, ModelName);
    mark(floats != other.floats, Floats);
    mark(strings != other.strings, Strings);
    return parts;
}

// Each component is written only if the object has it now and had it when the snapshot was taken.
// With Position and Rotation in the mask, rotation is set, then position, and scale keeps its
// present value.
void ObjectSnapshot::ApplyTo(Objects::GameObject& object, unsigned parts) const
{
    if (Objects::Components::Transform* transform = Objects::GetTransform(&object); transform && hasTransform)
    {
        if (parts & Scale)
        {
            transform->SetScale(scale.x, scale.y);
        }
        if (parts & Rotation)
        {
            transform->SetRotation(rotation);
        }
        if (parts & Position)
        {
            // Moves the object as the inspector does, instead of setting the transform directly.
            EditorSelection::MoveTo(object, position.x, position.y);
        }
    }
    if (Objects::Components::Physics* physics = Objects::GetPhysics(&object); physics && hasPhysics)
    {
        if (parts & Gravity)
        {
            physics->SetGravity(gravity);
        }
        if (parts & Mass)
        {
            physics->SetMass(mass);
        }
        if (parts & Velocity)
        {
            physics->SetVelocity(velocity.x, velocity.y);
        }
        if (parts & Acceleration)
        {
            physics->SetAcceleration(acceleration.x, acceleration.y);
        }
    }
    if (Objects::Components::Collider* collider = Objects::GetCollider(&object); collider && hasCollider)
    {
        if (parts & ColliderOffset)
        {
            collider->SetOffset(colliderOffset.x, colliderOffset.y);
        }
        if (parts & ColliderSize)
        {
            // x holds the width and y the height, as Of stored them.
            collider->SetWidth(colliderSize.x);
            collider->SetHeight(colliderSize.y);
        }
    }
    // Reloading a model that is already on the object would drop its unsaved mesh edits.
    if (Objects::Components::Model* model = Objects::GetModel(&object);
        model && hasModel && (parts & ModelName) && model->modelName != modelName)
    {
        const std::string name = modelName; // a failed load renames what it is given
        model->Load(name);
    }
    if (parts & Floats)
    {
        // The whole map is replaced, so keys added since the snapshot disappear and other changed
        // entries go back too. The same holds for the strings.
        object.floats = floats;
    }
    if (parts & Strings)
    {
        object.strings = strings;
    }
}

// sizeof covers the fixed members, including the map roots; the capacities and MapBytes add what
// the texts and entries hold beyond that. Short texts stored inside the string object are counted
// twice, which an estimate can bear.
std::size_t ObjectSnapshot::Bytes() const
{
    return sizeof(ObjectSnapshot) + type.capacity() + modelName.capacity() + MapBytes(floats) +
           MapBytes(strings);
}

} // namespace Vantri

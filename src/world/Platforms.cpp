/*
 * Builds platforms, crates and backdrops, and drives those that react to the player. Each
 * constructor assembles its components through the local helpers. The dropping platform, box and
 * cloud also subscribe to collision events; their handlers store flags, counters or velocities,
 * which Update then acts on frame by frame. In a collision event, side belongs to the event's
 * object, so a handler first checks which of the two parties it is. These three unsubscribe in
 * their destructors, because the subscription is keyed on their own address.
 */
#include "world/Platforms.h"

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Model.h"
#include "objects/Collider.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{

constexpr float halfGravity = 96.5f;
constexpr int droppingLifetime = 150; // frames after the last time the player stood on it
constexpr int cloudWait = 10;         // frames between landing and sinking
constexpr int cloudSinkTime = 100;    // frames spent sinking before it returns

void Place(GameObject& object, float x, float y, float scaleX = 1.0f, float scaleY = 1.0f)
{
    TransformData placement;
    placement.SetPosition(x, y);
    placement.SetScale(scaleX, scaleY);
    object.AddComponent<Transform>(placement);
}

void StillBody(GameObject& object, bool gravity)
{
    PhysicsData body;
    body.gravity = gravity;
    object.AddComponent<Physics>(body);
}

ColliderData Outlined(float width, float height, std::int32_t type, std::initializer_list<glm::vec2> outline,
                      const glm::vec3& offset = glm::vec3(0.0f))
{
    ColliderData data(width, height, type, offset);
    for (const glm::vec2& point : outline)
    {
        data.AddVertex(point.x, point.y);
    }
    return data;
}

// Falls back to (0, 0, 1) when there is no transform, so callers can use the result unchecked.
glm::vec3 PositionOf(const GameObject* object)
{
    const Transform* transform = GetTransform(object);
    return transform ? transform->GetPosition() : glm::vec3(0.0f, 0.0f, 1.0f);
}

/// Subscribes `object`'s collision handler (T::OnCollision) for its lifetime.
template <typename T> void ListenForContacts(T* object)
{
    // The lambda captures nothing and gets its object back as an untyped pointer, so the cast
    // below is right only because the same T registered itself.
    EventManager::Get().Subscribe<CollisionEvent>(object,
                                                  [](void* self, BaseEvent* event)
                                                  {
                                                      if (const auto* contact =
                                                              dynamic_cast<CollisionEvent*>(event))
                                                      {
                                                          static_cast<T*>(self)->OnCollision(*contact);
                                                      }
                                                  });
}

/// A fresh object of the same type placed where `source` is, with `source`'s transform and physics values.
template <typename T> GameObject* CopyPlacement(const GameObject& source)
{
    T* copy = new T();
    if (!copy)
    {
        return nullptr;
    }
    const Transform* from = GetTransform(&source);
    Transform* to = GetTransform(copy);
    // T's constructor has already added its components. A component is copied only when both
    // objects have it; otherwise the copy keeps the constructor's values. The two backgrounds add
    // no physics body, so for them just the transform carries over.
    if (from && to)
    {
        const glm::vec3 p = from->GetPosition();
        to->Set(from->GetScale().x, from->GetScale().y, from->GetRotation(), p.x, p.y);
    }
    const Physics* fromBody = GetPhysics(&source);
    if (Physics* toBody = GetPhysics(copy); fromBody && toBody)
    {
        toBody->SetVelocity(fromBody->GetVelocity());
        toBody->SetAcceleration(fromBody->GetAcceleration());
        toBody->SetMass(fromBody->GetMass());
        toBody->SetGravity(fromBody->GetGravity());
    }
    return copy;
}

} // namespace

// ---- Platform ----

Platform::Platform(float x, float y)
{
    name = "Platform";
    Place(*this, x, y);
    AddComponent<Model>("TestPlatform");
    StillBody(*this, false);
    AddComponent<Collider>(ColliderData(1.0f, 1.0f, SolidType));
}

GameObject* Platform::Clone() const
{
    const glm::vec3 p = PositionOf(this);
    return new Platform(p.x, p.y);
}

// ---- DroppingPlatform ----

DroppingPlatform::DroppingPlatform(float x, float y)
{
    name = "DroppingPlatform";
    Place(*this, x, y, 25.0f, 1.0f);
    AddComponent<Model>("DroppingPlatform");
    StillBody(*this, false);
    AddComponent<Collider>(
        Outlined(1.0f, 1.0f, SoftType, {{0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}}));
    ListenForContacts(this);
}

DroppingPlatform::~DroppingPlatform()
{
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
}

GameObject* DroppingPlatform::Clone() const
{
    // Only the position carries over: the clone of a falling ledge starts out hanging, with
    // dropping false and gravity off.
    const glm::vec3 p = PositionOf(this);
    return new DroppingPlatform(p.x, p.y);
}

void DroppingPlatform::OnCollision(const CollisionEvent& event)
{
    // Side 0 is the Fox's underside, so touching the ledge from below or at its ends does not
    // release it.
    if (event.other != this || !event.object || event.object->name != "Fox" || event.side != 0)
    {
        return;
    }
    dropping = true;
    frameCount = 0;
    if (Physics* physics = GetPhysics(this))
    {
        physics->SetGravity(true);
        // The ledge starts 10 faster downwards than the Fox: with the Fox at -30 it gets -40, so
        // it pulls away from under the feet. Each new contact sets this again and restarts the
        // count.
        physics->SetVelocity(0.0f, GetVelocity(GetPhysics(event.object)).y - 10.0f);
    }
}

void DroppingPlatform::Update()
{
    GameObject::Update();
    // The count rises before the test, so counts 1 to 150 keep the ledge and the 151st update
    // without a new landing removes it.
    if (dropping && ++frameCount > droppingLifetime)
    {
        GameObjectManager::Get()->Remove(this);
    }
}

// ---- Box ----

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
    // The copy gets the constructor's size and starts at the origin; the source's place and speed
    // are not copied.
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
    // Here the Fox is the event's object, so side 2 with u.x above zero is a push to the right.
    // The box takes over the Fox's horizontal speed but keeps its own vertical speed, so a push
    // does not interrupt a fall.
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
    // From here on the box is the event's object, and side means the box's own side.
    if (event.object != this)
    {
        return;
    }
    const std::string& other = event.other->name;
    // The substring search also accepts DroppingPlatform, while Box has to match exactly. Cloud
    // matches none of these, so a cloud does not stop a box.
    const bool stops = other.find("Platform") != std::string::npos ||
                       other.find("Wall") != std::string::npos || other == "Box";
    if (!stops)
    {
        return;
    }
    glm::vec3 p = transform->GetPosition();
    // Each case acts only while the box moves into that side, so a late contact cannot hold back a
    // box that is already leaving. Floors and walls zero the speed and take the position on that
    // axis from the contact: side 2 with v.x at 12 gives v.x 0 and p.x from objectPoint.x.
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
            // A ceiling reflects the speed, so 8 becomes -8, and leaves the position alone.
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
    // A push lasts for one update: a contact sets the flag, this test reads it and the end of the
    // method clears it. Clearing it before the test would stop the box even while the Fox is
    // pushing.
    if (!pushed)
    {
        if (Physics* physics = GetPhysics(this))
        {
            physics->SetVelocityX(0.0f);
        }
    }
    pushed = false;
}

// ---- Cloud ----

Cloud::Cloud(float x, float y)
{
    name = "Cloud";
    Place(*this, x, y);
    AddComponent<Model>("Cloud");
    StillBody(*this, false);
    AddComponent<Collider>(Outlined(10.0f, 1.0f, SoftType,
                                    {{-5, -0.5f}, {5, -0.5f}, {5, 0.5f}, {1, 0.5f}, {-5, 0}},
                                    glm::vec3(0.0f, 2.5f, 0.0f)));
    ListenForContacts(this);
}

Cloud::~Cloud()
{
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
}

GameObject* Cloud::Clone() const
{
    return new Cloud();
}

void Cloud::OnCollision(const CollisionEvent& event)
{
    // Landings are ignored while the cloud waits or sinks. Otherwise a second landing during the
    // descent would store a lowered restPosition, and the cloud would return to the wrong height.
    if (event.other != this || !event.object || event.object->name != "Fox" || event.side != 0 || triggered ||
        falling)
    {
        return;
    }
    triggered = true;
    falling = false;
    frameCount = 0;
    restPosition = PositionOf(this);
}

void Cloud::Update()
{
    GameObject::Update();
    Physics* physics = GetPhysics(this);
    if (!physics)
    {
        return;
    }
    // One counter serves both phases and is reset between them. The wait ends on the 11th update
    // after the landing and the sinking on the 101st after that, so the cloud is back on the
    // 112th.
    if (triggered)
    {
        if (++frameCount > cloudWait)
        {
            triggered = false;
            falling = true;
            frameCount = 0;
            physics->SetGravity(true);
            physics->SetAcceleration(0.0f, halfGravity); // sinks at half the world's gravity
        }
    }
    else if (falling && ++frameCount > cloudSinkTime)
    {
        falling = false;
        frameCount = 0;
        physics->SetGravity(false);
        physics->SetAcceleration(0.0f, 0.0f);
        // The velocity has to be cleared as well, since switching off gravity alone would leave
        // the cloud drifting at the speed it gained.
        physics->SetVelocity(0.0f, 0.0f);
        if (Transform* transform = GetTransform(this))
        {
            transform->SetPosition(restPosition.x, restPosition.y);
        }
    }
}

// ---- BackgroundMiddle ----

BackgroundMiddle::BackgroundMiddle(float x, float y)
{
    name = "BackgroundMiddle";
    Place(*this, x, y);
    AddComponent<Model>("Background/Middle");
}

GameObject* BackgroundMiddle::Clone() const
{
    return CopyPlacement<BackgroundMiddle>(*this);
}

// Draws its copies directly and does not call GameObject::Update, so work added to the base update
// does not reach this type.
void BackgroundMiddle::Update()
{
    GraphicsManager* graphics = GraphicsManager::Find();
    const Model* model = GetModel(this);
    Transform* transform = GetTransform(this);
    if (!graphics || !model || !transform)
    {
        return;
    }
    const Matrix3& placement = transform->GetMatrix();
    const float scaleX = transform->GetScale().x;
    for (const auto& instance : model->GetInstances())
    {
        // The spacing is the mesh's width times the horizontal scale, so the copies follow a
        // change of scale. With a width of 40, k runs the offsets from -200 to 200, and k = 0
        // draws at the object's own place.
        const float tileWidth = scaleX * instance->GetMesh()->GetBoundingBox().x;
        for (int k = -5; k <= 5; ++k)
        {
            Matrix3 tile = placement;
            tile[2] += static_cast<float>(k) * tileWidth;
            graphics->DrawMesh(instance->MeshId(), instance->GetColours(), Expand(tile), 0, false, selected);
        }
    }
}

// ---- MainMenuBackground ----

MainMenuBackground::MainMenuBackground(float x, float y)
{
    name = "MainMenuBackground";
    Place(*this, x, y);
    AddComponent<Model>("Menus/MainBG");
}

GameObject* MainMenuBackground::Clone() const
{
    return CopyPlacement<MainMenuBackground>(*this);
}

void MainMenuBackground::Update()
{
    GameObject::Update();
    // Repeated in every update, because a single reset at construction would not undo later camera
    // moves.
    Camera::Get()->Reset();
}

// ---- Blank ----

Blank::Blank(float x, float y)
{
    name = "Blank";
    Place(*this, x, y);
}

GameObject* Blank::Clone() const
{
    // Only the position is passed on; a scale changed after construction returns to 1 in the copy.
    const glm::vec3 p = PositionOf(this);
    return new Blank(p.x, p.y);
}

} // namespace Vantri::Objects

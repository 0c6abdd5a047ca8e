#include "player/PlayerFixtures.h"

#include <algorithm>

#include "objects/PhysicsWorld.h"
#include "world/DroppingPlatform.h"

// Contacts are queued during the physics step and delivered at the end of the frame, after the deletion
// flush: these run the real frame order with the real objects and check that no listener is ever handed an
// object that has already been deleted. Under AddressSanitizer a stale read also fails inside the objects'
// own handlers, since freed arena blocks are poisoned.

namespace PlayerTests
{
namespace
{

bool IsLive(const GameObject* object)
{
    const auto& list = GameObjectManager::Get()->Objects();
    return object && std::find(list.begin(), list.end(), object) != list.end();
}

/// Listens to every contact and counts those that name an object no longer in the world.
struct ContactSpy
{
    int delivered = 0;
    int stale = 0;
    std::function<void(const CollisionEvent&)> react;

    static void OnEvent(void* self, BaseEvent* event)
    {
        auto* spy = static_cast<ContactSpy*>(self);
        const auto* contact = dynamic_cast<CollisionEvent*>(event);
        if (!contact)
        {
            return;
        }
        ++spy->delivered;
        if (!IsLive(contact->object) || !IsLive(contact->other))
        {
            ++spy->stale;
            return;
        }
        if (spy->react)
        {
            spy->react(*contact);
        }
    }
};

class ContactLifetime : public World
{
protected:
    void SetUp() override
    {
        World::SetUp();
        EventManager::Get().Subscribe<CollisionEvent>(&spy, ContactSpy::OnEvent);
    }
    void TearDown() override
    {
        EventManager::Get().Unsubscribe<CollisionEvent>(&spy);
        World::TearDown();
    }

    /// One frame in the engine's order: flush, physics step, update pass (with its flush), queued events.
    void RealFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            GameObjectManager::Get()->FlushDeletes();
            PhysicsWorld::Get()->Step(GameObjectManager::Get()->Objects(), dt);
            GameObjectManager::Get()->Update();
            EventManager::Get().EndFrame();
        }
    }

    ContactSpy spy;
};

TEST_F(ContactLifetime, APlatformThatExpiresUnderTheFoxIsNeverNamedAfterItIsGone)
{
    auto* ledge = static_cast<DroppingPlatform*>(Spawn("DroppingPlatform", 0, 0));
    Fox* fox = SpawnFox(0, 12);
    for (int frame = 0; frame < 60 && !ledge->dropping; ++frame)
    {
        RealFrames(1);
    }
    ASSERT_TRUE(ledge->dropping) << "the fox should have landed on the ledge";
    const int before = spy.delivered;

    // Hold the ledge still under the fox with its count at the end, so it expires in the very frame whose
    // physics step reports the fox standing on it.
    GetPhysics(ledge)->SetGravity(false);
    GetPhysics(ledge)->SetVelocity(0, 0);
    ledge->frameCount = 150;
    RealFrames(3);
    EXPECT_FALSE(IsLive(ledge));
    EXPECT_TRUE(IsLive(fox));
    EXPECT_GE(spy.delivered, before);
    EXPECT_EQ(spy.stale, 0);
}

TEST_F(ContactLifetime, AnAttackThatExpiresOnABoxIsNeverNamedAfterItIsGone)
{
    GameObject* box = Spawn("Box", 300, 0);
    GetPhysics(box)->SetGravity(false);
    GameObject* fireball = Spawn("Fireball", 300, 0);
    GetPhysics(fireball)->SetVelocity(0, 0);
    GameObject* dash = Spawn("Dash", 300, 0);

    RealFrames(60); // both lifetimes run out while they overlap the box
    EXPECT_FALSE(IsLive(fireball));
    EXPECT_FALSE(IsLive(dash));
    EXPECT_TRUE(IsLive(box));
    EXPECT_GT(spy.delivered, 20);
    EXPECT_EQ(spy.stale, 0);
}

TEST_F(ContactLifetime, ObjectsRemovedOrClearedByAHandlerAreNotNamedLater)
{
    const struct
    {
        const char* what;
        bool clearWorld;
    } cases[] = {
        {"a handler removes the box it touches", false},
        {"a handler clears the whole world mid-delivery", true},
    };
    for (const auto& c : cases)
    {
        GameObject* ground = Spawn("Platform", 0, 0);
        GetTransform(ground)->SetScale(400, 10);
        GameObject* box = Spawn("Box", 0, 15);
        GameObject* other = Spawn("Box", 100, 15);
        spy = ContactSpy();
        spy.react = [&](const CollisionEvent& contact)
        {
            if (c.clearWorld)
            {
                GameObjectManager::Get()->Clear();
            }
            else if (contact.object == box || contact.other == box)
            {
                GameObjectManager::Get()->Remove(box);
            }
        };
        RealFrames(10);
        EXPECT_FALSE(IsLive(box)) << c.what;
        EXPECT_EQ(IsLive(other), !c.clearWorld) << c.what;
        EXPECT_GT(spy.delivered, 0) << c.what;
        EXPECT_EQ(spy.stale, 0) << c.what;
        spy.react = nullptr;
        GameObjectManager::Get()->Clear();
    }
}

} // namespace
} // namespace PlayerTests

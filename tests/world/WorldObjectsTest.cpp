#include "player/PlayerFixtures.h"

#include "objects/PhysicsWorld.h"
#include "world/Attack.h"
#include "world/Blank.h"
#include "world/Box.h"
#include "world/Cloud.h"
#include "world/DroppingPlatform.h"

namespace PlayerTests
{
namespace
{

class WorldObjects : public World
{
protected:
    void SetUp() override
    {
        World::SetUp();
        fox = SpawnFox(0.0f, 50.0f);
    }
    bool Alive(GameObject* object) const
    {
        const auto& list = GameObjectManager::Get()->Objects();
        return std::find(list.begin(), list.end(), object) != list.end();
    }
    Fox* fox = nullptr;
};

TEST_F(WorldObjects, DroppingPlatformFallsAndGoesAway150FramesAfterTheLastStep)
{
    auto* ledge = static_cast<DroppingPlatform*>(Spawn("DroppingPlatform", 0, 0));
    GetPhysics(fox)->SetVelocity(0, -20);
    fox->dead = true;     // keeps the fox's own handler from landing (and zeroing its fall) first
    Touch(ledge, fox, 1); // the platform's own copy changes nothing
    EXPECT_FALSE(ledge->dropping);
    Touch(fox, ledge, 0);
    EXPECT_TRUE(ledge->dropping);
    EXPECT_TRUE(GetPhysics(ledge)->GetGravity());
    EXPECT_EQ(Velocity(ledge), glm::vec3(0, -30, 0));

    Frames(100);
    Touch(fox, ledge, 0); // standing on it again restarts the count
    Frames(150);
    EXPECT_TRUE(Alive(ledge));
    Frames(1);
    EXPECT_FALSE(Alive(ledge));
}

TEST_F(WorldObjects, CloudSinksTenFramesAfterLandingAndReturns100FramesLater)
{
    auto* cloud = static_cast<Cloud*>(Spawn("Cloud", 40, 20));
    Touch(fox, cloud, 2); // from the side: nothing
    EXPECT_FALSE(cloud->triggered);
    Touch(fox, cloud, 0);
    EXPECT_TRUE(cloud->triggered);
    Frames(10);
    EXPECT_FALSE(cloud->falling);
    Frames(1);
    EXPECT_TRUE(cloud->falling);
    EXPECT_EQ(GetPhysics(cloud)->GetAcceleration(), glm::vec3(0, 96.5f, 0));
    Touch(fox, cloud, 0); // cannot be triggered again while sinking
    EXPECT_FALSE(cloud->triggered);
    GetTransform(cloud)->SetPosition(40, -15); // as if it had sunk
    Frames(101);
    EXPECT_FALSE(cloud->falling);
    EXPECT_EQ(Position(cloud), glm::vec3(40, 20, 1));
    EXPECT_FALSE(GetPhysics(cloud)->GetGravity());
}

TEST_F(WorldObjects, BoxMovesOnlyWhilePushedAndStopsAgainstWalls)
{
    auto* box = static_cast<Box*>(Spawn("Box", 30, 50));
    GetPhysics(fox)->SetVelocity(70, 0);
    Touch(fox, box, 2);
    EXPECT_FLOAT_EQ(Velocity(box).x, 70.0f);
    Touch(fox, box, 3); // the wrong side for a rightward push
    EXPECT_FLOAT_EQ(Velocity(box).x, 70.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Velocity(box).x, 70.0f); // pushed this frame
    Frames(1);
    EXPECT_FLOAT_EQ(Velocity(box).x, 0.0f); // nobody pushed since

    GameObject* wall = Spawn("Platform", 60, 50);
    GameObject* breakable = GameObjectManager::Get()->Add(new Blank(0, 0));
    breakable->name = "FoxBreakable";
    const struct
    {
        GameObject* other;
        int side;
        glm::vec3 before;
        glm::vec3 after;
    } cases[] = {
        {wall, 2, {50, 0, 0}, {0, 0, 0}},       {wall, 3, {-50, 0, 0}, {0, 0, 0}},
        {wall, 0, {0, -9, 0}, {0, 0, 0}},       {wall, 1, {0, 9, 0}, {0, -9, 0}},
        {breakable, 2, {50, 0, 0}, {50, 0, 0}},
    };
    for (const auto& c : cases)
    {
        GetPhysics(box)->SetVelocity(c.before);
        Touch(box, c.other, c.side, {33, 44, 1});
        EXPECT_EQ(Velocity(box), c.after) << c.other->name << " side " << c.side;
    }
}

TEST_F(WorldObjects, APushedBoxStopsAtAWallAndStaysOnTheFloorAnywhereInTheWorld)
{
    // Far from the origin a float cannot hold a box exactly against a wall, and the next step can leave it
    // a rounding error inside, where the contact has no side: the box must not slide on into the wall.
    for (const float x : {0.0f, 3590.0f, -6210.0f})
    {
        SCOPED_TRACE("box at x " + std::to_string(x));
        GameObjectManager::Get()->Clear();
        fox = SpawnFox(x - 25.0f, 15.0f);
        GameObject* floor = Spawn("Platform", x, -1300.0f);
        GetTransform(floor)->SetScale(400, 2610); // top at y = 5
        GameObject* wall = Spawn("Platform", x + 40.0f, 40.0f);
        GetTransform(wall)->SetScale(20, 60); // its left face at x + 30
        GameObject* box = Spawn("Box", x, 15.0f);
        fox->rightHeld = true;
        Simulate(120);
        EXPECT_NEAR(Position(box).x, x + 20.0f, 0.01f) << "against the wall";
        EXPECT_NEAR(Position(box).y, 15.0f, 0.01f) << "on the floor";
        EXPECT_LE(Position(fox).x, x + 0.01f) << "the fox behind the box";
    }
}

TEST_F(WorldObjects, ABoxRestsOnADroppingPlatformWhichDropsOnlyUnderTheFox)
{
    // A deliberate change from the first rules, where a box fell through a dropping platform.
    auto* ledge = static_cast<DroppingPlatform*>(Spawn("DroppingPlatform", 0.0f, 0.0f));
    GetTransform(ledge)->SetScale(100, 10); // top at y = 5
    GameObject* box = Spawn("Box", 0.0f, 15.0f);
    GameObjectManager::Get()->Remove(fox); // nobody steps on it
    Simulate(120);
    EXPECT_NEAR(Position(box).y, 15.0f, 0.01f) << "on the platform";
    EXPECT_FALSE(ledge->dropping);
    EXPECT_TRUE(Alive(ledge));
}

TEST_F(WorldObjects, AttacksExpireByLifetimeButThePunchStays)
{
    GameObject* dash = Spawn("Dash", 0, 0);
    GameObject* fireball = Spawn("Fireball", 0, 0);
    GameObject* punch = Spawn("CloseAttack", 0, 0);
    Frames(5);
    EXPECT_TRUE(Alive(dash));
    Frames(2); // 0.1 s has run out
    EXPECT_FALSE(Alive(dash));
    EXPECT_TRUE(Alive(fireball));
    Frames(24); // past 0.5 s
    EXPECT_FALSE(Alive(fireball));
    Frames(60 * 25);
    EXPECT_TRUE(Alive(punch));
    EXPECT_EQ(punch->layer, 1);
}

TEST_F(WorldObjects, ClonesOfTheBackgroundsCopyTheirPlacement)
{
    const char* names[] = {"BackgroundMiddle", "MainMenuBackground"};
    for (const char* name : names)
    {
        GameObject* original = Spawn(name, 12, 34);
        GetTransform(original)->SetScale(3, 4);
        std::unique_ptr<GameObject> copy(original->Clone());
        ASSERT_TRUE(copy);
        EXPECT_EQ(Position(copy.get()), glm::vec3(12, 34, 1)) << name;
        EXPECT_EQ(GetTransform(copy.get())->GetScale(), glm::vec3(3, 4, 1)) << name;
    }
}

TEST_F(WorldObjects, ThePhysicsWorldReportsTheFoxStandingOnAPlatform)
{
    GameObject* ground = Spawn("Platform", 0, 0);
    GetTransform(ground)->SetScale(200, 10);
    GetTransform(fox)->SetPosition(0, 15.5f);
    GetPhysics(fox)->SetVelocity(0, -60);
    for (int frame = 0; frame < 30; ++frame)
    {
        PhysicsWorld::Get()->Step(GameObjectManager::Get()->Objects(), dt);
        EventManager::Get().EndFrame();
        Frames(1);
    }
    EXPECT_TRUE(fox->grounded);
    EXPECT_NEAR(Position(fox).y, 15.0f, 0.5f); // collider bottom on the platform's top at y = 5
}

} // namespace
} // namespace PlayerTests

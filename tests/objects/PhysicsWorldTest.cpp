/*
 * Checks the physics world one step at a time: how bodies move, which pairs are tested, which side
 * meets first, and when a player is pushed out of a platform. Each test builds bodies with a
 * chosen type, box and velocity, steps the world over a list of them, then has the event queue
 * delivered into a log and compares contacts and positions. A contact yields two events, one from
 * each object's point of view, so the expected counts are 0 or 2. Events carry raw object pointers
 * through the global queue, so the queue is emptied before bodies are deleted or a new case
 * begins. Most numbers are exact binary fractions, which lets the tests compare floats for
 * equality.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ObjectFixtures.h"
#include "objects/PhysicsWorld.h"

using namespace ObjectTests;

namespace
{

class PhysicsWorldTest : public testing::Test
{
protected:
    // The queue goes first because undelivered events may still point at the objects deleted next.
    // A null entry in the list is harmless here, since deleting null does nothing.
    ~PhysicsWorldTest() override
    {
        EventManager::Get().ClearQueue();
        for (GameObject* object : objects)
        {
            delete object;
        }
    }

    // Hands the probe over to the fixture, which deletes it. Tests that delete their own bodies
    // keep them out of this list.
    Probe* Add(Probe* probe)
    {
        objects.push_back(probe);
        return probe;
    }
    Probe* Add(std::int32_t type, float x, float y, float w, float h, glm::vec3 velocity = {},
               bool gravity = false)
    {
        return Add(MakeBody(type, x, y, w, h, velocity, gravity));
    }
    // Contacts are queued during the step and reach the log only when the frame ends, so both
    // halves belong together. Anything left in the queue from before would be delivered too.
    std::vector<Contact> Step(float dt)
    {
        world.Step(objects, dt);
        return log.Deliver();
    }
    static glm::vec3 PositionOf(const GameObject* object) { return GetTransform(object)->GetPosition(); }

    PhysicsWorld world;
    ContactLog log;
    std::vector<GameObject*> objects;
};

TEST(ColliderComponent, RecordsAndBounds)
{
    const ColliderData none;
    EXPECT_EQ(none.type, NoPhysics);
    EXPECT_EQ(none.width, 0.0f);
    ColliderData data(4.0f, 2.0f, PlayerType, Vector(1.0f, -1.0f));
    data.AddVertex(0.5f, 0.25f);
    // Without an owner the bounds are relative to the object: centre (1, -1) with half sizes 2 and
    // 1 gives x from -1 to 3 and y from -2 to 0.
    const Collider collider(nullptr, data);
    EXPECT_EQ(collider.Left(), -1.0f);
    EXPECT_EQ(collider.Right(), 3.0f);
    EXPECT_EQ(collider.Bottom(), -2.0f);
    EXPECT_EQ(collider.Top(), 0.0f);
    EXPECT_EQ(collider.GetVertexCount(), 1);
    EXPECT_EQ(collider.GetVertex(0), Point(0.5f, 0.25f));
    // An index past the end or below zero gives the origin point instead of failing.
    EXPECT_EQ(collider.GetVertex(1), Point(0.0f, 0.0f));
    EXPECT_EQ(collider.GetVertex(-1), Point(0.0f, 0.0f));
}

TEST_F(PhysicsWorldTest, MotionIsExplicitEulerWithGravityAndAcceleration)
{
    Probe* body = Add(SoftType, 1.0f, 2.0f, 1.0f, 1.0f, Vector(3.0f, 4.0f), true);
    GetPhysics(body)->SetAcceleration(Vector(1.0f, 2.0f));
    GetTransform(body)->SetRotation(15.0f);
    // Building the matrix clears the dirty mark, so the check after the step proves that the step
    // itself set it.
    GetTransform(body)->GetMatrix();
    Step(0.5f);
    // The position uses the velocity from before the step: 1 + 3 * 0.5 = 2.5 and 2 + 4 * 0.5 = 4.
    // Updating the velocity first would give other numbers.
    EXPECT_EQ(PositionOf(body), Point(2.5f, 4.0f));
    // Acceleration adds half of (1, 2), and gravity takes 96.5 in half a second, which is 193 per
    // second squared.
    EXPECT_EQ(GetPhysics(body)->GetVelocity(), Vector(3.5f, 5.0f - 96.5f));
    EXPECT_EQ(GetPhysics(body)->GetAcceleration(), Vector(1.0f, 2.0f));
    EXPECT_EQ(GetTransform(body)->GetRotation(), 15.0f);
    EXPECT_TRUE(GetTransform(body)->IsDirty());
    ASSERT_EQ(world.States().size(), 1u);
    EXPECT_TRUE(world.States()[0].active);
}

TEST_F(PhysicsWorldTest, ABodyAtRestIsLeftUntouchedAndOneThatMovesIsWritten)
{
    Probe* resting = Add(SolidType, -5.0f, 3.0f, 4.0f, 1.0f);
    Probe* sliding = Add(SoftType, 20.0f, 3.0f, 1.0f, 1.0f, Vector(2.0f, 0.0f));
    Probe* falling = Add(SoftType, 40.0f, 3.0f, 1.0f, 1.0f, Vector(0.0f, 0.0f), true);
    // A rotation makes the matrix more than a plain translation, so the comparison of elements
    // below has something to lose.
    GetTransform(resting)->SetRotation(30.0f);
    for (Probe* probe : {resting, sliding, falling})
    {
        GetTransform(probe)->GetMatrix(); // built: nothing left to rebuild
    }
    const Matrix3 before = GetTransform(resting)->GetMatrix();
    Step(0.5f);
    // Nothing of the resting body changed, so nothing was written: its matrix is not rebuilt for nothing.
    EXPECT_FALSE(GetTransform(resting)->IsDirty());
    EXPECT_EQ(PositionOf(resting), Point(-5.0f, 3.0f));
    const Matrix3 after = GetTransform(resting)->GetMatrix();
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(after[i], before[i]) << "element " << i;
    }
    EXPECT_EQ(PositionOf(sliding), Point(21.0f, 3.0f));
    EXPECT_EQ(PositionOf(falling), Point(40.0f, 3.0f)); // only the velocity changed in the first step
    EXPECT_EQ(GetPhysics(falling)->GetVelocity(), Vector(0.0f, -96.5f));
    EXPECT_TRUE(GetTransform(sliding)->IsDirty());
}

TEST_F(PhysicsWorldTest, ObjectsOutsidePhysicsNeverMove)
{
    // Four reasons to be left out: no collider, the two types that take no part, and a type number
    // beyond the tables, which must not be used as an index.
    Probe* noCollider = Add(new Probe("Probe", Parts(true, true, false)));
    Probe* typeNine = Add(NoPhysics, 0.0f, 0.0f, 1.0f, 1.0f);
    Probe* typeZero = Add(NeverCollides, 0.0f, 0.0f, 1.0f, 1.0f);
    Probe* outOfTable = Add(12, 0.0f, 0.0f, 1.0f, 1.0f);
    // The world has to step over null entries in the list it is given.
    objects.push_back(nullptr);
    for (Probe* probe : {noCollider, typeNine, typeZero, outOfTable})
    {
        GetPhysics(probe)->SetVelocity(Vector(5.0f, 5.0f));
        GetPhysics(probe)->SetGravity(true);
    }
    // The three probes with boxes lie on top of each other at the origin, so an empty result shows
    // they were never paired, not that they missed.
    EXPECT_TRUE(Step(1.0f).empty());
    for (Probe* probe : {noCollider, typeNine, typeZero, outOfTable})
    {
        EXPECT_EQ(PositionOf(probe), Point(0.0f, 0.0f));
        EXPECT_EQ(GetPhysics(probe)->GetVelocity(), Vector(5.0f, 5.0f));
    }
    for (const BodyState& state : world.States())
    {
        EXPECT_FALSE(state.active);
    }
}

TEST_F(PhysicsWorldTest, SweptContactNamesTheSideThatMetFirst)
{
    // A mover of type 2 (player) meets a still platform of type 3 from each direction, and a moving platform
    // hits a still player; the gap of 1 closes halfway through a move of 2.
    struct Case
    {
        const char* what;
        glm::vec3 moverStart;
        glm::vec3 moverVelocity;
        bool platformMoves;
        std::int32_t moverSide;
    };
    // For the fall: the mover's bottom edge starts at 3 - 1 = 2 and the platform's top is at 1, so
    // the gap of 1 closes at time 0.5 at speed 2. In the last case both axes close at 0.5, and the
    // tie goes to x.
    const Case cases[] = {
        {"falls onto", Point(0, 3), Vector(0, -2), false, SideBottom},
        {"jumps into", Point(0, -3), Vector(0, 2), false, SideTop},
        {"runs right into", Point(-3, 0), Vector(2, 0), false, SideRight},
        {"runs left into", Point(3, 0), Vector(-2, 0), false, SideLeft},
        {"is hit from the right", Point(-3, 0), Vector(2, 0), true, SideRight},
        {"equal times keep the x side", Point(-3, 3), Vector(2, -2), false, SideRight},
    };
    for (const Case& c : cases)
    {
        EventManager::Get().ClearQueue();
        Probe* player = MakeBody(PlayerType, c.moverStart.x, c.moverStart.y, 2, 2, c.moverVelocity);
        Probe* platform = MakeBody(SolidType, 0, 0, 2, 2);
        // The same meeting with the roles swapped: the player rests at the origin and the platform
        // comes from (3, 0) at (-2, 0). The relative motion is unchanged, so the player's side
        // must be as well.
        if (c.platformMoves)
        {
            GetTransform(player)->SetPosition(0, 0);
            GetPhysics(player)->SetVelocity(Vector(0, 0));
            GetTransform(platform)->SetPosition(-c.moverStart.x, -c.moverStart.y);
            GetPhysics(platform)->SetVelocity(-c.moverVelocity);
        }
        // The player is listed first, which is why its view of the contact is expected at index 0.
        const std::vector<GameObject*> list{player, platform};
        world.Step(list, 1.0f);
        const std::vector<Contact> contacts = log.Deliver();
        ASSERT_EQ(contacts.size(), 2u) << c.what;
        EXPECT_EQ(contacts[0].object, player) << c.what;
        EXPECT_EQ(contacts[0].side, c.moverSide) << c.what;
        EXPECT_EQ(contacts[1].object, platform) << c.what;
        EXPECT_EQ(contacts[1].side, Opposite(c.moverSide)) << c.what;
        // Points are where each object stood when the gap closed: halfway through the move.
        const glm::vec3 playerStart = c.platformMoves ? Point(0, 0) : c.moverStart;
        const glm::vec3 playerVelocity = c.platformMoves ? Vector(0, 0) : c.moverVelocity;
        EXPECT_EQ(contacts[0].objectPoint, playerStart + playerVelocity * 0.5f) << c.what;
        EXPECT_EQ(contacts[1].otherPoint, contacts[0].objectPoint) << c.what;
        // The world reports contacts but does not stop either object.
        EXPECT_EQ(PositionOf(player), playerStart + playerVelocity) << c.what;
        delete player;
        delete platform;
    }
}

TEST_F(PhysicsWorldTest, BoxesTouchingAtTheStartMeetAtTimeZeroWhateverTheMotion)
{
    struct Case
    {
        glm::vec3 playerStart;
        std::int32_t playerSide;
    };
    // The platform is 2 x 2 at the origin; the player 2 x 2, edge to edge with it, drifting towards it.
    const Case cases[] = {
        {Point(2, 0.5f), SideLeft},
        {Point(-2, 0.5f), SideRight},
        {Point(0.5f, -2), SideTop},
        {Point(0.5f, 2), SideBottom},
    };
    for (const Case& c : cases)
    {
        EventManager::Get().ClearQueue();
        // An eighth of the distance, so small that contact can only come from the edges already
        // touching. From (2, 0.5) this is (-0.25, -0.0625).
        const glm::vec3 towards = Vector(-c.playerStart.x / 8.0f, -c.playerStart.y / 8.0f);
        Probe* player = MakeBody(PlayerType, c.playerStart.x, c.playerStart.y, 2, 2, towards);
        Probe* platform = MakeBody(SolidType, 0, 0, 2, 2);
        const std::vector<GameObject*> list{player, platform};
        world.Step(list, 1.0f);
        const std::vector<Contact> contacts = log.Deliver();
        ASSERT_EQ(contacts.size(), 2u);
        EXPECT_EQ(contacts[0].side, c.playerSide);
        // The contact point is the starting position, which means the time of contact was 0.
        EXPECT_EQ(contacts[0].objectPoint, c.playerStart);
        delete player;
        delete platform;
    }
}

TEST_F(PhysicsWorldTest, PlayerIsPushedOutAlongTheSmallerRelativeOverlap)
{
    struct Case
    {
        const char* what;
        bool playerFirst;
        glm::vec3 playerStart;
        float platformWidth, platformHeight;
        glm::vec3 expected;
    };
    // The push ends edge to edge on the side where the player's centre already lay: both half
    // heights are 1, so from y 0.5 it goes to 2 and from -0.5 to -2.
    const Case cases[] = {
        // Overlap 2 of 2 wide against 1.5 of 2 high: up along y.
        {"up", true, Point(0, 0.5f), 4, 2, Point(0, 2)},
        {"down", true, Point(0, -0.5f), 4, 2, Point(0, -2)},
        // Overlap 0.5 of 2 wide against 2 of 2 high: out along x.
        {"right", true, Point(1.5f, 0), 2, 4, Point(2, 0)},
        {"left, player listed second", false, Point(-1.5f, 0), 2, 4, Point(-2, 0)},
    };
    for (const Case& c : cases)
    {
        EventManager::Get().ClearQueue();
        Probe* player = MakeBody(PlayerType, c.playerStart.x, c.playerStart.y, 2, 2);
        Probe* platform = MakeBody(SolidType, 0, 0, c.platformWidth, c.platformHeight);
        // The last case lists the platform first, to show that the player is the one moved
        // whatever its place in the pair.
        const std::vector<GameObject*> list = c.playerFirst ? std::vector<GameObject*>{player, platform}
                                                            : std::vector<GameObject*>{platform, player};
        world.Step(list, 1.0f);
        const std::vector<Contact> contacts = log.Deliver();
        ASSERT_EQ(contacts.size(), 2u) << c.what;
        // Boxes that already overlap at the start have no side that met first, so neither event
        // names one.
        EXPECT_EQ(contacts[0].side, SideNone) << c.what;
        EXPECT_EQ(contacts[1].side, SideNone) << c.what;
        EXPECT_EQ(PositionOf(player), c.expected) << c.what;
        EXPECT_EQ(PositionOf(platform), Point(0, 0)) << c.what;
        delete player;
        delete platform;
    }
}

TEST_F(PhysicsWorldTest, NonResolvingPairsReportNoSideAtTheirStartPoints)
{
    Probe* player = Add(PlayerType, 0, 0, 2, 2, Vector(1, 0));
    Probe* crane = Add(PickupType, 1, 0, 2, 2, Vector(0, 1));
    const std::vector<Contact> contacts = Step(1.0f);
    ASSERT_EQ(contacts.size(), 2u);
    // The points are the positions before the move: the player is reported at (0, 0) although it
    // ends the step at (1, 0).
    EXPECT_EQ(contacts[0], (Contact{player, crane, Point(0, 0), Point(1, 0), SideNone}));
    EXPECT_EQ(contacts[1], (Contact{crane, player, Point(1, 0), Point(0, 0), SideNone}));
    EXPECT_EQ(PositionOf(player), Point(1, 0)); // not pushed: the pair does not resolve
}

TEST_F(PhysicsWorldTest, TypeTablesDecideWhichPairsAreTested)
{
    EXPECT_FALSE(world.Collides(EnemyType, EnemyType));
    EXPECT_TRUE(world.Collides(PlayerType, SolidType));
    EXPECT_TRUE(world.Collides(PickupType, PickupType));
    EXPECT_FALSE(world.Resolves(PickupType, PickupType));
    EXPECT_TRUE(world.Resolves(SoftType, PlayerType));
    EXPECT_FALSE(world.Collides(NoPhysics, BoxType));
    // Both tables must be symmetric, since a pair can come in either order, and a pair that
    // resolves must also collide, or it would never be tested at all.
    for (int a = 0; a < PhysicsWorld::typeCount; ++a)
    {
        for (int b = 0; b < PhysicsWorld::typeCount; ++b)
        {
            EXPECT_EQ(world.Collides(a, b), world.Collides(b, a)) << a << "," << b;
            EXPECT_EQ(world.Resolves(a, b), world.Resolves(b, a)) << a << "," << b;
            EXPECT_TRUE(!world.Resolves(a, b) || world.Collides(a, b)) << a << "," << b;
        }
    }
    // These two overlap by 1.5, so only the type table can keep them from being reported.
    Add(EnemyType, 0, 0, 2, 2);
    Add(EnemyType, 0.5f, 0, 2, 2);
    EXPECT_TRUE(Step(1.0f).empty());
}

TEST_F(PhysicsWorldTest, PausedStepsStillReportOverlapsAndMoveNothing)
{
    Probe* player = Add(PlayerType, 0, 2, 2, 2, Vector(3, -1), true);
    Probe* pickup = Add(PickupType, 0, 1, 2, 2);
    for (int frame = 0; frame < 3; ++frame)
    {
        // With a step of 0 gravity and velocity have no effect, yet the boxes overlap from y 1 to
        // 2, and every frame has to report that again.
        const std::vector<Contact> contacts = Step(0.0f);
        ASSERT_EQ(contacts.size(), 2u);
        EXPECT_EQ(contacts[0].objectPoint, Point(0, 2));
    }
    EXPECT_EQ(PositionOf(player), Point(0, 2));
    EXPECT_EQ(GetPhysics(player)->GetVelocity(), Vector(3, -1));
    EXPECT_EQ(PositionOf(pickup), Point(0, 1));
}

TEST_F(PhysicsWorldTest, OnlyBoxesWithBothSidesZeroNeverOverlap)
{
    struct Case
    {
        float width, height;
        bool overlaps;
    };
    // A box with no size at all is ignored even inside a larger one, while one with a single zero
    // side still counts as a line that can overlap.
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {1, 0, true}, {1, 1, true}};
    for (const Case& c : cases)
    {
        EventManager::Get().ClearQueue();
        Probe* small = MakeBody(PickupType, 0, 0, c.width, c.height);
        Probe* big = MakeBody(PickupType, 0, 0, 4, 4);
        const std::vector<GameObject*> list{small, big};
        world.Step(list, 1.0f / 60.0f);
        EXPECT_EQ(log.Deliver().size(), c.overlaps ? 2u : 0u) << c.width << "x" << c.height;
        delete small;
        delete big;
    }
}

TEST_F(PhysicsWorldTest, ScaleAndOffsetPlaceTheBox)
{
    // Offset 2 at scale -3 puts the box centre 6 to the right; width 1 at |scale| 3 spans 3.
    Kit kit;
    kit.box = ColliderData(1, 1, PickupType, Vector(2, 0));
    Probe* scaled = Add(new Probe("Body", kit));
    GetTransform(scaled)->SetScale(-3, 1);
    Add(PickupType, 8.0f, 0, 1, 1); // left edge 7.5 touches the scaled box's right edge
    Add(PickupType, 2.0f, 0, 1, 1); // where the box would be without scale
    // The scaled box spans 4.5 to 7.5, so it touches the second box exactly at 7.5. The third
    // spans 1.5 to 2.5 and meets neither, which leaves one pair and two events.
    const std::vector<Contact> contacts = Step(0.0f);
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].object, scaled);
    EXPECT_EQ(contacts[0].other, objects[1]);
}

} // namespace

/*
 * Runs the game's physics step and a plain all-pairs version on the same random scenes and demands
 * the same contacts in the same order, and the same positions and velocities. The reference
 * computes its result from the objects without changing them, so it must run first; the real step
 * then moves the objects and queues contact events, which the log delivers for comparison. Results
 * are matched by list position, so both sides must leave out the same inactive objects. A change
 * to the rules of the real step has to be repeated in the reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "ObjectFixtures.h"
#include "objects/PhysicsWorld.h"

using namespace ObjectTests;

namespace
{

// The physics step done the slow, obvious way: every pair i < j in list order, no broadphase. Kept
// here, apart from the game's code, as the reference the real step must match event for event.
namespace Reference
{

// Indexed by the two collider types, this says which pairs report a contact. The table is
// symmetric, so it does not matter which object comes first in the list, and row and column 0 are
// empty.
constexpr bool collide[9][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 1, 0, 1}, {0, 1, 0, 1, 1, 1, 0, 0, 1},
    {0, 1, 1, 0, 1, 0, 1, 0, 0}, {0, 1, 1, 1, 0, 0, 1, 1, 0}, {0, 1, 1, 0, 0, 0, 0, 1, 0},
    {0, 1, 0, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1, 0, 0, 1}, {0, 1, 1, 0, 0, 0, 0, 1, 1},
};
// Which pairs also get a side and a time of contact. It is symmetric as well, and each pair set
// here is also set in the table above, so the step can test that one first.
constexpr bool resolve[9][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 0, 1, 0, 0}, {0, 1, 0, 1, 0, 1, 0, 0, 0},
    {0, 1, 1, 0, 1, 0, 1, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// One object's state during a step. start is where it began and position is where its velocity
// takes it; the edges are those at the end of the step. correction gathers push-outs separately
// and does not enter the edges, so an earlier push cannot change a later overlap test in the same
// step.
struct Body
{
    bool active = false;
    int type = 0;
    GameObject* object = nullptr;
    glm::vec3 start, velocity, position, newVelocity, correction{0.0f};
    float offsetX = 0, offsetY = 0, width = 0, height = 0;

    float StartX() const { return start.x + offsetX; }
    float StartY() const { return start.y + offsetY; }
    float X() const { return position.x + offsetX; }
    float Y() const { return position.y + offsetY; }
    float Left() const { return X() - width / 2.0f; }
    float Right() const { return X() + width / 2.0f; }
    float Bottom() const { return Y() - height / 2.0f; }
    float Top() const { return Y() + height / 2.0f; }
};

struct Result
{
    std::vector<Contact> contacts;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> velocities;
};

// Swaps 0 with 1 and 2 with 3, while 4, which means no side, stays as it is. The argument must lie
// in 0 to 4, as it is used directly as an index.
std::int32_t Opposite(std::int32_t side)
{
    const std::int32_t opposite[] = {1, 0, 3, 2, 4};
    return opposite[side];
}

// Finds which side of A meets B and at what fraction t of the step. Edges already touching at the
// start win at once with t = 0, with x tested before y. Otherwise each axis gives the fraction at
// which its gap closes, and the later one decides, since the boxes overlap only once both gaps are
// gone. Boxes with no gap on either axis keep side 4 and t = 0.
void Swept(const Body& A, const Body& B, std::int32_t& side, float& t)
{
    const float a = A.width / 2.0f, b = A.height / 2.0f, c = B.width / 2.0f, d = B.height / 2.0f;
    const float eps = 0.00001f;
    const float ax = A.StartX(), ay = A.StartY(), bx = B.StartX(), by = B.StartY();
    t = 0.0f;
    if (std::fabs((ax - a) - (bx + c)) < eps)
    {
        side = 3;
        return;
    }
    if (std::fabs((bx - c) - (ax + a)) < eps)
    {
        side = 2;
        return;
    }
    if (std::fabs((ay + b) - (by - d)) < eps)
    {
        side = 1;
        return;
    }
    if (std::fabs((by + d) - (ay - b)) < eps)
    {
        side = 0;
        return;
    }
    side = 4;
    float best = 0.0f;
    const float dxA = A.X() - ax, dyA = A.Y() - ay, dxB = B.X() - bx, dyB = B.Y() - by;
    if (dxA != 0.0f || dxB != 0.0f)
    {
        float gap = 0.0f;
        if (bx - c > ax + a)
            gap = (bx - c) - (ax + a);
        else if (ax - a > bx + c)
            gap = (ax - a) - (bx + c);
        // Both movements count as closing the gap, which holds because the caller has already
        // found the boxes overlapping at the end of the step. With a gap of 2 and movements of 3
        // and 1, t is 2 / 4 = 0.5. The test above keeps the divisor from being zero.
        const float tx = gap / (std::fabs(dxA) + std::fabs(dxB));
        if (tx > 0.0f)
        {
            best = tx;
            side = bx <= ax ? 3 : 2;
        }
    }
    if (dyA != 0.0f || dyB != 0.0f)
    {
        float gap = 0.0f;
        if (by - d > ay + b)
            gap = (by - d) - (ay + b);
        else if (ay - b > by + d)
            gap = (ay - b) - (by + d);
        const float ty = gap / (std::fabs(dyA) + std::fabs(dyB));
        // Strictly greater, so when both gaps close at the same moment the side found on x stays.
        if (ty > best)
        {
            best = ty;
            side = by > ay ? 1 : 0;
        }
    }
    t = best;
}

// Moves M out of O along the axis where the overlap is the smaller share of M's own size. For a 2
// by 4 box overlapping by 0.5 in x and 2 in y the shares are 0.25 and 0.5, so it moves 0.5 in x,
// away from O's centre. Equal shares go to y, and equal centres push towards the positive side.
// Pushes from several neighbours add up.
void Push(Body& M, const Body& O)
{
    const float overlapX = std::min(M.Right(), O.Right()) - std::max(M.Left(), O.Left());
    const float overlapY = std::min(M.Top(), O.Top()) - std::max(M.Bottom(), O.Bottom());
    if (overlapY / M.height > overlapX / M.width)
    {
        if (M.X() < O.X())
            M.correction.x -= overlapX;
        else
            M.correction.x += overlapX;
    }
    else
    {
        if (M.Y() < O.Y())
            M.correction.y -= overlapY;
        else
            M.correction.y += overlapY;
    }
}

// Computes all bodies first, then visits the pairs, then collects the results. An object that
// takes no part still keeps its slot as an inactive body, so indices go on matching the list and
// the pairs come out in list order.
Result Step(const std::vector<GameObject*>& objects, float dt)
{
    std::vector<Body> bodies(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        Transform* transform = GetTransform(objects[i]);
        Physics* physics = GetPhysics(objects[i]);
        Collider* collider = GetCollider(objects[i]);
        // Types outside 1 to 8 are turned away here because the types index the 9 by 9 tables
        // directly.
        if (!transform || !physics || !collider || collider->GetType() <= 0 || collider->GetType() >= 9)
        {
            continue;
        }
        Body& body = bodies[i];
        body.active = true;
        body.type = collider->GetType();
        body.object = objects[i];
        body.start = transform->GetPosition();
        body.velocity = physics->GetVelocity();
        // The position uses the velocity from before this step; acceleration and gravity change
        // only the velocity carried into the next one.
        body.position = body.start + body.velocity * dt;
        body.newVelocity = body.velocity + physics->GetAcceleration() * dt;
        if (physics->GetGravity())
        {
            body.newVelocity = body.newVelocity + glm::vec3(0.0f, -193.0f * dt, 0.0f);
        }
        const glm::vec3 scale = transform->GetAbsScale();
        body.offsetX = collider->GetOffset().x * scale.x;
        body.offsetY = collider->GetOffset().y * scale.y;
        body.width = collider->GetWidth() * scale.x;
        body.height = collider->GetHeight() * scale.y;
    }

    Result result;
    for (std::size_t i = 0; i < bodies.size(); ++i)
    {
        for (std::size_t j = i + 1; bodies[i].active && j < bodies.size(); ++j)
        {
            Body& A = bodies[i];
            Body& B = bodies[j];
            if (!B.active || !collide[A.type][B.type])
                continue;
            // A box is skipped only if both its sizes are zero. One with a single zero size is a
            // line and can still touch things.
            if ((A.width == 0 && A.height == 0) || (B.width == 0 && B.height == 0))
                continue;
            // The comparisons are strict, so boxes that merely share an edge count as overlapping.
            if (A.Right() < B.Left() || B.Right() < A.Left() || A.Top() < B.Bottom() || B.Top() < A.Bottom())
                continue;
            std::int32_t side = 4;
            float t = 0.0f;
            // For pairs that are not resolved, side stays 4 and t stays 0, so both contact points
            // are the start positions.
            if (resolve[A.type][B.type])
            {
                Swept(A, B, side, t);
                // Only type 2 is pushed, and only when no side was found. Two bodies of type 2 do
                // not collide with each other, so at most one of the pair qualifies.
                if (side == 4 && A.type == 2)
                    Push(A, B);
                else if (side == 4 && B.type == 2)
                    Push(B, A);
            }
            const glm::vec3 pointA = A.start + A.velocity * dt * t;
            const glm::vec3 pointB = B.start + B.velocity * dt * t;
            result.contacts.push_back({A.object, B.object, pointA, pointB, side});
            // Each contact is reported twice, first from A's view and then from B's, with points
            // and side swapped. The order is part of what the test compares.
            result.contacts.push_back({B.object, A.object, pointB, pointA, Opposite(side)});
        }
    }
    for (const Body& body : bodies)
    {
        if (body.active)
        {
            result.positions.push_back(body.position + body.correction);
            result.velocities.push_back(body.newVelocity);
        }
    }
    return result;
}

} // namespace Reference

/// Builds random scenes on a half-unit grid so that touching edges, shared centres and zero sizes are common.
class SceneMaker
{
public:
    // The seed fixes the whole scene, so a failing seed can be run again on its own.
    explicit SceneMaker(unsigned seed) : random(seed) {}

    std::vector<GameObject*> Make()
    {
        std::vector<GameObject*> objects;
        const int count = Pick(10, 150);
        const float spread = static_cast<float>(Pick(2, 40));
        for (int i = 0; i < count; ++i)
        {
            if (Pick(0, 40) == 0)
            {
                objects.push_back(nullptr);
                continue;
            }
            Kit kit;
            kit.transform = Pick(0, 30) != 0;
            kit.physics = Pick(0, 30) != 0;
            kit.collider = Pick(0, 30) != 0;
            // A negative size (a designer's typo in a state file) turns the box inside out.
            const float sizes[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, -1.0f};
            // About one box in 26 is twice the spread wide, so it reaches across much of the
            // scene. The index stops at 6 in eight draws out of nine, which keeps the negative
            // size at index 7 rare.
            const float width = Pick(0, 25) == 0 ? spread * 2.0f : sizes[Pick(0, Pick(0, 8) ? 6 : 7)];
            kit.box = ColliderData(width, sizes[Pick(0, Pick(0, 8) ? 6 : 7)], Type(),
                                   Vector(Half(-1, 1), Half(-1, 1)));
            auto* probe = new Probe("Body", kit);
            if (Transform* transform = GetTransform(probe))
            {
                transform->SetPosition(Half(-spread, spread), Half(-spread / 2, spread / 2));
                const float scales[] = {1.0f, 1.0f, 1.0f, -1.0f, 2.0f, 0.5f, -2.0f};
                transform->SetScale(scales[Pick(0, 6)], scales[Pick(0, 6)]);
            }
            if (Physics* physics = GetPhysics(probe))
            {
                if (Pick(0, 2) == 0)
                {
                    physics->SetVelocity(Half(-4, 4), Half(-4, 4));
                }
                physics->SetGravity(Pick(0, 4) == 0);
                physics->SetAcceleration(Pick(0, 5) == 0 ? Vector(Half(-2, 2), Half(-2, 2)) : Vector(0, 0));
            }
            objects.push_back(probe);
        }
        return objects;
    }

    float Dt()
    {
        // Zero keeps everything in place, while a whole second lets bodies pass over many others
        // in one step.
        const float steps[] = {0.0f, 1.0f / 60.0f, 0.25f, 0.5f, 1.0f};
        return steps[Pick(0, 4)];
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    // Picks a whole number between the doubled limits and halves it: Half(-1, 1) gives -1, -0.5,
    // 0, 0.5 or 1. Floats hold halves exactly, so edges can meet exactly.
    float Half(float low, float high)
    {
        return static_cast<float>(Pick(static_cast<int>(low * 2), static_cast<int>(high * 2))) / 2.0f;
    }
    std::int32_t Type()
    {
        // Mostly the types in the tables, sometimes 0 or 9, now and then one the tables do not know.
        const int roll = Pick(0, 40);
        // Rolls 0 to 35 give types 1 to 8, 36 and 37 give 0, 38 and 39 give 9, and 40 gives 11.
        // Roll 10, for example, gives 1 + 10 % 8 = 3.
        return roll < 36 ? 1 + roll % 8 : (roll < 38 ? 0 : (roll < 40 ? 9 : 11));
    }

    std::mt19937 random;
};

// Reads the positions back from the objects after the world's step, leaving out inactive ones so
// that the list lines up with the reference's. It relies on States() having one entry for each
// object, in the same order.
std::vector<glm::vec3> Positions(const std::vector<GameObject*>& objects, const PhysicsWorld& world)
{
    std::vector<glm::vec3> positions;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        if (world.States()[i].active)
        {
            positions.push_back(GetTransform(objects[i])->GetPosition());
        }
    }
    return positions;
}

std::vector<glm::vec3> Velocities(const std::vector<GameObject*>& objects, const PhysicsWorld& world)
{
    std::vector<glm::vec3> velocities;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        if (world.States()[i].active)
        {
            velocities.push_back(GetPhysics(objects[i])->GetVelocity());
        }
    }
    return velocities;
}

TEST(Broadphase, RandomScenesMatchTheAllPairsReferenceExactly)
{
    ContactLog log;
    PhysicsWorld world;
    std::size_t totalContacts = 0;
    std::size_t pushes = 0;
    for (unsigned seed = 1; seed <= 300; ++seed)
    {
        SceneMaker maker(seed);
        const std::vector<GameObject*> objects = maker.Make();
        const float dt = maker.Dt();
        // This has to come before the world's step, which writes new positions and velocities into
        // the same objects; afterwards the reference would start from the moved scene.
        const Reference::Result expected = Reference::Step(objects, dt);

        world.Step(objects, dt);
        const std::vector<Contact> contacts = log.Deliver();
        ASSERT_EQ(contacts.size(), expected.contacts.size()) << "seed " << seed;
        for (std::size_t k = 0; k < contacts.size(); ++k)
        {
            ASSERT_EQ(contacts[k], expected.contacts[k]) << "seed " << seed << " event " << k;
        }
        // The floats are compared without tolerance, so even a different order of additions in the
        // real step could fail here.
        ASSERT_EQ(Positions(objects, world), expected.positions) << "seed " << seed;
        ASSERT_EQ(Velocities(objects, world), expected.velocities) << "seed " << seed;

        totalContacts += contacts.size();
        for (const BodyState& state : world.States())
        {
            // The comparison adds 1 for each body that was pushed and 0 for the rest.
            pushes += state.correction != glm::vec3(0.0f);
        }
        for (GameObject* object : objects)
        {
            delete object;
        }
    }
    // The scenes must exercise what they are meant to: many contacts and some push-outs.
    EXPECT_GT(totalContacts, 3000u);
    EXPECT_GT(pushes, 20u);
}

TEST(Broadphase, BoxesWithoutFiniteBoundsArePairedAsTheReferenceDoes)
{
    // A NaN position compares false both ways, so the all-pairs test counts it as overlapping everything.
    ContactLog log;
    PhysicsWorld world;
    std::vector<GameObject*> objects{MakeBody(PickupType, 0, 0, 1, 1), MakeBody(PickupType, 50, 0, 1, 1),
                                     MakeBody(PickupType, std::nanf(""), 0, 1, 1),
                                     MakeBody(PickupType, 0, INFINITY, 1, 1)};
    const auto pairsOf = [](const std::vector<Contact>& contacts)
    {
        // NaN points never compare equal, so compare who met whom and on which side.
        std::vector<std::tuple<GameObject*, GameObject*, std::int32_t>> pairs;
        for (const Contact& contact : contacts)
        {
            pairs.emplace_back(contact.object, contact.other, contact.side);
        }
        return pairs;
    };
    // With a step of 0 nothing moves, so the boxes are tested where they were placed.
    const Reference::Result expected = Reference::Step(objects, 0.0f);
    world.Step(objects, 0.0f);
    EXPECT_EQ(pairsOf(log.Deliver()), pairsOf(expected.contacts));
    // The finite boxes are 50 apart and the infinitely high one lies above the rest, so two pairs
    // remain, each reported from both views.
    EXPECT_EQ(expected.contacts.size(), 4u); // the NaN box meets both finite ones
    for (GameObject* object : objects)
    {
        delete object;
    }
}

} // namespace

/*
 * Moves objects by one time step, finds which of their boxes overlap, and reports each overlapping
 * pair whose types may collide as two mirrored events. Step runs the stages in a fixed order:
 * build a moved state and box per object, sweep for pairs, process each pair, then write the
 * players' motion back. The stages share arrays indexed by position in the object list, so that
 * list must keep its order until the step ends. Boxes stay fixed while pairs are processed and
 * pushes gather in a separate correction, so one pair's push never alters another pair's test.
 */
#include "objects/PhysicsWorld.h"

#include "engine/Singleton.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/FrameRateController.h"
#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

namespace
{

// Rows and columns are collider types. The table must stay symmetric: the sweep looks a pair up in
// left-edge order, not list order, so [4][7] and [7][4] have to agree.
constexpr bool collidePairs[PhysicsWorld::typeCount][PhysicsWorld::typeCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 1, 0, 1}, {0, 1, 0, 1, 1, 1, 0, 0, 1},
    {0, 1, 1, 0, 1, 0, 1, 0, 0}, {0, 1, 1, 1, 0, 0, 1, 1, 0}, {0, 1, 1, 0, 0, 0, 0, 1, 0},
    {0, 1, 0, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1, 0, 0, 1}, {0, 1, 1, 0, 0, 0, 0, 1, 1},
};

// Marks the pairs that also get a contact side and may push a player out. Each 1 here needs a 1 in
// collidePairs too, because other pairs never reach this lookup; types 1 and 5 collide without
// resolving.
constexpr bool resolvePairs[PhysicsWorld::typeCount][PhysicsWorld::typeCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 0, 1, 0, 0}, {0, 1, 0, 1, 0, 1, 0, 0, 0},
    {0, 1, 1, 0, 1, 0, 1, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Start edges closer than this count as touching, so small rounding differences do not hide a
// contact. The tolerance is absolute and does not grow with the coordinates.
constexpr float touchEpsilon = 0.00001f;

// BuildBody leaves bodies of types outside this range inactive, which is why the pair stages index
// the tables without checking again.
bool InTables(std::int32_t type)
{
    return type >= 0 && type < PhysicsWorld::typeCount;
}

// Both sides must be zero: a box with only one zero side is a line and still takes part.
bool IsZeroSize(float width, float height)
{
    return width == 0.0f && height == 0.0f;
}

bool IsFinite(float a, float b, float c, float d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// A cloud carries the player only from above, where the player's own handler lands it; pushed out from
// below or the side, the player would be pinned under the cloud instead of passing through.
bool PassableFromBelow(const GameObject* object)
{
    return object && object->name == "Cloud";
}

// The smaller index fills the high 32 bits, so (7, 3) and (3, 7) give the same key, and sorting
// keys as plain numbers orders pairs by first index, then second.
std::uint64_t PairKey(std::uint32_t i, std::uint32_t j)
{
    return (static_cast<std::uint64_t>(std::min(i, j)) << 32) | std::max(i, j);
}

// The gap between two intervals along one axis before the move, 0 when they already overlap.
float GapBefore(float startA, float halfA, float startB, float halfB)
{
    // B lies wholly beyond A. With centres 0 and 5 and half sizes of 1, the gap is (5 - 1) - (0 +
    // 1) = 3.
    if (startB - halfB > startA + halfA)
    {
        return (startB - halfB) - (startA + halfA);
    }
    if (startA - halfA > startB + halfB)
    {
        return (startA - halfA) - (startB + halfB);
    }
    return 0.0f;
}

} // namespace

// Turns a side seen from one object into the side seen from the other; anything that is not one of
// the four sides becomes SideNone.
std::int32_t Opposite(std::int32_t side)
{
    switch (side)
    {
    case SideBottom:
        return SideTop;
    case SideTop:
        return SideBottom;
    case SideRight:
        return SideLeft;
    case SideLeft:
        return SideRight;
    default:
        return SideNone;
    }
}

PhysicsWorld* PhysicsWorld::Get()
{
    return Singleton<PhysicsWorld>::Get();
}

void PhysicsWorld::Destroy()
{
    Singleton<PhysicsWorld>::Destroy();
}

PhysicsWorld::PhysicsWorld()
{
    std::copy(&collidePairs[0][0], &collidePairs[0][0] + typeCount * typeCount, &collideTable[0][0]);
    std::copy(&resolvePairs[0][0], &resolvePairs[0][0] + typeCount * typeCount, &resolveTable[0][0]);
}

// The range checks come first, so an unknown type answers false instead of reading outside the
// table.
bool PhysicsWorld::Collides(std::int32_t a, std::int32_t b) const
{
    return InTables(a) && InTables(b) && collideTable[a][b];
}

bool PhysicsWorld::Resolves(std::int32_t a, std::int32_t b) const
{
    return InTables(a) && InTables(b) && resolveTable[a][b];
}

void PhysicsWorld::Step()
{
    Step(GameObjectManager::Get()->Objects(), FrameRateController::Get()->GetDt());
}

// Pair indexes and the list pointer are only meaningful within one call. WriteBack has to run
// after every pair, when the corrections are complete, and before the list pointer is cleared.
void PhysicsWorld::Step(const std::vector<GameObject*>& objects, float stepDt)
{
    dt = stepDt;
    list = &objects;
    BuildStates(objects);
    FindPairs();
    for (const std::uint64_t key : pairs)
    {
        // The high half is the smaller index, so the first argument always comes earlier in the
        // object list.
        ProcessPair(static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xFFFFFFFFu));
    }
    WriteBack();
    list = nullptr;
}

void PhysicsWorld::BuildStates(const std::vector<GameObject*>& objects)
{
    // Every entry is rewritten by BuildBody; filling the arrays first would walk megabytes twice.
    states.resize(objects.size());
    bodies.resize(objects.size());
    // BuildBody appends to this, so indexes from the previous step must go first.
    pushable.clear();
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        BuildBody(i, objects[i]);
    }
}

// Works out the object's motion for this step and the box at its end. Objects lacking a transform,
// physics or collider, or with a type that sits out, keep the freshly reset, inactive entry.
void PhysicsWorld::BuildBody(std::size_t i, GameObject* object)
{
    // The arrays are reused between steps, so the old state, including last step's correction, is
    // cleared before any early return.
    states[i] = BodyState();
    bodies[i] = Body();
    Components::Transform* transform = GetTransform(object);
    Components::Physics* physics = GetPhysics(object);
    const Components::Collider* collider = GetCollider(object);
    if (!transform || !physics || !collider)
    {
        return;
    }
    // Types outside the tables cannot be looked up, so they sit out like 0 and 9.
    const std::int32_t type = collider->GetType();
    if (type == Components::NeverCollides || !InTables(type))
    {
        return;
    }

    BodyState& state = states[i];
    const glm::vec3 start = transform->GetPosition();
    const glm::vec3 velocity = physics->GetVelocity();
    state.active = true;
    state.mass = physics->GetMass();
    // Position uses the velocity from before this step, so acceleration and gravity first move the
    // object one step later. With velocity 10, acceleration 2 and dt 0.5, it moves 5 and leaves
    // with velocity 11.
    state.position = start + velocity * dt;
    state.velocity = velocity + physics->GetAcceleration() * dt;
    if (physics->GetGravity())
    {
        state.velocity = state.velocity + glm::vec3(0.0f, -gravity * dt, 0.0f);
    }
    state.acceleration = physics->GetAcceleration();
    state.rotation = transform->GetRotation();

    Body& body = bodies[i];
    const glm::vec3 scale = transform->GetAbsScale();
    body.active = true;
    body.type = type;
    body.startPosition = start;
    body.startVelocity = velocity;
    body.scaledOffset = {collider->GetOffset().x * scale.x, collider->GetOffset().y * scale.y};
    body.width = collider->GetWidth() * scale.x;
    body.height = collider->GetHeight() * scale.y;
    // CentreOf reads the moved position and the scaled offset, so both must be set by now. A
    // centre x of 5 and a width of 2 give edges 4 and 6.
    const glm::vec2 centre = CentreOf(static_cast<std::uint32_t>(i));
    body.left = centre.x - body.width / 2.0f;
    body.right = centre.x + body.width / 2.0f;
    body.bottom = centre.y - body.height / 2.0f;
    body.top = centre.y + body.height / 2.0f;

    // Only the player is ever pushed out, so every other body's motion is final here: written now, while
    // its components are still in the cache, rather than fetched again once the pairs are done.
    if (type == Components::PlayerType)
    {
        pushable.push_back(static_cast<std::uint32_t>(i));
    }
    else
    {
        WriteMotion(i, *transform, *physics);
    }
}

// The box centre after the move but without any correction.
glm::vec2 PhysicsWorld::CentreOf(std::uint32_t i) const
{
    return {states[i].position.x + bodies[i].scaledOffset.x, states[i].position.y + bodies[i].scaledOffset.y};
}

// Sort and sweep along x: only boxes whose x ranges meet are compared, then the pairs are sorted so they
// are reported in exactly the order an all-pairs loop (i < j in list order) would report them.
void PhysicsWorld::FindPairs()
{
    pairs.clear();
    byLeft.clear();
    unbounded.clear();
    for (std::uint32_t i = 0; i < bodies.size(); ++i)
    {
        const Body& body = bodies[i];
        if (!body.active || IsZeroSize(body.width, body.height))
        {
            continue;
        }
        if (IsFinite(body.left, body.right, body.bottom, body.top))
        {
            // The left edge comes first so the sort orders by it; the index settles ties.
            byLeft.emplace_back(body.left, i);
        }
        else
        {
            unbounded.push_back(i); // NaN bounds cannot be sorted; compare them with everyone
        }
    }
    std::sort(byLeft.begin(), byLeft.end());

    sweep.clear();
    for (const auto& [left, b] : byLeft)
    {
        const Body& current = bodies[b];
        // Compacts the sweep list in place while reading it: the write position never passes the
        // read position, so no unread entry is overwritten.
        std::size_t kept = 0;
        for (const std::uint32_t a : sweep)
        {
            const Body& open = bodies[a];
            // The strict comparison keeps a box whose right edge equals this left edge, since
            // touching counts as overlapping.
            if (open.right < left)
            {
                continue; // ends before everything still to come starts
            }
            // Kept even when the heights miss, because a later box may still meet it. The x ranges
            // need no further test: this box started no later than the current one and has not
            // ended.
            sweep[kept++] = a;
            if (collideTable[open.type][current.type] && !(open.top < current.bottom) &&
                !(current.top < open.bottom))
            {
                pairs.push_back(PairKey(a, b));
            }
        }
        sweep.resize(kept);
        sweep.push_back(b);
    }

    for (const std::uint32_t u : unbounded)
    {
        PairWithEveryone(u);
    }
    // Restores list order after the sweep. Two unbounded bodies find each other twice, and unique
    // removes the second key because equal keys are now adjacent.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

void PhysicsWorld::PairWithEveryone(std::uint32_t index)
{
    for (std::uint32_t other = 0; other < bodies.size(); ++other)
    {
        if (other != index && bodies[other].active && collideTable[bodies[index].type][bodies[other].type] &&
            Overlap(bodies[index], bodies[other]))
        {
            pairs.push_back(PairKey(index, other));
        }
    }
}

// Touching edges count as overlap. Comparisons with NaN are false, so a NaN edge never separates
// two boxes.
bool PhysicsWorld::Overlap(const Body& a, const Body& b) const
{
    if (IsZeroSize(a.width, a.height) || IsZeroSize(b.width, b.height))
    {
        return false;
    }
    return !(a.right < b.left || b.right < a.left || a.top < b.bottom || b.top < a.bottom);
}

// Finds the side of a that meets b and the fraction of the step at which it does. Edges already
// touching at the start return at once with time 0, and the first matching test wins.
SweptResult PhysicsWorld::SweptContact(const SweptBox& a, const SweptBox& b)
{
    const float ha = a.halfSize.x;
    const float hb = a.halfSize.y;
    const float hc = b.halfSize.x;
    const float hd = b.halfSize.y;
    if (std::fabs((a.start.x - ha) - (b.start.x + hc)) < touchEpsilon)
    {
        return {SideLeft, 0.0f};
    }
    if (std::fabs((b.start.x - hc) - (a.start.x + ha)) < touchEpsilon)
    {
        return {SideRight, 0.0f};
    }
    if (std::fabs((a.start.y + hb) - (b.start.y - hd)) < touchEpsilon)
    {
        return {SideTop, 0.0f};
    }
    if (std::fabs((b.start.y + hd) - (a.start.y - hb)) < touchEpsilon)
    {
        return {SideBottom, 0.0f};
    }

    SweptResult result;
    const float dxA = a.end.x - a.start.x;
    const float dyA = a.end.y - a.start.y;
    const float dxB = b.end.x - b.start.x;
    const float dyB = b.end.y - b.start.y;
    // Skipping an axis on which neither box moves avoids dividing by zero.
    if (dxA != 0.0f || dxB != 0.0f)
    {
        // The gap is divided by the combined travel: a gap of 2 with moves of 3 and 1 gives 2 / 4
        // = 0.5.
        const float tx = GapBefore(a.start.x, ha, b.start.x, hc) / (std::fabs(dxA) + std::fabs(dxB));
        if (tx > 0.0f)
        {
            result = {b.start.x <= a.start.x ? SideLeft : SideRight, tx};
        }
    }
    if (dyA != 0.0f || dyB != 0.0f)
    {
        const float ty = GapBefore(a.start.y, hb, b.start.y, hd) / (std::fabs(dyA) + std::fabs(dyB));
        // Boxes meet only once both axes have closed, so the later time names the side. With x at
        // 0.3 and y at 0.6 the contact is vertical; a tie stays with x.
        if (ty > result.time)
        {
            result = {b.start.y > a.start.y ? SideTop : SideBottom, ty};
        }
    }
    return result;
}

void PhysicsWorld::ProcessPair(std::uint32_t i, std::uint32_t j)
{
    const Body& a = bodies[i];
    const Body& b = bodies[j];
    if (!Overlap(a, b))
    {
        return;
    }
    SweptResult contact;
    const bool resolves = resolveTable[a.type][b.type];
    if (resolves)
    {
        const auto box = [this](std::uint32_t k)
        {
            const Body& body = bodies[k];
            SweptBox swept;
            swept.halfSize = {body.width / 2.0f, body.height / 2.0f};
            swept.start = {body.startPosition.x + body.scaledOffset.x,
                           body.startPosition.y + body.scaledOffset.y};
            swept.end = CentreOf(k);
            return swept;
        };
        contact = SweptContact(box(i), box(j));
    }
    // No side on a resolving pair means neither axis had a gap to close, so the boxes were already
    // overlapping before the move. Only then is a player pushed; pairs that met during this step
    // are just reported with their side.
    if (resolves && contact.side == SideNone)
    {
        // When both are players, only the first one is normally moved, so the overlap is not
        // corrected twice.
        if (a.type == Components::PlayerType && !PassableFromBelow((*list)[j]))
        {
            PushOut(i, j);
        }
        else if (b.type == Components::PlayerType && !PassableFromBelow((*list)[i]))
        {
            PushOut(j, i);
        }
    }
    SendContact(i, j, contact);
}

// Pushes the player out along the axis where it is, relative to its own size, the less deep.
void PhysicsWorld::PushOut(std::uint32_t mover, std::uint32_t other)
{
    const Body& m = bodies[mover];
    const Body& o = bodies[other];
    // A mover 2 wide and 4 high, overlapping by 0.5 in x and 0.4 in y, compares 0.4 / 4 = 0.1 with
    // 0.5 / 2 = 0.25 and is pushed 0.4 vertically. Equal ratios also go vertical.
    const float overlapX = std::min(m.right, o.right) - std::max(m.left, o.left);
    const float overlapY = std::min(m.top, o.top) - std::max(m.bottom, o.bottom);
    // Pushes from several pairs add up here. They reach the transform only through WriteBack, so a
    // mover must be listed in pushable.
    glm::vec3& correction = states[mover].correction;
    const glm::vec2 moverCentre = CentreOf(mover);
    const glm::vec2 otherCentre = CentreOf(other);
    if (overlapY / m.height > overlapX / m.width)
    {
        const bool leftOfOther = moverCentre.x < otherCentre.x;
        correction.x = leftOfOther ? correction.x - overlapX : correction.x + overlapX;
    }
    else
    {
        const bool belowOther = moverCentre.y < otherCentre.y;
        correction.y = belowOther ? correction.y - overlapY : correction.y + overlapY;
    }
}

void PhysicsWorld::SendContact(std::uint32_t i, std::uint32_t j, const SweptResult& contact) const
{
    const Body& a = bodies[i];
    const Body& b = bodies[j];
    // The object's position at contact, without the collider offset: start 0, velocity 10, dt 0.1
    // and time 0.5 give 0.5. Time 0 gives the start position.
    const glm::vec3 pointA = a.startPosition + a.startVelocity * dt * contact.time;
    const glm::vec3 pointB = b.startPosition + b.startVelocity * dt * contact.time;
    if (auto* event = new CollisionEvent())
    {
        event->object = (*list)[i];
        event->other = (*list)[j];
        event->objectPoint = pointA;
        event->otherPoint = pointB;
        event->side = contact.side;
        EventManager::Get().Send(event);
    }
    // The mirrored event swaps objects and points and flips the side, so each object appears once
    // as the main one.
    if (auto* event = new CollisionEvent())
    {
        event->object = (*list)[j];
        event->other = (*list)[i];
        event->objectPoint = pointB;
        event->otherPoint = pointA;
        event->side = Opposite(contact.side);
        EventManager::Get().Send(event);
    }
}

void PhysicsWorld::WriteBack()
{
    for (const std::uint32_t i : pushable)
    {
        GameObject* const object = (*list)[i];
        // BuildBody lists an index only after finding both components, so they are dereferenced
        // without a check and must still exist here.
        WriteMotion(i, *GetTransform(object), *GetPhysics(object));
    }
}

void PhysicsWorld::WriteMotion(std::size_t i, Components::Transform& transform,
                               Components::Physics& physics) const
{
    // Only what the step changed is written, compared bit for bit so what is stored is exactly what writing
    // would have stored. A body at rest keeps its components untouched: a large level's step does not pull
    // every transform back through the cache, and a resting object's matrix is not rebuilt every frame.
    // A step never changes acceleration or rotation.
    const auto same = [](const glm::vec3& a, const glm::vec3& b)
    { return std::memcmp(&a, &b, sizeof a) == 0; };
    const BodyState& state = states[i];
    const Body& body = bodies[i];
    // For a body that is not a player this runs before any pair is processed, so no push is
    // included.
    const glm::vec3 position = state.position + state.correction;
    // A plain == would treat 0.0 and -0.0 as equal and lose that change, and would see NaN as
    // changed every step.
    if (!same(position, body.startPosition))
    {
        transform.SetPosition(position);
    }
    if (!same(state.velocity, body.startVelocity))
    {
        physics.SetVelocity(state.velocity);
    }
}

} // namespace Vantri::Objects

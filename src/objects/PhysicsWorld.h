#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Vantri::Objects
{

class GameObject;

namespace Components
{
class Transform;
class Physics;
class Collider;
} // namespace Components

/// Contact sides, always seen from the object receiving the event.
enum Side : std::int32_t
{
    SideBottom = 0,
    SideTop = 1,
    SideRight = 2,
    SideLeft = 3,
    SideNone = 4,
};

/// The opposite side code: bottom and top swap, right and left swap, none stays none.
std::int32_t Opposite(std::int32_t side);

/// One object's motion during a step: predicted position, new velocity and the push-out gathered so far.
struct BodyState
{
    bool active = false;
    float mass = 0.0f;
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
    glm::vec3 acceleration{0.0f, 0.0f, 0.0f};
    float rotation = 0.0f;
    glm::vec3 correction{0.0f, 0.0f, 0.0f};
};

/// Which side of A met B first during a step, and when (as a fraction of the step's motion).
struct SweptResult
{
    std::int32_t side = SideNone;
    float time = 0.0f;
};

/// An axis-aligned box by centre and half size.
struct SweptBox
{
    glm::vec2 halfSize{0.0f, 0.0f};
    glm::vec2 start{0.0f, 0.0f}; ///< centre before the step's move
    glm::vec2 end{0.0f, 0.0f};   ///< centre at the predicted position
};

/// Moves every physical object once per frame, finds the overlapping pairs the type tables allow and queues
/// two collision events per pair. It never stops objects itself: their handlers decide what a contact does.
class PhysicsWorld
{
public:
    static constexpr float gravity = 193.0f;
    static constexpr int typeCount = 9;

    /// The process-wide world, created on first use.
    static PhysicsWorld* Get();
    /// Destroys the process-wide world (teardown); the next `Get` makes a new one.
    static void Destroy();

    /// A world with the fixed pair tables and no bodies; `Step` takes its bodies from a list each time.
    PhysicsWorld();

    /// One step over the game object manager's list with the frame's dt.
    void Step();
    /// One step over `objects` (not owned; list order is the order pairs are reported in) with time step
    /// `stepDt`. Events go to the event manager's queue.
    void Step(const std::vector<GameObject*>& objects, float stepDt);

    /// True when colliders of types a and b are tested for overlap (types 0..8; others never).
    bool Collides(std::int32_t a, std::int32_t b) const;
    /// True when a tested pair of types a and b gets a contact side and time.
    bool Resolves(std::int32_t a, std::int32_t b) const;

    /// The side of A that B touched first and the fraction of the move at which the gap closed.
    static SweptResult SweptContact(const SweptBox& a, const SweptBox& b);

    /// The states of the last step, one per list entry.
    const std::vector<BodyState>& States() const { return states; }
    /// The time step of the last step.
    float Dt() const { return dt; }

private:
    /// What the step caches per list entry beside its state: type and boxes, in one cache line, as a large
    /// level's step walks the whole table twice. The components are looked up again through the list for
    /// the few bodies that need them after the first pass.
    struct Body
    {
        bool active = false;
        std::int32_t type = 0;
        glm::vec3 startPosition{0.0f, 0.0f, 1.0f};
        glm::vec3 startVelocity{0.0f, 0.0f, 0.0f};
        glm::vec2 scaledOffset{0.0f, 0.0f};
        float width = 0.0f;
        float height = 0.0f;
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };

    void BuildStates(const std::vector<GameObject*>& objects);
    void BuildBody(std::size_t i, GameObject* object);
    void FindPairs();
    void PairWithEveryone(std::uint32_t index);
    bool Overlap(const Body& a, const Body& b) const;
    void ProcessPair(std::uint32_t i, std::uint32_t j);
    void PushOut(std::uint32_t mover, std::uint32_t other);
    void SendContact(std::uint32_t i, std::uint32_t j, const SweptResult& contact) const;
    /// Writes the motion of the pushable bodies, once every push-out is known.
    void WriteBack();
    /// Writes entry i's final position and velocity into its components where they differ.
    void WriteMotion(std::size_t i, Components::Transform& transform, Components::Physics& physics) const;
    /// Entry i's box centre at its predicted position.
    glm::vec2 CentreOf(std::uint32_t i) const;

    bool collideTable[typeCount][typeCount];
    bool resolveTable[typeCount][typeCount];
    float dt = 1.0f / 60.0f;
    std::vector<BodyState> states;

    // Kept between steps so a step allocates nothing once the world has settled.
    std::vector<Body> bodies;
    const std::vector<GameObject*>* list = nullptr; // the list being stepped, during `Step` only
    std::vector<std::pair<float, std::uint32_t>> byLeft;
    std::vector<std::uint32_t> sweep;
    std::vector<std::uint32_t> unbounded;
    std::vector<std::uint64_t> pairs;
    std::vector<std::uint32_t> pushable; // entries whose motion waits for the pairs' push-outs
};

} // namespace Vantri::Objects

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "engine/EventManager.h"
#include "engine/Events.h"
#include "objects/Collider.h"
#include "objects/GameObject.h"
#include "objects/Physics.h"
#include "objects/PhysicsWorld.h"
#include "objects/Transform.h"

using namespace Vantri;
using namespace Vantri::Objects;
using namespace Vantri::Objects::Components;

namespace
{

/// A plain level object: transform, physics and a box.
class LevelPiece : public GameObject
{
public:
    LevelPiece(std::int32_t type, float width, float height)
    {
        name = "LevelPiece";
        AddComponent<Transform>();
        AddComponent<Physics>();
        AddComponent<Collider>(ColliderData(width, height, type));
    }
    GameObject* Clone() const override { return nullptr; }
};

/// A level laid out like the game's: a long run of platforms at a few heights with pick-ups above them,
/// and one body in ten moving (enemies walking on platforms, boxes sliding, attacks flying, the player).
/// The level grows in length with the body count, so the density stays that of a real level.
class Level
{
public:
    explicit Level(int count)
    {
        std::mt19937 random(7);
        const auto roll = [&random](int low, int high)
        { return std::uniform_int_distribution<int>(low, high)(random); };
        for (int i = 0; i < count; ++i)
        {
            const float x = static_cast<float>(i) * 6.0f;
            const float tier = static_cast<float>(roll(0, 5)) * 24.0f;
            const int kind = i % 10;
            if (kind < 6)
            {
                Add(SolidType, 32.0f, 8.0f, x, tier, {0, 0}, false);
            }
            else if (kind < 9)
            {
                Add(PickupType, 6.0f, 6.0f, x, tier + 12.0f, {0, 0}, false);
            }
            else
            {
                Mover(roll(0, 9), x, tier);
            }
        }
        for (GameObject* object : objects)
        {
            start.push_back({GetTransform(object)->GetPosition(), GetPhysics(object)->GetVelocity()});
        }
    }
    ~Level()
    {
        for (GameObject* object : objects)
        {
            delete object;
        }
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    /// Puts every body back where the level started, so each measured step sees the same scene.
    void Rewind()
    {
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            GetTransform(objects[i])->SetPosition(start[i].position);
            GetPhysics(objects[i])->SetVelocity(start[i].velocity);
        }
    }

    std::vector<GameObject*> objects;

private:
    struct Start
    {
        glm::vec3 position;
        glm::vec3 velocity;
    };

    void Add(std::int32_t type, float width, float height, float x, float y, glm::vec2 velocity, bool gravity)
    {
        auto* piece = new LevelPiece(type, width, height);
        GetTransform(piece)->SetPosition(x, y);
        GetPhysics(piece)->SetVelocity(velocity.x, velocity.y);
        GetPhysics(piece)->SetGravity(gravity);
        objects.push_back(piece);
    }

    void Mover(int which, float x, float platformY)
    {
        const float top = platformY + 4.0f;
        if (which < 6)
        {
            Add(EnemyType, 8.0f, 8.0f, x, top + 4.0f, {20.0f, 0.0f}, true); // walking on a platform
        }
        else if (which < 8)
        {
            Add(BoxType, 8.0f, 8.0f, x, top + 4.0f, {-10.0f, 0.0f}, true); // pushed along a platform
        }
        else if (which < 9)
        {
            Add(AttackType, 4.0f, 4.0f, x, top + 10.0f, {150.0f, 0.0f}, false); // a fireball in flight
        }
        else
        {
            Add(PlayerType, 10.0f, 12.0f, x, top + 30.0f, {60.0f, -40.0f}, true); // in mid-jump
        }
    }

    std::vector<Start> start;
};

void BM_PhysicsStep(benchmark::State& state)
{
    Level level(static_cast<int>(state.range(0)));
    PhysicsWorld world;
    std::size_t events = 0;
    for (auto _ : state)
    {
        world.Step(level.objects, 1.0f / 60.0f);
        state.PauseTiming();
        events = EventManager::Get().PendingCount();
        EventManager::Get().ClearQueue(); // delivery belongs to the end of the frame, not to the step
        level.Rewind();
        state.ResumeTiming();
    }
    state.counters["events"] = static_cast<double>(events);
}

BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

/// How the step grows with the level: 10,000 and 50,000 bodies stepped in blocks, in turns, so a drift in
/// the machine's speed moves both alike. Each block starts with a step that is not counted, so neither
/// size is timed on the other's caches. Reports the median step of each and their ratio (goal: at most 6,
/// as the bodies are 5 times as many).
void BM_PhysicsStepScaling(benchmark::State& state)
{
    constexpr int blockSteps = 8;
    Level small(10000);
    Level large(50000);
    PhysicsWorld world;
    std::vector<double> smallMs;
    std::vector<double> largeMs;
    const auto block = [&world](Level& level, std::vector<double>& times)
    {
        for (int step = 0; step <= blockSteps; ++step)
        {
            const auto start = std::chrono::steady_clock::now();
            world.Step(level.objects, 1.0f / 60.0f);
            const auto end = std::chrono::steady_clock::now();
            EventManager::Get().ClearQueue();
            level.Rewind();
            if (step > 0)
            {
                times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            }
        }
    };
    for (auto _ : state)
    {
        block(small, smallMs);
        block(large, largeMs);
    }
    const auto median = [](std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["ms_10k"] = median(smallMs);
    state.counters["ms_50k"] = median(largeMs);
    state.counters["ratio"] = median(largeMs) / median(smallMs);
}

BENCHMARK(BM_PhysicsStepScaling)->Unit(benchmark::kMillisecond)->Iterations(30);

// What one queued contact costs on its own in a level of that many bodies: the event's arena allocation,
// queueing and release. Shows how much of a step is contact reporting rather than pair finding.
void BM_CollisionEventInLevel(benchmark::State& state)
{
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        auto* event = new CollisionEvent();
        EventManager::Get().Send(event);
        EventManager::Get().ClearQueue();
    }
}

BENCHMARK(BM_CollisionEventInLevel)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace

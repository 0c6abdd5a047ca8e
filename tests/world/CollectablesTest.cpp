// Collectables: their shapes, the pick-up by the player through the real frame, and what does not pick
// them up.
#include "player/PlayerFixtures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/Effects.h"
#include "world/Collectable.h"

namespace PlayerTests
{
namespace
{

class Collectables : public World
{
protected:
    void SetUp() override
    {
        World::SetUp();
        fox = SpawnFox(0.0f, 0.0f);
        GetPhysics(fox)->SetGravity(false); // it stays where the test puts it
    }
    static bool Alive(const GameObject* object)
    {
        const auto& list = GameObjectManager::Get()->Objects();
        return std::find(list.begin(), list.end(), object) != list.end();
    }
    static int Queued(const GameObject* object)
    {
        const auto& queue = GameObjectManager::Get()->PendingDeletes();
        return static_cast<int>(std::count(queue.begin(), queue.end(), object));
    }
    /// Mixer channels playing one of the effects: a pick-up that played twice the same sound still counts
    /// twice.
    static int PlayingChannels()
    {
        int playing = 0;
        for (int channel = 0; channel < 32; ++channel)
        {
            playing += AudioManager::IsChannelPlaying(channel) ? 1 : 0;
        }
        return playing;
    }
    Fox* fox = nullptr;
};

TEST_F(Collectables, EachTypeHasItsScaleModelColliderAndOutline)
{
    const struct
    {
        const char* type;
        float scale;
        glm::vec2 box;
        glm::vec2 worldBox;
        std::vector<glm::vec3> outline;
    } table[] = {
        {"Crane",
         1.0f,
         {10, 10},
         {10, 10},
         {{5, 5, 1}, {-2, 5, 1}, {-5, 2, 1}, {-5, -3, 1}, {-3, -5, 1}, {2, -5, 1}, {5, -3, 1}}},
        {"Gold",
         5.0f,
         {2, 2},
         {10, 10},
         {{0, 1, 1}, {-0.95f, 0.31f, 1}, {-0.59f, -0.81f, 1}, {0.59f, -0.81f, 1}, {0.95f, 0.31f, 1}}},
        {"Heart", 1.5f, {6, 4}, {9, 6}, {{3, 2, 1}, {-3, 2, 1}, {-3, 0, 1}, {0, -2, 1}, {3, 0, 1}}},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.type);
        GameObject* pickup = Spawn(row.type, 0.0f, 0.0f);
        ASSERT_NE(dynamic_cast<Collectable*>(pickup), nullptr);
        EXPECT_EQ(pickup->name, row.type);
        const glm::vec3 scale = GetTransform(pickup)->GetScale();
        EXPECT_EQ(scale, glm::vec3(row.scale, row.scale, 1.0f));
        ASSERT_NE(GetModel(pickup), nullptr);
        EXPECT_EQ(GetModel(pickup)->modelName, row.type);
        const Collider* collider = GetCollider(pickup);
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->GetType(), PickupType);
        EXPECT_EQ(glm::vec2(collider->GetWidth(), collider->GetHeight()), row.box);
        EXPECT_EQ(glm::vec2(collider->GetWidth() * scale.x, collider->GetHeight() * scale.y), row.worldBox);
        EXPECT_EQ(collider->GetVertices(), row.outline);
        EXPECT_FALSE(GetPhysics(pickup)->GetGravity());

        // A clone is a fresh one at the origin.
        GetTransform(pickup)->SetPosition(30.0f, 40.0f);
        pickup->GetFloat("stray") = 1.0f;
        std::unique_ptr<GameObject> copy(pickup->Clone());
        EXPECT_EQ(copy->name, row.type);
        EXPECT_EQ(Position(copy.get()), glm::vec3(0, 0, 1));
        EXPECT_TRUE(copy->floats.empty());
    }
    EXPECT_EQ(ArchetypeRegistry::Get()->Find("Collectable"), nullptr);
}

TEST_F(Collectables, ThreeCranesTouchedInOneFrameCountThreeAndPlayThreeSounds)
{
    EffectLog sounds;
    ASSERT_TRUE(sounds.Listening());
    GameObject* cranes[] = {Spawn("Crane", -4.0f, 0.0f), Spawn("Crane", 0.0f, 2.0f),
                            Spawn("Crane", 4.0f, -2.0f)};
    Simulate(1); // the physics step finds the three contacts; they arrive at the frame's end
    EXPECT_EQ(fox->GetFloat("cranes"), 3.0f);
    EXPECT_EQ(PlayingChannels(), 3);
    EXPECT_TRUE(sounds.Played(Effects::Crane1, Effects::Crane21));
    for (GameObject* crane : cranes)
    {
        EXPECT_EQ(Queued(crane), 1);
    }
    Simulate(1); // gone before the next contacts are looked for, so never counted twice
    for (GameObject* crane : cranes)
    {
        EXPECT_FALSE(Alive(crane));
    }
    EXPECT_EQ(fox->GetFloat("cranes"), 3.0f);
    EXPECT_EQ(CraneCount, 3);
}

TEST_F(Collectables, StarsAndHeartsCountThroughThePlayer)
{
    EffectLog sounds;
    ASSERT_TRUE(sounds.Listening());
    GameObject* star = Spawn("Gold", 2.0f, 0.0f);
    Simulate(2);
    EXPECT_FALSE(Alive(star));
    EXPECT_EQ(fox->GetFloat("stars"), 1.0f);
    EXPECT_EQ(StarCount, 1);
    EXPECT_TRUE(sounds.Played(Effects::Flower1, Effects::Flower3));

    // At full health a heart gives a sixth for the rest of the frame; the health display clamps it.
    sounds.Clear();
    playerHealth = 4;
    GameObject* heart = Spawn("Heart", -2.0f, 0.0f);
    Simulate(1);
    EXPECT_EQ(playerHealth, 5);
    EXPECT_TRUE(sounds.Played(Effects::Heart, Effects::Heart));
    Simulate(1);
    EXPECT_FALSE(Alive(heart));
    heart = Spawn("Heart", -2.0f, 0.0f);
    Simulate(1);
    EXPECT_EQ(playerHealth, 6);
}

TEST_F(Collectables, ATouchThePlayerIgnoresStillTakesThePickUpUncounted)
{
    for (const bool dead : {false, true})
    {
        SCOPED_TRACE(dead ? "dead" : "just teleported");
        GameObjectManager::Get()->FlushDeletes();
        GameObject* crane = Spawn("Crane", 100.0f, 0.0f);
        fox->dead = dead;
        fox->teleported = !dead;
        Touch(fox, crane, 4);
        EXPECT_EQ(Queued(crane), 1);
        EXPECT_EQ(fox->GetFloat("cranes"), 0.0f);
    }
}

TEST_F(Collectables, OnlyThePlayerPicksThemUp)
{
    // A box and a spider slide over a star and a crane: the contacts are raised, and ignored.
    GameObject* star = Spawn("Gold", 200.0f, 0.0f);
    GameObject* crane = Spawn("Crane", 300.0f, 0.0f);
    GameObject* box = Spawn("Box", 180.0f, 0.0f);
    GameObject* spider = Spawn("Spider", 280.0f, 0.0f);
    static int passes = 0;
    passes = 0;
    int listener = 0;
    EventManager::Get().Subscribe<CollisionEvent>(
        &listener,
        [](void*, BaseEvent* event)
        {
            const auto* contact = dynamic_cast<CollisionEvent*>(event);
            const std::string other = GetName(contact->other);
            const std::string mover = GetName(contact->object);
            passes += (other == "Gold" || other == "Crane") && (mover == "Box" || mover == "Spider") ? 1 : 0;
        });
    for (int frame = 0; frame < 20; ++frame)
    {
        for (GameObject* mover : {box, spider})
        {
            GetPhysics(mover)->SetGravity(false);
            GetTransform(mover)->Translate(2.0f, 0.0f);
        }
        Simulate(1);
    }
    EventManager::Get().Unsubscribe<CollisionEvent>(&listener);
    EXPECT_GT(passes, 10);
    EXPECT_TRUE(Alive(star));
    EXPECT_TRUE(Alive(crane));
    Touch(star, fox, 4); // the star's own copy of a touch by the player
    EXPECT_EQ(Queued(star), 0);
    EXPECT_EQ(fox->GetFloat("stars"), 0.0f);
}

TEST_F(Collectables, TheBobIsOnePhaseFromTheClock)
{
    const struct
    {
        std::int64_t milliseconds;
        float height;
    } table[] = {
        {0, 0.0f},
        {157, std::sin(1.57f)},
        {314, std::sin(3.14f)},
        {471, std::sin(4.71f)},
        // milliseconds since 1970: far beyond what a float holds, the period still comes out right
        {1700000000000,
         static_cast<float>(std::sin(std::fmod(1700000000000.0 * 0.01, 2.0 * 3.141592653589793)))},
    };
    for (const auto& row : table)
    {
        EXPECT_NEAR(Collectable::BobAt(row.milliseconds), row.height, 1e-5f) << row.milliseconds;
    }
    // About 628 milliseconds apart, the same height again.
    EXPECT_NEAR(Collectable::BobAt(1700000000000 + 628), Collectable::BobAt(1700000000000), 0.004f);
}

} // namespace
} // namespace PlayerTests

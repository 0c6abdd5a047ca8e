/*
 * Checks the player's three attacks, from the values they are built with to a shot fired from the
 * keyboard. The middle cases deliver contacts by hand with Touch, whose first argument is the
 * object that copy of the contact belongs to, so the result can be read before any frame runs. The
 * last case lets the physics world find the contact instead, and is the one that uses the
 * fixture's fox.
 */
#include "player/PlayerFixtures.h"

#include <algorithm>

#include "world/Attack.h"
#include "world/Enemy.h"

namespace PlayerTests
{
namespace
{

class Attacks : public World
{
protected:
    void SetUp() override
    {
        World::SetUp();
        fox = SpawnFox(0.0f, 15.0f);
    }
    // Compares addresses without reading the object, so it can be asked about one that is already
    // deleted. Ask before spawning anything else, since a new object could take the freed address.
    static bool Alive(GameObject* object)
    {
        const auto& list = GameObjectManager::Get()->Objects();
        return std::find(list.begin(), list.end(), object) != list.end();
    }
    Enemy* PlaceEnemy(const std::string& name, float x, float y)
    {
        return dynamic_cast<Enemy*>(Spawn(name, x, y));
    }
    Fox* fox = nullptr;
};

TEST_F(Attacks, EachAttackCarriesItsDamageScaleBoxAndModel)
{
    const struct
    {
        const char* type;
        const char* model; // empty: drawn by nothing
        glm::vec2 scale;
        // Collider size before scaling: the punch's 6 x 15 at scale 2.5 covers 15 x 37.5 in the
        // world.
        glm::vec2 box;
        float lifetime;
        int damage;
        int layer;
    } table[] = {
        {"Fireball", "Fireball", {3, 3}, {1, 1}, 0.5f, 1, 2},
        {"CloseAttack", "BearStrike", {2.5f, 2.5f}, {6, 15}, 20.0f, 2, 1},
        {"Dash", "", {2, 10}, {1, 1}, 0.1f, 1, 2},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.type);
        // The unique_ptr owns this object, so it must not be given to the manager as well, which
        // deletes what it holds.
        std::unique_ptr<GameObject> made(ArchetypeRegistry::Get()->Create(row.type));
        auto* attack = dynamic_cast<Attack*>(made.get());
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->name, row.type);
        EXPECT_FALSE(attack->saved);
        EXPECT_TRUE(attack->active);
        EXPECT_EQ(attack->damage, row.damage);
        EXPECT_FLOAT_EQ(attack->lifetime, row.lifetime);
        EXPECT_EQ(attack->layer, row.layer);
        EXPECT_EQ(glm::vec2(GetTransform(attack)->GetScale()), row.scale);
        EXPECT_EQ(Velocity(attack), glm::vec3(0.0f));
        EXPECT_FALSE(GetPhysics(attack)->GetGravity());
        const Collider* box = GetCollider(attack);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetType(), AttackType);
        EXPECT_EQ(glm::vec2(box->GetWidth(), box->GetHeight()), row.box);
        EXPECT_EQ(box->GetVertexCount(), 0);
        const Model* model = GetModel(attack);
        // A missing model is read as an empty name, which is what the dash's row expects.
        EXPECT_EQ(model ? model->defaultName : std::string(), row.model);
    }
}

TEST_F(Attacks, TouchingAnEnemyEndsTheAttackButNotThePunch)
{
    const struct
    {
        const char* type;
        bool staysActive;
        bool outlivesTheHit;
    } table[] = {{"Fireball", false, false}, {"Dash", true, false}, {"CloseAttack", true, true}};
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.type);
        Enemy* target = PlaceEnemy("Lightning", 100.0f, 50.0f); // survives every hit, so it can be hit again
        auto* attack = static_cast<Attack*>(Spawn(row.type, 90.0f, 50.0f));
        // The speed tells the outcomes apart: an attack that stays active must still have all 200
        // after the hit.
        GetPhysics(attack)->SetVelocity(200.0f, 0.0f);
        Touch(target, attack, 4); // the enemy's own copy of the contact: not the attack's business
        EXPECT_GT(attack->lifetime, 0.0f);
        Touch(attack, target, 4);
        EXPECT_LE(attack->lifetime, 0.0f);
        EXPECT_EQ(attack->active, row.staysActive);
        EXPECT_EQ(Velocity(attack).x, row.staysActive ? 200.0f : 0.0f); // a fireball stops where it hit
        // The hit uses up the lifetime, and removal is looked for after an update. The punch's
        // lifetime is used up too, yet it must still be there.
        Frames(1);
        EXPECT_EQ(Alive(attack), row.outlivesTheHit);
        GameObjectManager::Get()->Remove(target);
        // The pointer of an attack that is gone must not reach Remove, so only a survivor is
        // cleaned up here.
        if (Alive(attack))
        {
            GameObjectManager::Get()->Remove(attack);
        }
        // Remove only queues. Without this flush the old target would still stand where the next
        // row places its own.
        GameObjectManager::Get()->FlushDeletes();
    }
    // Anything but an enemy leaves the attack flying.
    auto* fireball = static_cast<Attack*>(Spawn("Fireball", 0.0f, 0.0f));
    GameObject* crate = Spawn("Box", 5.0f, 0.0f);
    Touch(fireball, crate, 2);
    EXPECT_FLOAT_EQ(fireball->lifetime, 0.5f);
    EXPECT_TRUE(fireball->active);
}

TEST_F(Attacks, AFireballDamagesOnlyTheFirstOfTwoEnemiesItTouches)
{
    // Enemies placed with the level listen before any attack exists, so each sees the fireball first.
    Enemy* first = PlaceEnemy("Spider", 100.0f, 50.0f);
    Enemy* second = PlaceEnemy("Spider", 104.0f, 50.0f);
    GameObject* fireball = Spawn("Fireball", 95.0f, 50.0f);
    // No frame runs between the two contacts, so the fireball's removal cannot be what spares the
    // second spider.
    Touch(fireball, first, 4);
    Touch(fireball, second, 4);
    EXPECT_EQ(first->health, 0);
    EXPECT_EQ(second->health, 1);
}

TEST_F(Attacks, ThePunchHurtsOnEveryContactWhileItOverlaps)
{
    Enemy* bolt = PlaceEnemy("Lightning", 100.0f, 50.0f);
    GameObject* punch = Spawn("CloseAttack", 95.0f, 50.0f);
    for (int contact = 0; contact < 3; ++contact)
    {
        Touch(punch, bolt, 4);
    }
    EXPECT_EQ(bolt->health, 1000 - 3 * 2);
}

TEST_F(Attacks, AShotFromTheFoxKillsASpiderThroughThePhysicsWorld)
{
    GameObject* ground = Spawn("Platform", 0.0f, 0.0f);
    GetTransform(ground)->SetScale(1000.0f, 10.0f);
    Enemy* spider = PlaceEnemy("Spider", 60.0f, 8.0f);
    spider->PlacedByState(60.0f, 8.0f);
    GetTransform(fox)->SetPosition(0.0f, 15.0f);
    // The spider is already walking during these frames, so changing their number shifts the
    // distance used for the timing below.
    Simulate(10);
    // The key is down and up again before a frame runs, so the shot cannot depend on it being held
    // during one.
    Keys({SDLK_SPACE}, Pressed);
    Keys({SDLK_SPACE}, Released);
    // Counts the frames the spider outlasts. 41.8 units at 210 a second take 11.94 frames, so 11
    // and 12 both pass, while a miss would give 30.
    int framesToHit = 0;
    Simulate(30,
             [&]
             {
                 if (spider->alive)
                 {
                     ++framesToHit;
                 }
             });
    EXPECT_FALSE(spider->alive);
    // The fireball's front starts at x = 11.5 and the spider's near side, walking to meet it, at about 53.3:
    // they close 210 units a second, so the hit comes in the twelfth frame.
    EXPECT_NEAR(framesToHit, (53.3f - 11.5f) / 210.0f * 60.0f, 1.0f);
    EXPECT_EQ(std::count_if(GameObjectManager::Get()->Objects().begin(),
                            GameObjectManager::Get()->Objects().end(),
                            [](GameObject* o) { return o && o->name == "Fireball"; }),
              0);
}

} // namespace
} // namespace PlayerTests

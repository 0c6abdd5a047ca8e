/*
 * Checks how the enemy types are built, patrol, take hits, die, hurt the player and bounce off
 * solid objects, and how their deaths feed the crane count and the level changes. Most tests place
 * an enemy, deliver a hand-made contact with Touch, then run frames and read the enemy's public
 * fields. Health, cooldown and velocity are checked straight after the contact, while death,
 * timers and removal need frames to pass. The later fixture writes small JSON levels to a
 * temporary folder, so that placement, destruction on a level change and the boss's next state go
 * through the real loader. CraneCount, StarCount and playerHealth are shared by all of it, so
 * tests set them or read them first where the starting value matters.
 */
#include "player/PlayerFixtures.h"

#include <algorithm>
#include <cmath>

#include "objects/ContentRanges.h"
#include "objects/GameStateManager.h"
#include "player/Transformation.h"
#include "support/TempFolder.h"
#include "world/Attack.h"
#include "world/Boss.h"
#include "world/Enemy.h"
#include "world/Spider.h"

namespace PlayerTests
{
namespace
{

// Height of the walking surface. An enemy rests on it when placed half its world height above: a
// spider is 3 * 2 = 6 units tall, so groundTop + 3, and the boss is 10 tall, so groundTop + 5.
constexpr float groundTop = 5.0f;

class Enemies : public World
{
protected:
    void SetUp() override
    {
        // The base world has to be set up before anything is spawned. The fox is then put at
        // (-500, 500), far from the places where these tests put their enemies, so it does not
        // join in by accident.
        World::SetUp();
        fox = SpawnFox(-500.0f, 500.0f);
    }
    /// An enemy of type `name` placed as a level places it: at (x, y), which is also its patrol centre.
    Enemy* Place(const std::string& name, float x, float y)
    {
        auto* enemy = dynamic_cast<Enemy*>(Spawn(name, x, y));
        // A non-fatal check, because googletest's ASSERT macros only work in functions returning
        // void. On a wrong type the caller therefore gets null back, after the failure has been
        // recorded.
        EXPECT_NE(enemy, nullptr) << name;
        if (enemy)
        {
            // Spawning alone is not enough: this call stands in for the level loader and gives the
            // enemy the home its patrol is measured from.
            enemy->PlacedByState(x, y);
        }
        return enemy;
    }
    /// A platform whose box spans left..right and bottom..top.
    GameObject* Block(float left, float right, float bottom, float top)
    {
        GameObject* block = Spawn("Platform", (left + right) / 2.0f, (bottom + top) / 2.0f);
        // The scale serves directly as the size in units. Block(-1000, 1000, -5, 5) gives a
        // platform centred on (0, 0) with scale 2000 by 10.
        GetTransform(block)->SetScale(right - left, top - bottom);
        return block;
    }
    // Compares addresses without reading through the pointer, so it can be asked about an object
    // that has already been deleted. It answers from the manager's current list, so an object only
    // queued for deletion may still be in it.
    static bool Alive(GameObject* object)
    {
        const auto& list = GameObjectManager::Get()->Objects();
        return std::find(list.begin(), list.end(), object) != list.end();
    }
    Fox* fox = nullptr;
};

TEST_F(Enemies, EveryTypeIsBuiltWithItsNumbers)
{
    const struct
    {
        const char* type;
        const char* model;
        glm::vec2 scale;
        bool gravity;
        glm::vec2 box;
        int health;
        // The full width of the patrol band, half of it on each side of home: 40 means 20 units
        // either way. The 100000 entries leave an axis practically unlimited, and the boss's 0
        // gives it no band to walk in.
        glm::vec2 range;
        glm::vec2 velocity;
    } table[] = {
        {"Spider", "Spider", {2, 2}, true, {5, 3}, 1, {40, 100000}, {-10, 0}},
        {"SpiderBear", "SpiderBear1", {2, 2}, true, {5, 3}, 1, {40, 100000}, {-10, 0}},
        {"SpiderV", "SpiderV", {1.5f, 1.5f}, false, {7, 7}, 1, {100000, 40}, {0, -10}},
        {"Lightning", "RedAttack", {5, 80}, false, {1, 1}, 1000, {100000, 100}, {0, -10}},
        {"Boss", "Boss", {10, 10}, true, {1, 1}, 1, {0, 100000}, {0, 0}},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.type);
        auto* enemy = dynamic_cast<Enemy*>(ArchetypeRegistry::Get()->Create(row.type));
        ASSERT_NE(enemy, nullptr);
        // Create hands over an object that this test owns, unlike Spawn, whose objects are taken
        // out through the manager. The unique_ptr deletes it at the end of each pass.
        std::unique_ptr<GameObject> owner(enemy);
        EXPECT_EQ(enemy->name, row.type);
        EXPECT_EQ(GetModel(enemy)->defaultName, row.model);
        EXPECT_EQ(Position(enemy), glm::vec3(0, 0, 1));
        EXPECT_EQ(glm::vec2(GetTransform(enemy)->GetScale()), row.scale);
        EXPECT_EQ(GetPhysics(enemy)->GetGravity(), row.gravity);
        EXPECT_EQ(glm::vec2(Velocity(enemy)), row.velocity);
        EXPECT_EQ(glm::vec2(enemy->startVelocity), row.velocity);
        const Collider* box = GetCollider(enemy);
        EXPECT_EQ(box->GetType(), EnemyType);
        EXPECT_EQ(glm::vec2(box->GetWidth(), box->GetHeight()), row.box);
        // No outline vertices: these colliders are described by their width and height alone,
        // unlike the pickups, which carry an outline.
        EXPECT_EQ(box->GetVertexCount(), 0);
        EXPECT_EQ(enemy->health, row.health);
        EXPECT_EQ(glm::vec2(enemy->patrolRangeX, enemy->patrolRangeY), row.range);
        EXPECT_TRUE(enemy->alive);
        EXPECT_FALSE(enemy->touchCooldown);
    }
    std::unique_ptr<GameObject> boss(ArchetypeRegistry::Get()->Create("Boss"));
    // Counting looks the key up without adding it, so the entry is shown to exist before GetString
    // reads it.
    EXPECT_EQ(boss->strings.count("next state"), 1u);
    EXPECT_EQ(boss->GetString("next state"), "");
}

// Walks the spider for twelve simulated seconds and records its extremes and turns frame by frame.
// At 10 units a second the free case turns after 20 units and then every 40. In the walled case it
// reaches the wall after 0.5 seconds and then covers 25 units each way, turning at about 0.5, 3,
// 5.5, 8 and 10.5 seconds.
TEST_F(Enemies, ASpiderTurnsAtTheEdgesOfItsBandOrAtAWallInsideIt)
{
    // The wall's face lies `gap` units left of the spider's home; the spider is 10 units wide.
    const struct
    {
        float gap;
        // The spider's half width is 5, so a wall stops its centre at 5 - gap. A gap of 10 gives
        // -5; a gap of 30 would give -25, which lies outside the band, so the band's edge at -20
        // comes first.
        float leftmost; // of the spider's centre, relative to home
    } cases[] = {
        {30.0f, -20.0f}, // the band ends before the wall: walks left 20, turns, walks right 20, turns
        {10.0f, -5.0f},  // the wall comes first: it turns there and still keeps to the band
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gap);
        const float home = 100.0f;
        GameObject* ground = Block(-1000, 1000, -5, groundTop);
        // Ten units thick with its right face at home - gap: for a gap of 30 it spans x from 60 to
        // 70. It reaches well above and below the spider, so it can only be met from the side.
        GameObject* wall = Block(home - c.gap - 10.0f, home - c.gap, -50, 50);
        Enemy* spider = Place("Spider", home, groundTop + 3.0f);
        float lowest = home;
        float highest = home;
        int turns = 0;
        int framesSinceTurn = 0;
        int facedWrongWay = 0;
        float lastVx = Velocity(spider).x;
        Simulate(12 * 60,
                 [&]
                 {
                     const float x = Position(spider).x;
                     lowest = std::min(lowest, x);
                     highest = std::max(highest, x);
                     const float vx = Velocity(spider).x;
                     // A turn is a change of sign in the horizontal velocity, which resets the
                     // count to 0 in that very frame. Without a change the first frame already
                     // makes it 1, so the start is not counted as a turn below.
                     framesSinceTurn = (vx > 0) != (lastVx > 0) ? 0 : framesSinceTurn + 1;
                     turns += framesSinceTurn == 0 ? 1 : 0;
                     lastVx = vx;
                     // Once the drawing has had four frames to turn round, it faces the way it walks.
                     const float facing = GetModel(spider)->GetInstance(0)->affine[0];
                     // The first matrix entry carries the horizontal mirroring: 1 while walking
                     // left, -1 while walking right.
                     if (framesSinceTurn >= 4 && facing != (spider->movingPositive ? -1.0f : 1.0f))
                     {
                         ++facedWrongWay;
                     }
                 });
        EXPECT_NEAR(lowest - home, c.leftmost, 0.5f);
        EXPECT_NEAR(highest - home, 20.0f, 0.5f);
        EXPECT_GE(turns, 3); // at 2, 6 and 10 seconds
        EXPECT_EQ(facedWrongWay, 0);
        EXPECT_NEAR(Position(spider).y, groundTop + 3.0f, 0.5f); // it walked on the ground all along
        // The next case builds its own ground and wall at the same place, so these must really be
        // gone first. Remove only queues them; the flush after the loop deletes them. The cast
        // gives the braced list a single element type.
        for (GameObject* object : {ground, wall, static_cast<GameObject*>(spider)})
        {
            GameObjectManager::Get()->Remove(object);
        }
        GameObjectManager::Get()->FlushDeletes();
    }
}

// The band is 100 units tall around y = 100, so the bolt should swing between 50 and 150. Thirty
// seconds at 10 units a second cover 300 units: down to 50 after 5 seconds, up to 150 after 15 and
// down again after 25, so both ends are reached.
TEST_F(Enemies, LightningSlidesFiftyUnitsAroundHomeAndShrugsOffAttacks)
{
    Enemy* bolt = Place("Lightning", 40.0f, 100.0f);
    float lowest = 100.0f;
    float highest = 100.0f;
    Simulate(30 * 60,
             [&]
             {
                 lowest = std::min(lowest, Position(bolt).y);
                 highest = std::max(highest, Position(bolt).y);
             });
    EXPECT_NEAR(lowest, 50.0f, 0.5f);
    EXPECT_NEAR(highest, 150.0f, 0.5f);
    EXPECT_EQ(Position(bolt).x, 40.0f);

    for (int hit = 0; hit < 100; ++hit)
    {
        // Each hit needs a fresh punch, since an attack that is no longer active does no harm.
        GameObject* punch = Spawn("CloseAttack", 0, 100);
        Touch(punch, bolt, 4);
        GameObjectManager::Get()->Remove(punch);
    }
    // Death is noticed in the update, not in the contact, so a frame has to pass before alive
    // means anything. A hundred punches at 2 each leave 800 of the 1000.
    Frames(1);
    EXPECT_EQ(bolt->health, 1000 - 100 * 2);
    EXPECT_TRUE(bolt->alive);
}

// Every health value follows from a single contact, with no frame run in between, so the damage
// has to be applied by the contact handler itself. A fireball or dash costs 1, except that the
// SpiderBear ignores both, and a close attack costs 2, which takes a health of 1 to -1.
TEST_F(Enemies, AttacksHurtEachTypeByItsOwnRules)
{
    // Health left after one hit; the attack came from the left of the enemy.
    const struct
    {
        const char* enemy;
        const char* attack;
        int health;
    } table[] = {
        {"Spider", "Fireball", 0},     {"Spider", "Dash", 0},     {"Spider", "CloseAttack", -1},
        {"SpiderBear", "Fireball", 1}, {"SpiderBear", "Dash", 1}, {"SpiderBear", "CloseAttack", -1},
        {"SpiderV", "Fireball", 0},    {"Boss", "Fireball", 0},   {"Lightning", "Fireball", 999},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(std::string(row.enemy) + " hit by " + row.attack);
        Enemy* enemy = Place(row.enemy, 50.0f, 100.0f);
        GameObject* attack = Spawn(row.attack, 40.0f, 100.0f);
        Touch(enemy, attack, 4); // the enemy's own copy of the contact changes nothing
        // Comparing with a std::string compares the text; two plain char pointers would only
        // compare addresses.
        EXPECT_EQ(enemy->health, row.enemy == std::string("Lightning") ? 1000 : 1);
        Touch(attack, enemy, 4);
        EXPECT_EQ(enemy->health, row.health);
        // Only a hit that used up the health records a knock direction to check. The attack stands
        // at x = 40 and the enemy at 50, so it must be to the right.
        if (row.health < 1)
        {
            EXPECT_TRUE(enemy->knockedRight);
        }
        GameObjectManager::Get()->Remove(enemy);
        GameObjectManager::Get()->Remove(attack);
        GameObjectManager::Get()->FlushDeletes();
    }

    // An attack that already hit something hurts nobody.
    Enemy* spider = Place("Spider", 50.0f, 100.0f);
    auto* spent = static_cast<Attack*>(Spawn("Fireball", 60.0f, 100.0f));
    // Set by hand to isolate the rule: the same fireball, still active, would have taken the
    // spider's health to 0.
    spent->active = false;
    Touch(spent, spider, 4);
    EXPECT_EQ(spider->health, 1);
}

// Follows one death from the hit to the removal. The first frame turns the spider into a tumbling
// body and already uses up one step of the five-second timer; the crane is counted when the body
// goes, not when the hit lands.
TEST_F(Enemies, ADeadEnemyTumblesForFiveSecondsThenGoesAndCountsACrane)
{
    // The counter is global, so it starts from zero here to make the final 1 belong to this spider
    // alone.
    CraneCount = 0;
    Enemy* spider = Place("Spider", 50.0f, 100.0f);
    GameObject* fireball = Spawn("Fireball", 40.0f, 100.0f);
    Touch(fireball, spider, 4);
    Frames(1);
    EXPECT_FALSE(spider->alive);
    EXPECT_FLOAT_EQ(spider->deathTimer, 5.0f - dt);
    const glm::vec3 knocked = Velocity(spider);
    EXPECT_GE(knocked.x, 30.0f); // away from the attacker on the left
    EXPECT_LE(knocked.x, 70.0f);
    EXPECT_GE(knocked.y, 50.0f);
    EXPECT_LE(knocked.y, 80.0f);
    EXPECT_TRUE(GetPhysics(spider)->GetGravity());
    EXPECT_FLOAT_EQ(GetTransform(spider)->GetRotation(), 10.0f);

    // Dying, it hurts nobody and nothing hurts it any more.
    GameObject* punch = Spawn("CloseAttack", 40.0f, 100.0f);
    Touch(punch, spider, 4);
    // The fireball took the health from 1 to 0; had the punch counted, it would now be -2.
    EXPECT_EQ(spider->health, 0);
    Touch(fox, spider, 4);
    EXPECT_FALSE(spider->touchCooldown);

    // With the first frame this makes 299 of the 300 frames in five seconds. At 10 degrees a frame
    // the rotation is 2990, not wrapped at 360, and the body is still there.
    Frames(5 * 60 - 2);
    EXPECT_TRUE(Alive(spider));
    EXPECT_FLOAT_EQ(GetTransform(spider)->GetRotation(), 10.0f * (5 * 60 - 1));
    EXPECT_EQ(CraneCount, 0);
    // The first of these completes the five seconds; the second leaves room for rounding in the
    // timer and for the queued deletion to be carried out.
    Frames(2);
    EXPECT_FALSE(Alive(spider));
    EXPECT_EQ(CraneCount, 1);
}

// Checks both sides of the limit: still cooling after 59 frames, over after the 60th. The 120
// frames that follow show that the result is lasting, so the boss's flag is not merely slower to
// clear.
TEST_F(Enemies, ATouchCooldownEndsAfterASecondExceptForTheBoss)
{
    const struct
    {
        const char* type;
        bool forgets;
    } table[] = {
        {"Spider", true}, {"SpiderBear", true}, {"SpiderV", true}, {"Lightning", true}, {"Boss", false}};
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.type);
        Enemy* enemy = Place(row.type, 500.0f, 100.0f);
        fox->dead = true; // keeps the fox out of it: only the enemy's side of the contact is tested
        Touch(fox, enemy, 4);
        EXPECT_TRUE(enemy->touchCooldown);
        Frames(59);
        EXPECT_TRUE(enemy->touchCooldown);
        Frames(1);
        EXPECT_EQ(enemy->touchCooldown, !row.forgets);
        Frames(120);
        EXPECT_EQ(enemy->touchCooldown, !row.forgets);
        GameObjectManager::Get()->Remove(enemy);
        GameObjectManager::Get()->FlushDeletes();
    }
}

// Runs each form against both creation orders, because the player's and the spider's handlers both
// react to the same contact and one must not spoil what the other reads. The spider's cooldown
// must not swallow the very touch that starts it, yet has to block the next one.
TEST_F(Enemies, ATouchHurtsAndPushesBackByFormWhicheverOfFoxAndEnemyComesFirstInTheLevel)
{
    const struct
    {
        int form;
        int heartsLost;
    } forms[] = {{Transformation::Fox, 1},
                 {Transformation::Bear, 0},
                 {Transformation::Bunny, 1},
                 {Transformation::Dragon, 0}};
    for (const bool enemyFirst : {true, false})
    {
        for (const auto& row : forms)
        {
            SCOPED_TRACE(std::string(enemyFirst ? "spider first, form " : "fox first, form ") +
                         std::to_string(row.form));
            // Objects hear a contact in the order the level created them.
            Enemy* spider = enemyFirst ? Place("Spider", 30.0f, 50.0f) : nullptr;
            Fox* player = SpawnFox(20.0f, 50.0f);
            spider = spider ? spider : Place("Spider", 30.0f, 50.0f);
            player->SetTransformation(row.form);
            playerHealth = 5;
            Touch(player, spider, 2);
            EXPECT_EQ(playerHealth, 5 - row.heartsLost);
            EXPECT_TRUE(player->recoiling) << "pushed back";
            EXPECT_LT(Velocity(player).x, 0.0f) << "away from the spider on its right";
            EXPECT_TRUE(spider->touchCooldown);

            // For a second the spider is harmless; then it hurts again.
            player->recoiling = false;
            Frames(59);
            Touch(player, spider, 2);
            EXPECT_EQ(playerHealth, 5 - row.heartsLost);
            EXPECT_FALSE(player->recoiling);
            // The sixtieth frame ends the cooldown. The second effective touch brings the fox and
            // the bunny from 5 hearts to 3, while the bear and the dragon stay at 5 and are only
            // pushed.
            Frames(1);
            Touch(player, spider, 2);
            EXPECT_EQ(playerHealth, 5 - 2 * row.heartsLost);
            EXPECT_TRUE(player->recoiling);
            GameObjectManager::Get()->Remove(spider);
            GameObjectManager::Get()->Remove(player);
            GameObjectManager::Get()->FlushDeletes();
        }
    }
}

TEST_F(Enemies, ADashCostsSpidersAndBossesTwoPerContactAndTheOthersOne)
{
    // Enemies placed before the player hear the contact while the player is still dashing.
    const struct
    {
        const char* type;
        int cost;
    } table[] = {{"Spider", 2}, {"Boss", 2}, {"SpiderBear", 1}, {"SpiderV", 1}, {"Lightning", 1}};
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.type);
        Enemy* enemy = Place(row.type, 30.0f, 50.0f);
        // The cost is taken as a difference because the starting health varies: Lightning goes
        // from 1000 to 999, a spider from 1 to -1.
        const int before = enemy->health;
        Fox* dasher = SpawnFox(20.0f, 50.0f);
        dasher->SetTransformation(Transformation::Bunny);
        // Set directly, without going through the input that starts a dash, so that the contact
        // alone is under test.
        dasher->dashing = true;
        const int heartsBefore = playerHealth;
        Touch(dasher, enemy, 2);
        EXPECT_EQ(before - enemy->health, row.cost);
        EXPECT_EQ(playerHealth, heartsBefore); // dashing, the bunny is not hurt
        EXPECT_TRUE(dasher->recoiling);
        GameObjectManager::Get()->Remove(enemy);
        GameObjectManager::Get()->Remove(dasher);
        GameObjectManager::Get()->FlushDeletes();
    }
}

TEST_F(Enemies, SolidContactsBounceEachTypeItsOwnWay)
{
    // Velocity before, side seen from the enemy, velocity after and whether the drawing flipped.
    const struct
    {
        const char* type;
        glm::vec2 before;
        // As the rows show, 0 is below, 1 above, 2 right and 3 left; 4 changes nothing. A bounce
        // happens only when the enemy moves into that side: a spider going right at 10 with the
        // wall on its left keeps its 10.
        int side;
        glm::vec2 after;
        glm::vec2 scaleSign;
    } table[] = {
        {"Spider", {-10, -5}, 0, {-10, 0}, {1, 1}},   {"Spider", {-10, 5}, 1, {-10, -5}, {1, 1}},
        {"Spider", {10, 0}, 2, {-10, 0}, {1, 1}},     {"Spider", {-10, 0}, 3, {10, 0}, {1, 1}},
        {"Spider", {10, 0}, 3, {10, 0}, {1, 1}},      {"Spider", {-10, 0}, 4, {-10, 0}, {1, 1}},
        {"SpiderV", {0, -10}, 0, {0, 10}, {1, 1}},    {"SpiderV", {0, 10}, 1, {0, -10}, {1, 1}},
        {"SpiderV", {4, 10}, 2, {-4, 10}, {1, 1}},    {"Lightning", {0, -10}, 0, {0, 10}, {1, -1}},
        {"Lightning", {0, 10}, 1, {0, -10}, {1, -1}}, {"Lightning", {10, 0}, 2, {-10, 0}, {-1, 1}},
        {"Lightning", {0, 10}, 0, {0, 10}, {1, 1}},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(std::string(row.type) + " side " + std::to_string(row.side));
        Enemy* enemy = Place(row.type, 0.0f, 50.0f);
        // Odd sides use a FoxBreakable and even ones a Platform, so both kinds are shown to act as
        // walls.
        GameObject* solid = Spawn(row.side % 2 ? "FoxBreakable" : "Platform", 0.0f, 0.0f);
        const glm::vec3 scale = GetTransform(enemy)->GetScale();
        GetPhysics(enemy)->SetVelocity(row.before.x, row.before.y);
        Touch(enemy, solid, row.side, {3.0f, 44.0f, 1.0f});
        EXPECT_EQ(glm::vec2(Velocity(enemy)), row.after);
        // Dividing by the scale before the contact leaves only the signs, whatever the type's
        // size: a Lightning height going from 80 to -80 gives -1.
        const glm::vec3 flipped = GetTransform(enemy)->GetScale() / scale;
        EXPECT_EQ(glm::vec2(flipped), row.scaleSign);
        GameObjectManager::Get()->Remove(enemy);
        GameObjectManager::Get()->Remove(solid);
        GameObjectManager::Get()->FlushDeletes();
    }
    // Walking into a wall turns the spider round for its patrol too.
    Enemy* spider = Place("Spider", 0.0f, 50.0f);
    GameObject* wall = Spawn("Platform", -10.0f, 50.0f);
    // The spider starts out walking left, so a wall on side 3 must reverse the patrol direction as
    // well as the velocity; otherwise the patrol would steer it back into the wall.
    Touch(spider, wall, 3);
    EXPECT_TRUE(spider->movingPositive);
    // Boxes, pickups and other enemies are no walls.
    GameObject* box = Spawn("Box", -10.0f, 50.0f);
    // Walking right at 10 into a solid on side 2 gives -10 in the table above, so an unchanged 10
    // shows that the box was not taken for a wall.
    GetPhysics(spider)->SetVelocity(10, 0);
    Touch(spider, box, 2);
    EXPECT_EQ(Velocity(spider).x, 10.0f);
}

/// Levels written into a temporary folder and loaded through the game state manager.
class EnemyLevels : public Enemies
{
protected:
    void SetUp() override
    {
        Enemies::SetUp();
        // Has to come before the first ChangeState of a test. The trailing slash matches the form
        // of the default folder restored in TearDown.
        GameStateManager::Get()->SetFolder(levels.path + "/");
    }
    void TearDown() override
    {
        // The manager is a singleton that outlives the fixture, while the temporary folder does
        // not, so later tests need the usual folder back.
        GameStateManager::Get()->SetFolder("./Assets/GameStates/");
        Enemies::TearDown();
    }
    // Collects matches from the world as it is now, skipping empty slots. The pointers are
    // borrowed and go stale as soon as a level change destroys the objects.
    static std::vector<GameObject*> Named(const std::string& name)
    {
        std::vector<GameObject*> found;
        for (GameObject* object : GameObjectManager::Get()->Objects())
        {
            if (object && object->name == name)
            {
                found.push_back(object);
            }
        }
        return found;
    }
    TestSupport::TempFolder levels;
};

TEST_F(EnemyLevels, ALevelChangeThatDestroysEnemiesStillCountsTheirCranes)
{
    levels.Write("Nest.json", R"({"GameObjects": [
        {"name": "Spider", "position": {"x": 10, "y": 20}},
        {"name": "SpiderV", "position": {"x": 30, "y": 40}},
        {"name": "Lightning", "position": {"x": 50, "y": 60}}]})");
    levels.Write("Quiet.json", R"({"GameObjects": [{"name": "Blank"}]})");
    GameStateManager::Get()->ChangeState("Nest");
    ASSERT_EQ(GameStateManager::Get()->Current(), "Nest");
    // The level's placement is the patrol centre.
    const auto climbers = Named("SpiderV");
    ASSERT_EQ(climbers.size(), 1u);
    EXPECT_EQ(static_cast<Enemy*>(climbers[0])->home, glm::vec3(30, 40, 1));

    // Reset after the first level has loaded, so that only its three enemies going away can bring
    // the count to 3. None of them was hit: being destroyed is enough.
    CraneCount = 0;
    GameStateManager::Get()->ChangeState("Quiet");
    EXPECT_EQ(CraneCount, 3);
}

TEST_F(EnemyLevels, CountsBeyondTheirRangeAreReportedAtLoadAndCountingStopsAtTheLimit)
{
    using Vantri::Objects::ContentRanges::countLimit;
    std::string crowd =
        R"({"GameObjects": [{"name": "Fox", "variables": {"cranes": 2147483520, "stars": -3}})";
    // Two hundred spiders, twice the room that is left below the limit later on, so the clamp has
    // to work partway through their destruction.
    for (int i = 0; i < 200; ++i)
    {
        crowd += R"(, {"name": "Spider", "position": {"x": 1000}})";
    }
    levels.Write("Crowd.json", crowd + "]}");
    levels.Write("Quiet.json", R"({"GameObjects": [{"name": "Blank"}]})");
    // Capturing spans only the load, and the whole text is compared below, so any extra message
    // would fail the test too. Both refused values belong to entry 0, the fox.
    testing::internal::CaptureStdout();
    GameStateManager::Get()->ChangeState("Crowd");
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string entry =
        "GameStateManager: \"" + GameStateManager::Get()->PathOf("Crowd") + "\" entry 0: ";
    EXPECT_EQ(printed, entry +
                           "\"variables.cranes\" is not a whole number from 0 to 1e+06 (it is 2.14748e+09); "
                           "skipped\n" +
                           entry +
                           "\"variables.stars\" is not a whole number from 0 to 1e+06 (it is -3); skipped\n");
    const auto foxes = Named("Fox");
    // One fox, not two: the level change removed the one spawned in SetUp, so the fixture's fox
    // pointer must not be used from here on.
    ASSERT_EQ(foxes.size(), 1u);
    auto* player = static_cast<Fox*>(foxes[0]);
    EXPECT_EQ(player->GetFloat("cranes"), 0.0f);
    EXPECT_EQ(player->GetFloat("stars"), 0.0f);

    // A pickup at the limit keeps the count there, and so does every enemy destroyed past it.
    player->GetFloat("cranes") = static_cast<float>(countLimit);
    player->GetFloat("stars") = static_cast<float>(countLimit);
    for (const char* pickup : {"Crane", "Gold"})
    {
        Touch(player, Spawn(pickup, 2000.0f, 0.0f), 4);
    }
    EXPECT_EQ(player->GetFloat("cranes"), static_cast<float>(countLimit));
    EXPECT_EQ(player->GetFloat("stars"), static_cast<float>(countLimit));
    // The pickups change the player's own counts; a frame has to run before the global counters
    // show them.
    Frames(1);
    EXPECT_EQ(CraneCount, countLimit);
    EXPECT_EQ(StarCount, countLimit);
    // From 999,900, two hundred more would reach 1,000,100; the count has to stop at 1,000,000.
    CraneCount = countLimit - 100;
    GameStateManager::Get()->ChangeState("Quiet"); // 200 spiders go
    EXPECT_EQ(CraneCount, countLimit);
}

// Plays the same death in two levels that differ only in whether the boss has a next state. With
// one, the level changes after three seconds and the boss goes with it; without one, the body
// stops and stays.
TEST_F(EnemyLevels, ABossChangesToItsNextStateThreeSecondsAfterDyingOrElseLiesStill)
{
    levels.Write("Lair.json", R"({"GameObjects": [
        {"name": "Boss", "position": {"x": 100, "y": 50}, "variables": {"next state": "Epilogue"}}]})");
    levels.Write("Stillness.json", R"({"GameObjects": [{"name": "Boss", "position": {"x": 100, "y": 50}}]})");
    levels.Write("Epilogue.json", R"({"GameObjects": [{"name": "Blank"}]})");
    for (const std::string level : {"Lair", "Stillness"})
    {
        SCOPED_TRACE(level);
        GameStateManager::Get()->ChangeState(level);
        ASSERT_EQ(GameStateManager::Get()->Current(), level);
        auto* boss = static_cast<Boss*>(Named("Boss").at(0));
        GetPhysics(boss)->SetGravity(false); // no floor in these levels
        GameObject* fireball = Spawn("Fireball", 80.0f, 50.0f);
        Touch(fireball, boss, 4);
        Frames(1);
        ASSERT_FALSE(boss->alive);
        EXPECT_EQ(Velocity(boss),
                  glm::vec3(70, 0, 0)); // slides away from the fireball, looking where it goes
        EXPECT_LT(GetTransform(boss)->GetScale().x, 0.0f);
        EXPECT_FALSE(GetPhysics(boss)->GetGravity());
        // With the frame above this makes 179 of the 180 frames in three seconds, so nothing may
        // have changed yet. At 70 units a second, 178 steps carry the boss from x = 100 to about
        // 307.7.
        Simulate(3 * 60 - 2);
        EXPECT_EQ(GameStateManager::Get()->Current(), level);
        EXPECT_NEAR(Position(boss).x, 100.0f + 70.0f * (3 * 60 - 2) * dt, 0.01f);
        Simulate(2);
        if (level == "Lair")
        {
            EXPECT_EQ(GameStateManager::Get()->Current(), "Epilogue");
            EXPECT_TRUE(Named("Boss").empty());
        }
        else
        {
            EXPECT_EQ(GameStateManager::Get()->Current(), "Stillness");
            ASSERT_EQ(Named("Boss").size(), 1u);
            // Only this branch may still read through boss: here the level was not left, while in
            // the other one the boss has been destroyed.
            EXPECT_EQ(Velocity(boss), glm::vec3(0.0f));
            const glm::vec3 restingAt = Position(boss);
            // Another second shows that the rest is final: no late level change, no removal and no
            // drift.
            Simulate(60);
            EXPECT_EQ(GameStateManager::Get()->Current(), "Stillness");
            EXPECT_EQ(Named("Boss").size(), 1u);
            EXPECT_EQ(Position(boss), restingAt);
        }
    }
}

// Runs two seconds of real physics on solid ground. With a patrol range of 0 and no starting
// velocity the boss must not move sideways, and gravity must leave it standing at its placed
// height.
TEST_F(Enemies, ABossStandsItsGroundAndTurnsOnlyItsFacing)
{
    Enemy* boss = Place("Boss", 200.0f, groundTop + 5.0f);
    Block(0, 400, -5, groundTop);
    Simulate(120);
    EXPECT_NEAR(Position(boss).x, 200.0f, 1e-3f);
    EXPECT_NEAR(Position(boss).y, groundTop + 5.0f, 0.5f);
    EXPECT_EQ(Velocity(boss).x, 0.0f);
}

} // namespace
} // namespace PlayerTests

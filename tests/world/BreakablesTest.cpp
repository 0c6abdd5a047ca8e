/*
 * Checks breakable walls: how they are shaped and tinted, which hitters break them, and that the
 * player can stand on them and be stopped by them. The hit table delivers contacts by hand, then
 * reads the manager's queue of pending deletes and the sound log before flushing, because the
 * flush destroys the objects. The last test runs whole simulated frames with a held key instead.
 * The manager owns what is spawned, so tests that reuse the world remove their objects and flush
 * between rounds.
 */
#include "player/PlayerFixtures.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "audio/Effects.h"
#include "engine/JsonFile.h"
#include "world/Attack.h"
#include "world/Breakable.h"

namespace PlayerTests
{
namespace
{

/// An attack of none of the player's three kinds.
class Stray : public Attack
{
public:
    // Has lifetime and damage left, so a wall that ignores it does so because of its kind and not
    // because the attack is spent.
    Stray() : Attack(0.0f, 0.0f, glm::vec3(0.0f))
    {
        name = "Stray";
        TakeShape(0.0f, 0.0f, glm::vec3(0.0f), 1.0f, 1.0f, 1.0f, 1.0f);
        lifetime = 1.0f;
        damage = 1;
    }
    GameObject* Clone() const override { return new Stray(); }
};

class Breakables : public World
{
protected:
    void SetUp() override
    {
        World::SetUp();
        fox = SpawnFox(-60.0f, 40.0f);
    }
    // True only between an object's removal and the next flush, which empties the queue. It
    // compares addresses and never reads the object.
    static bool Queued(GameObject* object)
    {
        const auto& queue = GameObjectManager::Get()->PendingDeletes();
        return std::find(queue.begin(), queue.end(), object) != queue.end();
    }
    // Destroys what is queued; pointers to those objects may be compared afterwards but not
    // followed.
    static void Forget() { GameObjectManager::Get()->FlushDeletes(); }
    Fox* fox = nullptr;
};

TEST_F(Breakables, EveryKindIsATintedSolidWallOfTheOneModel)
{
    const JsonFile file("./Assets/Models/BreakableWall.json");
    // A reference into the parsed file, so the file object must outlive it. Reading the colour
    // from there lets the model be recoloured without touching this test.
    const Json::Value& paper = file.root["meshinfo"][0]["color"];
    ASSERT_GT(paper.size(), 0u);
    std::vector<glm::vec3> tints;
    for (const char* kind : {"BreakableWall", "FoxBreakable", "BearBreakable", "BunnyBreakable"})
    {
        SCOPED_TRACE(kind);
        auto* wall = dynamic_cast<Breakable*>(Spawn(kind, 30.0f, 40.0f));
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->name, kind);
        EXPECT_EQ(Position(wall), glm::vec3(30, 40, 1));
        EXPECT_EQ(GetTransform(wall)->GetScale(), glm::vec3(5, 20, 1));
        EXPECT_FALSE(GetPhysics(wall)->GetGravity());
        EXPECT_EQ(Velocity(wall), glm::vec3(0.0f));
        const Collider* box = GetCollider(wall);
        EXPECT_EQ(box->GetType(), SolidType);
        EXPECT_EQ(glm::vec2(box->GetWidth(), box->GetHeight()), glm::vec2(1, 1));
        EXPECT_EQ(
            box->GetVertices(),
            (std::vector<glm::vec3>{{0.5f, 0.5f, 1}, {0.5f, -0.5f, 1}, {-0.5f, -0.5f, 1}, {-0.5f, 0.5f, 1}}));
        const Model* model = GetModel(wall);
        EXPECT_EQ(model->defaultName, "BreakableWall");
        // The paper of the file, multiplied by the kind's tint.
        const Colour drawn = model->GetInstance(0)->GetColours()[0];
        // The product is taken per channel: a red of 0.8 in the file under a tint of 0.5 would be
        // drawn as 0.4. Alpha has no tint and stays 1.
        const glm::vec3 tint = wall->Tint();
        EXPECT_NEAR(drawn.r, paper[0]["red"].asFloat() * tint.r, 1e-4f);
        EXPECT_NEAR(drawn.g, paper[0]["green"].asFloat() * tint.g, 1e-4f);
        EXPECT_NEAR(drawn.b, paper[0]["blue"].asFloat() * tint.b, 1e-4f);
        EXPECT_EQ(drawn.a, 1.0f);
        tints.push_back(tint);

        // A clone is the same kind of wall where this one stands.
        std::unique_ptr<GameObject> copy(wall->Clone());
        EXPECT_EQ(copy->name, kind);
        EXPECT_EQ(Position(copy.get()), glm::vec3(30, 40, 1));
    }
    for (std::size_t i = 0; i < tints.size(); ++i)
    {
        // Starting after i compares each pair once, six pairs for four kinds. Tints only 0.1 apart
        // in every channel have a distance of about 0.17 and fail.
        for (std::size_t j = i + 1; j < tints.size(); ++j)
        {
            EXPECT_GT(glm::length(tints[i] - tints[j]), 0.2f) << "two kinds look alike: " << i << ", " << j;
        }
    }
}

TEST_F(Breakables, ReloadingTheModelKeepsTheTint)
{
    auto* wall = static_cast<Breakable*>(Spawn("BearBreakable", 0.0f, 0.0f));
    // Copied by value before the reload, so the comparison does not depend on the model's old data
    // surviving Load.
    const Colour tinted = GetModel(wall)->GetInstance(0)->GetColours()[0];
    GetModel(wall)->Load("BreakableWall"); // as a level naming the model, or the editor, does
    // The tint is required after one update, not straight after Load.
    Frames(1);
    EXPECT_EQ(GetModel(wall)->GetInstance(0)->GetColours()[0], tinted);
}

// The punch breaks every kind and stays; a fireball or dash is used up whether or not it breaks
// the wall. The bear's wall alone also uses up a stray attack. The sound follows from the two
// flags: success when the wall breaks, failure when only the hitter goes, none when neither does.
TEST_F(Breakables, TheHitTableInColumnOrder)
{
    enum Sound
    {
        None,
        Success,
        Failure
    };
    const struct
    {
        const char* wall;
        const char* hitter;
        bool breaks;
        bool removesHitter;
        Sound sound;
    } table[] = {
        {"BreakableWall", "Fireball", true, true, Success},
        {"BreakableWall", "CloseAttack", true, false, Success},
        {"BreakableWall", "Dash", false, true, Failure},
        {"BreakableWall", "Stray", false, false, None},
        {"BreakableWall", "Fox", false, false, None},
        {"FoxBreakable", "Fireball", true, true, Success},
        {"FoxBreakable", "CloseAttack", true, false, Success},
        {"FoxBreakable", "Dash", false, true, Failure},
        {"FoxBreakable", "Stray", false, false, None},
        {"FoxBreakable", "Spider", false, false, None},
        {"BearBreakable", "Fireball", false, true, Failure},
        {"BearBreakable", "CloseAttack", true, false, Success},
        {"BearBreakable", "Dash", false, true, Failure},
        {"BearBreakable", "Stray", false, true, Failure},
        {"BearBreakable", "Box", false, false, None},
        {"BunnyBreakable", "Fireball", true, true, Success},
        {"BunnyBreakable", "CloseAttack", true, false, Success},
        {"BunnyBreakable", "Dash", true, true, Success},
        {"BunnyBreakable", "Stray", false, false, None},
        {"BunnyBreakable", "Fox", false, false, None},
    };
    EffectLog sounds;
    // A log that hears nothing would let the silent rows pass for the wrong reason.
    ASSERT_TRUE(sounds.Listening());
    for (const auto& row : table)
    {
        SCOPED_TRACE(std::string(row.wall) + " hit by " + row.hitter);
        sounds.Clear();
        auto* wall = static_cast<Breakable*>(Spawn(row.wall, 20.0f, 10.0f));
        // Stray is defined only for these tests, so it is built directly and handed to the
        // manager. Its place does not matter, as the contact is delivered by hand.
        GameObject* hitter = std::string(row.hitter) == "Stray" ? GameObjectManager::Get()->Add(new Stray())
                                                                : Spawn(row.hitter, 16.0f, 10.0f);
        Touch(wall, hitter, 3); // the wall's own copy of the contact does nothing
        EXPECT_TRUE(GameObjectManager::Get()->PendingDeletes().empty());
        // The hitter is on the wall's left, x 16 against 20, so its copy carries side 2 where the
        // wall's carried 3.
        Touch(hitter, wall, 2);
        EXPECT_EQ(Queued(wall), row.breaks);
        EXPECT_EQ(Queued(hitter), row.removesHitter);
        // Both ends of the range count, so either of two success sounds will do, and any of five
        // for failure.
        EXPECT_EQ(sounds.Played(Effects::BreakSuccess1, Effects::BreakSuccess1 + 1), row.sound == Success);
        EXPECT_EQ(sounds.Played(Effects::BreakFail1, Effects::BreakFail1 + 4), row.sound == Failure);
        Forget();
        // The cast gives both list entries the same type, which the braced list needs. A hitting
        // fox is a second one, so removing it leaves the fixture's alone.
        for (GameObject* object : {static_cast<GameObject*>(wall), hitter})
        {
            // After the flush an object may already be destroyed, so it is looked up by address
            // before Remove is called on it.
            if (!Queued(object) && std::count(GameObjectManager::Get()->Objects().begin(),
                                              GameObjectManager::Get()->Objects().end(), object))
            {
                GameObjectManager::Get()->Remove(object);
            }
        }
        Forget();
    }
}

TEST_F(Breakables, ThePlayerStandsOnAndIsStoppedByEveryKindWithoutBreakingIt)
{
    for (const char* kind : {"BreakableWall", "FoxBreakable", "BearBreakable", "BunnyBreakable"})
    {
        SCOPED_TRACE(kind);
        GameObject* ground = Spawn("Platform", 0.0f, 0.0f);
        GetTransform(ground)->SetScale(400.0f, 10.0f);
        // A wall of 5 x 20 standing on the ground, and a low one to stand on.
        GameObject* wall = Spawn(kind, 60.0f, 15.0f);
        // The step spans y 5 to 10 on the ground's top at 5, so the fox, whose half height is 10,
        // rests at 20.
        GameObject* step = Spawn(kind, -60.0f, 7.5f);
        GetTransform(step)->SetScale(40.0f, 5.0f);
        // The same fox serves all four rounds and ends each one against the wall, so its place and
        // speed are reset.
        GetTransform(fox)->SetPosition(-60.0f, 40.0f);
        GetPhysics(fox)->SetVelocity(0.0f, 0.0f);
        Simulate(90);
        EXPECT_TRUE(fox->grounded);
        EXPECT_NEAR(Position(fox).y, 20.0f, 0.5f); // on the step's top at 10
        Keys({SDLK_d}, Pressed);
        // From -60 to 47.5 is 107.5 units, so the fox must average at least 43 a second over these
        // 2.5 seconds.
        Simulate(150);
        Keys({SDLK_d}, Released);
        EXPECT_NEAR(Position(fox).x, 60.0f - 2.5f - 10.0f, 0.5f); // against the wall's left face
        EXPECT_NEAR(Position(fox).y, 15.0f, 0.5f);
        for (GameObject* object : {ground, wall, step})
        {
            // Finding each object exactly once shows that neither standing nor pushing broke a
            // wall, and that Remove gets a live pointer.
            EXPECT_EQ(std::count(GameObjectManager::Get()->Objects().begin(),
                                 GameObjectManager::Get()->Objects().end(), object),
                      1);
            GameObjectManager::Get()->Remove(object);
        }
        Forget();
    }
}

} // namespace
} // namespace PlayerTests

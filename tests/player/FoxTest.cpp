/*
 * Puts one fox into a small world and drives it by hand: a test sets the fox's flags, velocity and
 * position, feeds it a contact with Touch or key events with Keys, lets frames run where the
 * update matters, and reads back what changed. Table tests send many rows through the same fox, so
 * each pass first resets the state that the row before it left behind. Player health, the checkbox
 * values and the list of taken checkpoints live outside the fox, and tests that depend on them set
 * them first. Removing an object only queues it; FlushDeletes carries the removal out.
 */
#include "PlayerFixtures.h"

#include <algorithm>
#include <cmath>

#include "audio/Effects.h"
#include "graphics/Camera.h"
#include "objects/CheckboxValues.h"
#include "player/ControlBindings.h"
#include "player/Transformation.h"
#include "world/Attack.h"
#include "world/Blank.h"
#include "world/Enemy.h"

namespace PlayerTests
{
namespace
{

class FoxTest : public World
{
protected:
    // The base set-up comes first because the fox is spawned into the world it prepares. It runs
    // before each test, so flags changed on the fox in one test do not reach the next.
    void SetUp() override
    {
        World::SetUp();
        fox = SpawnFox(0.0f, 50.0f);
    }
    Fox* fox = nullptr;
};

// One contact and its expected outcome. The rows leave the incoming velocity on the free axis
// non-zero where it matters, so a reaction that stops both axes instead of one would show.
struct SideCase
{
    const char* other;
    // Where the contact lies, as the rows show: 0 is the fox standing on the thing, 1 its head
    // against the underside, 2 running right into it, 3 running left into it, and 4 an overlap
    // with no side, which neither stops nor moves the fox.
    int side;
    glm::vec3 velocity;    // before the contact
    glm::vec3 expectedV;   // after
    bool expectedGrounded; // after
    bool movedToImpact;    // the fox's position became the impact point on the contact axis
};

TEST_F(FoxTest, ReactsToSolidsCloudsAndBoxesBySide)
{
    const SideCase cases[] = {
        {"Platform", 0, {5, -30, 0}, {5, 0, 0}, true, true},
        {"Platform", 1, {5, 30, 0}, {5, 0, 0}, false, true},
        {"Platform", 2, {40, 0, 0}, {0, 0, 0}, false, true},
        {"Platform", 3, {-40, 0, 0}, {0, 0, 0}, false, true},
        {"Platform", 3, {40, 0, 0}, {40, 0, 0}, false, true}, // moving away keeps its speed
        {"Platform", 4, {1, 2, 0}, {1, 2, 0}, false, false},
        {"DroppingPlatform", 0, {0, -10, 0}, {0, 0, 0}, true, true},
        {"Cloud", 0, {0, -10, 0}, {0, 0, 0}, true, true},
        {"Cloud", 1, {0, 10, 0}, {0, 10, 0}, false, false}, // from below: passes through
        {"Cloud", 2, {10, 0, 0}, {10, 0, 0}, false, false}, // from the side: passes through
        {"Box", 0, {0, -10, 0}, {0, 0, 0}, true, true},
        {"Box", 2, {70, 0, 0}, {70, 0, 0}, false, true}, // pushing keeps the run speed
        // Every breakable is ground and wall alike.
        {"BearBreakable", 0, {5, -30, 0}, {5, 0, 0}, true, true},
        {"BunnyBreakable", 1, {5, 30, 0}, {5, 0, 0}, false, true},
        {"FoxBreakable", 2, {40, 0, 0}, {0, 0, 0}, false, true},
        {"BreakableWall", 3, {-40, 0, 0}, {0, 0, 0}, false, true},
    };
    for (const SideCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.other) + " side " + std::to_string(c.side));
        GameObject* other = Spawn(c.other, 0.0f, 0.0f);
        // Cleared for each row, or a landing in an earlier row would still read as grounded in a
        // row that expects false.
        fox->grounded = false;
        fox->collided = false;
        GetPhysics(fox)->SetVelocity(c.velocity);
        // The start (3, 50) and the impact point (7, 40) differ on both axes, so a snap can be
        // told from no move. A landing on side 0 must give y = 40, a wall on side 2 must give x =
        // 7, and a pass through a cloud must leave (3, 50).
        GetTransform(fox)->SetPosition(3.0f, 50.0f);
        Touch(fox, other, c.side, {7.0f, 40.0f, 1.0f});
        EXPECT_EQ(Velocity(fox), c.expectedV);
        EXPECT_EQ(fox->grounded, c.expectedGrounded);
        const glm::vec3 p = Position(fox);
        if (c.movedToImpact)
        {
            // Only the contact axis is checked here: y for sides 0 and 1, x for sides 2 and 3. No
            // row with side 4 expects a move.
            EXPECT_TRUE(c.side < 2 ? p.y == 40.0f : p.x == 7.0f) << p.x << "," << p.y;
        }
        else
        {
            EXPECT_EQ(p, glm::vec3(3.0f, 50.0f, 1.0f));
        }
        GameObjectManager::Get()->Remove(other);
        GameObjectManager::Get()->FlushDeletes();
    }
}

// Ground contact gives the dash back only once the dash is over. The first touch comes with
// dashing set and must leave dashUsed alone; the second, with dashing cleared, must reset it and
// ready the double jump too.
TEST_F(FoxTest, LandingRestoresTheDashButNotWhileDashing)
{
    GameObject* ground = Spawn("Platform", 0, 0);
    fox->dashUsed = true;
    fox->dashing = true;
    Touch(fox, ground, 0);
    EXPECT_TRUE(fox->dashUsed);
    fox->dashing = false;
    Touch(fox, ground, 0);
    EXPECT_FALSE(fox->dashUsed);
    EXPECT_TRUE(fox->doubleJumpReady);
}

// A pending hurt turns the next contact into a recoil whose direction depends on the side: down
// from a ceiling, away from a wall, and on side 4 backwards from where the fox faces. Each
// component is h = 0.5 * 122.5 = 61.25, so a fox facing right and hit on side 4 leaves at (-61.25,
// 61.25).
TEST_F(FoxTest, RecoilVelocitiesBySide)
{
    const float h = 0.5f * 122.5f;
    const struct
    {
        int side;
        bool facingLeft;
        glm::vec3 expected;
    } cases[] = {{1, false, {-h, -h, 0}}, {1, true, {h, -h, 0}},  {2, false, {-h, h, 0}},
                 {3, false, {h, h, 0}},   {4, false, {-h, h, 0}}, {4, true, {h, h, 0}}};
    GameObject* wall = Spawn("Platform", 0, 0);
    for (const auto& c : cases)
    {
        // The previous pass ended in a recoil, so recoiling is cleared and the hurt set again;
        // otherwise the check below could pass on the old flag.
        fox->recoiling = false;
        fox->hurtPending = true;
        fox->facingLeft = c.facingLeft;
        Touch(fox, wall, c.side, {1.0f, 2.0f, 1.0f});
        EXPECT_EQ(Velocity(fox), c.expected) << c.side;
        EXPECT_TRUE(fox->recoiling);
        EXPECT_FLOAT_EQ(fox->actionTimer, -0.6f);
        // The fox is placed 0.1 above the impact point's y of 2.
        EXPECT_FLOAT_EQ(Position(fox).y, 2.1f);
    }
    // Standing on the thing never recoils.
    fox->recoiling = false;
    fox->hurtPending = true;
    Touch(fox, wall, 0);
    EXPECT_FALSE(fox->recoiling);
}

// The dash takes its direction from the held keys. A diagonal is split at 0.5 radian rather than
// 45 degrees, so W and D together give about (107.5, 58.7), flatter than an even split but still
// 122.5 long.
TEST_F(FoxTest, BunnyDashDirectionsSplitDiagonalsByHalfARadian)
{
    const float s = 122.5f;
    const struct
    {
        std::initializer_list<SDL_Keycode> held;
        glm::vec2 expected;
    } cases[] = {
        {{SDLK_d}, {s, 0}},
        {{SDLK_a}, {-s, 0}},
        {{SDLK_s}, {0, -s}},
        {{SDLK_w, SDLK_d}, {s * std::cos(0.5f), s * std::sin(0.5f)}},
        {{SDLK_s, SDLK_a}, {-s * std::cos(0.5f), -s * std::sin(0.5f)}},
    };
    fox->SetTransformation(Transformation::Bunny);
    for (const auto& c : cases)
    {
        // The keys are pressed but not released between rows, so the held flags are cleared by
        // hand; a D left over from the first row would otherwise bend the later directions.
        fox->rightHeld = fox->leftHeld = fox->upHeld = fox->downHeld = false;
        fox->dashUsed = false;
        fox->grounded = false; // no jump from the "w"
        Keys(c.held, Pressed);
        Keys({SDLK_SPACE}, Pressed);
        EXPECT_TRUE(fox->dashing);
        // Gravity is off during the dash, as it would pull a level dash downwards.
        EXPECT_FALSE(GetPhysics(fox)->GetGravity());
        EXPECT_NEAR(Velocity(fox).x, c.expected.x, 1e-4f);
        EXPECT_NEAR(Velocity(fox).y, c.expected.y, 1e-4f);
    }
    // Spent until the next landing; without a direction there is no dash move at all.
    GetPhysics(fox)->SetVelocity(0, 0);
    // S and A still count as held from the last row, so only the spent dash can refuse this press.
    // With the velocity zeroed first, a refusal shows as exactly zero.
    Keys({SDLK_SPACE}, Pressed);
    EXPECT_EQ(Velocity(fox), glm::vec3(0.0f));
    fox->dashUsed = false;
    fox->rightHeld = fox->leftHeld = fox->upHeld = fox->downHeld = false;
    fox->dashing = false;
    Keys({SDLK_SPACE}, Pressed);
    EXPECT_FALSE(fox->dashing);
}

// The fireball flies at its own 200 units per second, while the punch and the bunny's dash attack
// start with the fox's own velocity, here (3, 4). No direction key is held, so the bunny's press
// does not change that velocity before it is compared.
TEST_F(FoxTest, AbilitySpawnsTheFormsAttack)
{
    const struct
    {
        int form;
        const char* attack;
        glm::vec2 offset; // from the fox at (0, 50), collider 20 x 20, scale 1
        glm::vec2 velocity;
    } cases[] = {
        {Transformation::Fox, "Fireball", {10, -5}, {200, 0}},
        {Transformation::Dragon, "Fireball", {10, -5}, {200, 0}},
        {Transformation::Bear, "CloseAttack", {10, 0}, {3, 4}},
        {Transformation::Bunny, "Dash", {20, 0}, {3, 4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attack);
        fox->SetTransformation(c.form);
        GetPhysics(fox)->SetVelocity(3, 4);
        GetTransform(fox)->SetPosition(0, 50);
        // Counted after the change of form, so the one extra object must come from the key press.
        // New objects go to the end of the list, which is why back() finds it.
        const std::size_t before = GameObjectManager::Get()->Objects().size();
        Keys({SDLK_SPACE}, Pressed);
        ASSERT_EQ(GameObjectManager::Get()->Objects().size(), before + 1);
        GameObject* spawned = GameObjectManager::Get()->Objects().back();
        ASSERT_NE(dynamic_cast<Attack*>(spawned), nullptr);
        EXPECT_EQ(spawned->name, c.attack);
        EXPECT_FALSE(spawned->saved);
        EXPECT_EQ(Position(spawned), glm::vec3(c.offset.x, 50 + c.offset.y, 1));
        EXPECT_EQ(Velocity(spawned), glm::vec3(c.velocity, 0));
    }
    // Facing left mirrors the fireball.
    fox->SetTransformation(Transformation::Fox);
    fox->facingLeft = true;
    Keys({SDLK_SPACE}, Pressed);
    GameObject* left = GameObjectManager::Get()->Objects().back();
    EXPECT_EQ(Velocity(left), glm::vec3(-200, 0, 0));
    EXPECT_LT(GetTransform(left)->GetScale().x, 0.0f);
}

// Three ways to lose a punch, each queuing one delete: a second press, letting the key go, and
// leaving the bear form. Nothing flushes the queue in this test, so its size grows 1, 2, 3 and
// shows that no punch is forgotten or removed twice.
TEST_F(FoxTest, ThePunchIsHeldUntilAbilityIsReleasedOrTheBearIsLeft)
{
    fox->SetTransformation(Transformation::Bear);
    Keys({SDLK_SPACE}, Pressed);
    ASSERT_NE(fox->punch, nullptr);
    GameObject* first = fox->punch;
    Keys({SDLK_SPACE}, Pressed); // a new punch replaces the old one
    EXPECT_NE(fox->punch, first);
    EXPECT_EQ(GameObjectManager::Get()->PendingDeletes().size(), 1u);
    Keys({SDLK_SPACE}, Released);
    EXPECT_EQ(fox->punch, nullptr);
    Keys({SDLK_SPACE}, Pressed);
    fox->SetTransformation(Transformation::Fox);
    EXPECT_EQ(fox->punch, nullptr);
    EXPECT_EQ(GameObjectManager::Get()->PendingDeletes().size(), 3u);
}

// The fox keeps a plain pointer to its punch, so it has to drop that pointer also when something
// other than the fox deletes the object.
TEST_F(FoxTest, APunchDeletedFromOutsideIsLetGoAndNeverReadAgain)
{
    fox->SetTransformation(Transformation::Bear);
    Keys({SDLK_SPACE}, Pressed);
    GameObject* held = fox->punch;
    ASSERT_NE(held, nullptr);
    // As the editor deletes a selected object: queued, then flushed.
    GameObjectManager::Get()->Remove(held);
    GameObjectManager::Get()->FlushDeletes();
    // An object made now may take the punch's memory; it must not be taken for the punch.
    GameObject* newcomer = Spawn("Crane", 300.0f, 300.0f);
    const glm::vec3 at = Position(newcomer);
    fox->Update(); // places the punch every frame: the sanitizer build stops here on a read of freed memory
    EXPECT_EQ(fox->punch, nullptr);
    EXPECT_EQ(Position(newcomer), at);
    Keys({SDLK_SPACE}, Released); // letting go of a punch that is gone removes nothing
    // The flush above emptied the queue, so an entry here could only come from the key release.
    EXPECT_TRUE(GameObjectManager::Get()->PendingDeletes().empty());
}

TEST_F(FoxTest, JumpsByFormAndTheBunnyJumpsOnceInTheAir)
{
    const struct
    {
        int form;
        bool jumps;
    } forms[] = {{Transformation::Fox, true},
                 {Transformation::Bear, false},
                 {Transformation::Bunny, true},
                 {Transformation::Dragon, false}};
    for (const auto& f : forms)
    {
        fox->SetTransformation(f.form);
        // Set for each form, since the jump before it may have ended the ground state; the bear
        // and the dragon must stay down even with ground under them.
        fox->grounded = true;
        GetPhysics(fox)->SetVelocity(0, 0);
        Keys({SDLK_w}, Pressed);
        EXPECT_EQ(Velocity(fox).y, f.jumps ? 120.0f : 0.0f) << f.form;
    }
    fox->SetTransformation(Transformation::Bunny);
    fox->grounded = false;
    // The air jump replaces the fall speed rather than adding to it: -50 becomes 120. It also uses
    // up the readiness, so the next press leaves -50 untouched.
    fox->doubleJumpReady = true;
    GetPhysics(fox)->SetVelocity(0, -50);
    Keys({SDLK_w}, Pressed);
    EXPECT_EQ(Velocity(fox).y, 120.0f);
    GetPhysics(fox)->SetVelocity(0, -50);
    Keys({SDLK_w}, Pressed);
    EXPECT_EQ(Velocity(fox).y, -50.0f);
}

TEST_F(FoxTest, RunsOnMovementTicksAndSlowsByFriction)
{
    Keys({SDLK_d}, Pressed);
    Frames(1);
    EXPECT_FLOAT_EQ(Velocity(fox).x, 70.0f);
    EXPECT_FALSE(fox->facingLeft);
    Keys({SDLK_d}, Released);
    fox->grounded = true;
    fox->landed = true; // still standing on something after this update
    Frames(1);
    EXPECT_FLOAT_EQ(Velocity(fox).x, 70.0f * 0.8f);
    Frames(1); // no contact since: airborne friction
    // Running at 70, the fox slows to 56 after one update on the ground (0.8) and to 53.2 after
    // one in the air (0.95). The contact flag lasts for one update, so standing has to be renewed
    // by a touch in each frame.
    EXPECT_FLOAT_EQ(Velocity(fox).x, 70.0f * 0.8f * 0.95f);
    Keys({SDLK_a}, Pressed);
    Frames(1);
    EXPECT_FLOAT_EQ(Velocity(fox).x, -70.0f);
    EXPECT_TRUE(fox->facingLeft);
}

// Each cause of death is tried alone: first a position just below -5000 with health left, then
// zero health at the checkpoint. A single frame must cover both the death and the respawn, with
// speed cleared and health back to 5.
TEST_F(FoxTest, DiesBelowTheWorldOrWithoutHealthAndRespawnsAtTheCheckpoint)
{
    fox->checkpoint = {30.0f, 60.0f, 1.0f};
    for (int situation = 0; situation < 2; ++situation)
    {
        GetPhysics(fox)->SetVelocity(10, -400);
        if (situation == 0)
        {
            GetTransform(fox)->SetPosition(0, -5001);
        }
        else
        {
            playerHealth = 0;
        }
        Frames(1);
        EXPECT_EQ(Position(fox), glm::vec3(30, 60, 1)) << situation;
        EXPECT_EQ(Velocity(fox), glm::vec3(0));
        EXPECT_EQ(playerHealth, 5);
        // Cleared by hand so that the second pass starts with a living fox.
        fox->dead = false;
    }
}

// A touch refills the health in each row, but the respawn point moves only if both x and y differ
// from the stored one. At (10, 99) the x matches the stored (10, 10), so it stays; (40, 50)
// differs on both and is taken. That row comes last because it changes what the others compare
// with.
TEST_F(FoxTest, CheckpointsMustDifferOnBothAxes)
{
    // A bare object with the right name is enough, as the fox tells what it touches by name.
    GameObject* flag = GameObjectManager::Get()->Add(new Blank(0, 0));
    flag->name = "Checkpoint";
    fox->checkpoint = {10, 10, 1};
    const struct
    {
        glm::vec2 at;
        glm::vec2 expected;
    } cases[] = {{{10, 99}, {10, 10}}, {{99, 10}, {10, 10}}, {{40, 50}, {40, 50}}};
    for (const auto& c : cases)
    {
        playerHealth = 2;
        GetTransform(flag)->SetPosition(c.at.x, c.at.y);
        Touch(fox, flag, 4);
        EXPECT_EQ(playerHealth, 5);
        EXPECT_EQ(glm::vec2(fox->checkpoint), c.expected);
    }
}

TEST_F(FoxTest, ACheckpointIsTakenOnceWhenItBecomesTheRespawnPointEvenInsideTwoAtOnce)
{
    GameObject* first = Spawn("Checkpoint", 40.0f, 50.0f);
    GameObject* second = Spawn("Checkpoint", 45.0f, 55.0f); // overlapping the first
    fox->checkpoint = {0, 0, 1};
    // The list outlives a single fox, so entries from earlier tests would spoil the exact
    // comparison below.
    CheckpointsTaken.clear();
    const auto taken = []
    { return std::vector<glm::vec2>(CheckpointsTaken.begin(), CheckpointsTaken.end()); };
    // The fox stands inside both for 70 frames: each becomes the respawn point once, in the order touched.
    for (int frame = 0; frame < 70; ++frame)
    {
        Touch(fox, first, 4);
        Touch(fox, second, 4);
        Frames(1);
    }
    // The two points differ on both axes, so without a memory of which checkpoints the fox is
    // already inside, each touch would replace the other's point and 70 frames would record 140
    // entries instead of 2.
    EXPECT_EQ(taken(), (std::vector<glm::vec2>{{40, 50}, {45, 55}}));
    EXPECT_EQ(glm::vec2(fox->checkpoint), glm::vec2(45, 55));

    // Left, and entered again: the first is the respawn point again, and recorded again.
    Frames(2);
    for (int frame = 0; frame < 10; ++frame)
    {
        Touch(fox, first, 4);
        Frames(1);
    }
    EXPECT_EQ(taken(), (std::vector<glm::vec2>{{40, 50}, {45, 55}, {40, 50}}));
    EXPECT_EQ(glm::vec2(fox->checkpoint), glm::vec2(40, 50));
}

// One object is renamed for each pickup or hazard, so the name alone selects the reaction. It
// stays in place after being touched, which is why two touches count as 2.
TEST_F(FoxTest, PickupsCountAndHazardsKill)
{
    GameObject* thing = GameObjectManager::Get()->Add(new Blank(0, 0));
    const struct
    {
        const char* name;
        const char* counter;
    } pickups[] = {{"Crane", "cranes"}, {"Gold", "stars"}};
    for (const auto& p : pickups)
    {
        thing->name = p.name;
        Touch(fox, thing, 4);
        Touch(fox, thing, 4);
        EXPECT_EQ(fox->GetFloat(p.counter), 2.0f) << p.name;
    }
    thing->name = "Heart";
    playerHealth = 5;
    Touch(fox, thing, 4);
    EXPECT_EQ(playerHealth, 6); // no upper limit here
    thing->name = "Mushroom";
    GetPhysics(fox)->SetVelocity(4, -30);
    Touch(fox, thing, 0);
    // The bounce sets the vertical speed to 193 instead of adding to the fall of -30, and leaves
    // the sideways 4 alone.
    EXPECT_EQ(Velocity(fox), glm::vec3(4, 193, 0));
    EXPECT_TRUE(fox->doubleJumpReady);
    thing->name = "Death";
    Touch(fox, thing, 2);
    EXPECT_TRUE(fox->dead);
    // A failed EXPECT does not end the test, so the flag is set again here to keep the last check
    // independent of the one above.
    fox->dead = true;
    thing->name = "Crane";
    Touch(fox, thing, 4); // contacts are ignored while dead
    EXPECT_EQ(fox->GetFloat("cranes"), 2.0f);
}

TEST_F(FoxTest, OnlyGroundUnderTheFoxKeepsItAbleToJump)
{
    // Touched on `side` during a frame: is the fox still standing (and able to jump) after its update?
    const struct
    {
        const char* other;
        int side;
        bool standing;
    } table[] = {
        {"Platform", 0, true},
        {"Platform", 1, false},
        {"Platform", 2, false},
        {"Platform", 3, false},
        {"FoxBreakable", 0, true},
        {"FoxBreakable", 2, false},
        {"Box", 0, true},
        {"Box", 3, false},
        {"Cloud", 0, true},
        {"Cloud", 1, false},
        {"DroppingPlatform", 2, false},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(std::string(row.other) + " side " + std::to_string(row.side));
        GameObject* other = Spawn(row.other, 0.0f, 0.0f);
        fox->grounded = true; // it jumped from the ground and now touches only this
        GetPhysics(fox)->SetVelocity(0, 0);
        Touch(fox, other, row.side, {0.0f, 50.0f, 1.0f});
        // The update settles whether the fox still stands: it starts the frame grounded and must
        // lose that unless the contact was on side 0.
        Frames(1);
        EXPECT_EQ(fox->grounded, row.standing);
        // A slow fall tells the outcomes apart: a jump gives 120, a refused one leaves -10.
        GetPhysics(fox)->SetVelocity(0, -10);
        Keys({SDLK_w}, Pressed);
        Keys({SDLK_w}, Released);
        EXPECT_EQ(Velocity(fox).y, row.standing ? 120.0f : -10.0f);
        GameObjectManager::Get()->Remove(other);
        GameObjectManager::Get()->FlushDeletes();
    }
}

// Being hurt and losing a heart are separate. The bear and the dragon keep all 5 hearts but are
// knocked back like the others, and the bear still cries out; the dragon makes none of the sounds
// checked here.
TEST_F(FoxTest, AnEnemyHurtsByFormAndKnocksTheFoxBack)
{
    const float h = 0.5f * 122.5f;
    const struct
    {
        int form;
        int heartsLost;
        int firstCry; // the first of the form's own damage sounds; -1 for none
    } table[] = {
        {Transformation::Fox, 1, Effects::FoxDamaged1},
        {Transformation::Bear, 0, Effects::BearDamaged1},
        {Transformation::Bunny, 1, Effects::BunnyDamaged1},
        {Transformation::Dragon, 0, -1},
    };
    EffectLog sounds;
    // Without a working log nothing would count as played, and the rows that expect silence would
    // pass for no reason.
    ASSERT_TRUE(sounds.Listening());
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.form);
        sounds.Clear();
        fox->SetTransformation(row.form);
        fox->recoiling = false;
        fox->facingLeft = false;
        playerHealth = 5;
        // Placed after the fox, the spider hears of the contact after it: it hurts before its cooldown
        // starts.
        auto* spider = static_cast<Enemy*>(Spawn("Spider", 12.0f, 50.0f));
        GetTransform(fox)->SetPosition(0.0f, 50.0f);
        Touch(fox, spider, 4, {1.0f, 50.0f, 1.0f});
        EXPECT_EQ(playerHealth, 5 - row.heartsLost);
        EXPECT_TRUE(fox->recoiling);
        EXPECT_FALSE(fox->hurtPending);
        EXPECT_EQ(Velocity(fox), glm::vec3(-h, h, 0)); // thrown back and up, away from where it faces
        EXPECT_EQ(Position(fox), glm::vec3(1.0f, 50.1f, 1.0f));
        EXPECT_EQ(spider->health, 1);
        EXPECT_EQ(sounds.Played(Effects::PaperHit1, Effects::PaperTear), row.firstCry >= 0);
        // Only the form's own cry.
        const std::pair<int, int> cries[] = {{Effects::FoxDamaged1, Effects::FoxDamaged3},
                                             {Effects::BearDamaged1, Effects::BearDamaged3},
                                             {Effects::BunnyDamaged1, Effects::BunnyDamaged6}};
        for (const auto& [first, last] : cries)
        {
            // Equality checks both directions at once: the form's own range must have sounded and
            // the other two must not. The dragon's -1 matches no range, so all three must be
            // silent.
            EXPECT_EQ(sounds.Played(first, last), first == row.firstCry) << first;
        }

        // In its cooldown the spider hurts nobody, and a hurt that is not there knocks nothing back.
        fox->recoiling = false;
        Touch(fox, spider, 4);
        EXPECT_EQ(playerHealth, 5 - row.heartsLost);
        EXPECT_FALSE(fox->recoiling);
        GameObjectManager::Get()->Remove(spider);
        GameObjectManager::Get()->FlushDeletes();
    }
}

// Only the fox and the bunny are tried, as they are the forms that lose a heart to the same hit
// without the assist.
TEST_F(FoxTest, WithTheNoDamageAssistAHitKnocksTheFoxBackButCostsNoHeart)
{
    CheckboxValues["nodamage"] = true;
    for (const int form : {Transformation::Fox, Transformation::Bunny})
    {
        SCOPED_TRACE(form);
        fox->SetTransformation(form);
        fox->recoiling = false;
        playerHealth = 5;
        auto* spider = static_cast<Enemy*>(Spawn("Spider", 12.0f, 50.0f));
        GetTransform(fox)->SetPosition(0.0f, 50.0f);
        Touch(fox, spider, 4, {1.0f, 50.0f, 1.0f});
        EXPECT_EQ(playerHealth, 5);
        EXPECT_TRUE(fox->recoiling);
        GameObjectManager::Get()->Remove(spider);
        GameObjectManager::Get()->FlushDeletes();
    }
    // The value is shared with other tests, so it must be put back or their hits would cost no
    // hearts. The checks above do not end the test when they fail, so this line is still reached.
    CheckboxValues["nodamage"] = false;
}

TEST_F(FoxTest, ADeadEnemyHurtsNobody)
{
    auto* spider = static_cast<Enemy*>(Spawn("Spider", 12.0f, 50.0f));
    spider->alive = false;
    Touch(fox, spider, 4);
    EXPECT_EQ(playerHealth, 5);
    EXPECT_FALSE(fox->recoiling);
}

// The rows fit a tilt of -20 degrees times vy / jumpSpeed, held within 45 either way: -270 / 120
// gives exactly 45, and -2000 would give 333 but stops at 45. A form with jump speed 0 gets no
// tilt, which avoids a division by zero.
TEST_F(FoxTest, TheAirTiltStopsAt45Degrees)
{
    const struct
    {
        float vy;
        float jumpSpeed;
        float degrees;
    } table[] = {{120, 120, -20},  {-120, 120, 20}, {-270, 120, 45},
                 {-2000, 120, 45}, {900, 120, -45}, {-50, 0, 0}};
    for (const auto& row : table)
    {
        EXPECT_FLOAT_EQ(Fox::AirTilt(row.vy, row.jumpSpeed), row.degrees) << row.vy;
    }
}

TEST_F(FoxTest, TheCameraKeepsAFallingFoxInView)
{
    GetTransform(fox)->SetPosition(0.0f, 0.0f);
    GetPhysics(fox)->SetVelocity(150.0f, 0.0f);
    Camera::Get()->SetPosition(0.0f, 0.0f);
    int outOfView = 0;
    // The callback looks at each of the 360 frames, since the camera could lose the fox for a
    // moment and catch up before the end.
    Simulate(6 * 60,
             [&]
             {
                 const glm::vec3 p = Position(fox);
                 const glm::vec4& c = Camera::Get()->GetPosition();
                 // The whole 20 x 20 fox inside the view.
                 if (std::fabs(p.x - c.x) + 10.0f > Camera::Get()->GetWidth() / 2.0f ||
                     std::fabs(p.y - c.y) + 10.0f > Camera::Get()->GetHeight() / 2.0f)
                 {
                     ++outOfView;
                 }
             });
    // Six seconds at a gravity of 193 is a fall of about 3470 units: far enough to test the
    // camera, yet short of -5000, where a respawn would bring the fox back up.
    EXPECT_LT(Position(fox).y, -3000.0f); // it did fall far
    EXPECT_EQ(outOfView, 0);
}

TEST_F(FoxTest, AJumpThroughACloudFromBelowLandsOnTopOfIt)
{
    GameObject* ground = Spawn("Platform", 0.0f, 0.0f);
    GetTransform(ground)->SetScale(400.0f, 10.0f);
    // The cloud's box is 10 x 1 around (0, 2.5) at scale 1: its top at 30, 25 above the ground.
    Spawn("Cloud", 0.0f, 27.0f);
    GetTransform(fox)->SetPosition(0.0f, 15.0f);
    // Half a second to settle on the ground, because the jump below needs the fox grounded.
    Simulate(30);
    ASSERT_TRUE(fox->grounded);
    Keys({SDLK_w}, Pressed);
    Keys({SDLK_w}, Released);
    float highest = 0.0f;
    int framesPinned = 0;
    float lastY = Position(fox).y;
    int landedAt = -1;
    int frame = 0;
    Simulate(70,
             [&]
             {
                 ++frame;
                 const float y = Position(fox).y;
                 highest = std::max(highest, y);
                 // Counts frames in which the fox has upward speed but does not rise, the sign of
                 // a cloud that holds it from below instead of letting it through.
                 framesPinned += Velocity(fox).y > 0.0f && y <= lastY ? 1 : 0;
                 lastY = y;
                 // Keeps the first landing frame only. The fox's centre is at 15 on the ground and
                 // 40 on the cloud, so y > 30 rules out the ground.
                 if (landedAt < 0 && fox->grounded && y > 30.0f)
                 {
                     landedAt = frame;
                 }
             });
    EXPECT_EQ(framesPinned, 0);
    // The top of the jump is 15 + 14400 / 386, about 52.3, the same as with no cloud in the way.
    EXPECT_NEAR(highest, 15.0f + 120.0f * 120.0f / (2.0f * 193.0f), 1.5f);
    EXPECT_GT(landedAt, 0);
    // It lands on the top at 30 and rides it down as it starts to sink.
    EXPECT_NEAR(Position(fox).y, 40.0f, 3.0f);
}

} // namespace
} // namespace PlayerTests

// Items and triggers: the touch reactions, the mushroom's cooldown, the timed state change, the clone rules,
// what the editor shows and what a save keeps.
#include "player/PlayerFixtures.h"

#include <algorithm>
#include <string>

#include "audio/Effects.h"
#include "engine/JsonFile.h"
#include "graphics/GraphicsManager.h"
#include "graphics/ObjectDrawing.h"
#include "objects/GameStateManager.h"
#include "support/TempFolder.h"
#include "world/CameraBox.h"
#include "world/Checkpoint.h"
#include "world/Item.h"
#include "world/Mushroom.h"
#include "world/StateChangeTime.h"
#include "world/Trigger.h"
#include "world/Win.h"

namespace PlayerTests
{
namespace
{

/// A world with a fox, whose game states live in a temporary folder: "Credits", "Scene5" and "Next" hold one
/// Blank each, so a switch is seen as the current name and a world of one Blank.
class Items : public World
{
protected:
    // The order matters: the state files must exist and the folder must be set before the switch
    // to "Start", and the fox is spawned after Clear, which would otherwise remove it along with
    // the Blank that "Start" loads. Each test therefore begins with the fox as the only object.
    void SetUp() override
    {
        World::SetUp();
        for (const char* state : {"Start", "Credits", "Scene5", "Next"})
        {
            folder.Write(std::string(state) + ".json", R"({"GameObjects": [{"name": "Blank"}]})");
        }
        GameStateManager::Get()->SetFolder(folder.path);
        // Every test starts from a state of its own, so any target named below is a real switch.
        GameStateManager::Get()->ChangeState("Start");
        GameObjectManager::Get()->Clear();
        fox = SpawnFox(0.0f, 50.0f);
    }
    // The editor flag, the pause and the state folder belong to managers shared by all tests, so
    // they are put back here. Otherwise a test that stopped halfway on a failed ASSERT would leave
    // the next one paused, or looking for states in a temporary folder.
    void TearDown() override
    {
        Editor::Get()->isOpen = false;
        FrameRateController::Get()->paused = false;
        World::TearDown();
        GameStateManager::Get()->SetFolder("./Assets/GameStates/");
    }

    static const std::string& Current() { return GameStateManager::Get()->Current(); }
    /// True when the world is the one Blank of a freshly loaded target state.
    static bool SwitchedTo(const std::string& state)
    {
        // The name alone would not prove a switch. The fox and everything the test spawned must be
        // gone too, leaving just the Blank from the target's file.
        const auto& objects = GameObjectManager::Get()->Objects();
        return Current() == state && objects.size() == 1 && GetName(objects.front()) == "Blank";
    }

    // A member of the fixture, so it outlives TearDown, which points the manager elsewhere first.
    TestSupport::TempFolder folder;
    Fox* fox = nullptr;
};

TEST_F(Items, EachTypeIsBuiltWithItsNameScaleModelAndCollider)
{
    const struct
    {
        const char* type;
        glm::vec2 scale;
        const char* model; // null: no model
        glm::vec2 box;
        int colliderType;
        std::size_t outlinePoints;
    } table[] = {
        {"CameraBox", {20, 20}, "CameraBox", {1, 1}, PickupType, 4},
        {"Checkpoint", {20, 20}, "Checkpoint", {1, 1}, PickupType, 4},
        {"Death", {20, 20}, "Death", {1, 1}, SoftType, 4},
        {"StateChangeTime", {20, 20}, "StateChangeTime", {1, 1}, SoftType, 4},
        {"Win", {20, 20}, nullptr, {1, 1}, PickupType, 4},
        {"Mushroom", {1, 1}, "Mushroom", {8, 6}, SoftType, 0},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.type);
        GameObject* item = Spawn(row.type, 0.0f, 0.0f);
        ASSERT_NE(dynamic_cast<Item*>(item), nullptr);
        EXPECT_EQ(item->name, row.type);
        EXPECT_EQ(GetTransform(item)->GetScale(), glm::vec3(row.scale, 1.0f));
        const Model* model = GetModel(item);
        // Presence is compared first, so a model on Win fails as much as a missing one elsewhere.
        // The guard below then keeps a null name or model from being read.
        EXPECT_EQ(model != nullptr, row.model != nullptr);
        if (model && row.model)
        {
            EXPECT_EQ(model->modelName, row.model);
        }
        const Collider* collider = GetCollider(item);
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(glm::vec2(collider->GetWidth(), collider->GetHeight()), row.box);
        EXPECT_EQ(collider->GetType(), row.colliderType);
        EXPECT_EQ(collider->GetOffset(), glm::vec3(0.0f));
        // An ASSERT, because the corners are read by index below. The mushroom has no outline
        // points and skips that part.
        ASSERT_EQ(collider->GetVertices().size(), row.outlinePoints);
        if (row.outlinePoints == 4)
        {
            // Opposite corners of a unit square centred on the item: half a unit each way, with 1
            // as the third coordinate.
            EXPECT_EQ(collider->GetVertex(0), glm::vec3(0.5f, 0.5f, 1.0f));
            EXPECT_EQ(collider->GetVertex(2), glm::vec3(-0.5f, -0.5f, 1.0f));
        }
        const Physics* body = GetPhysics(item);
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->GetGravity());
        EXPECT_FLOAT_EQ(body->GetMass(), 1.0f);
    }
    // The bare trigger is never registered: a name, a unit transform and nothing else.
    Trigger bare(3.0f, 4.0f);
    EXPECT_EQ(bare.name, "Trigger");
    EXPECT_EQ(Position(&bare), glm::vec3(3, 4, 1));
    EXPECT_EQ(GetTransform(&bare)->GetScale(), glm::vec3(1.0f));
    EXPECT_EQ(bare.GetComponents().size(), 1u);
    // Find gives null for a name that was never registered, so neither base type can be made by
    // name from a level.
    EXPECT_EQ(ArchetypeRegistry::Get()->Find("Trigger"), nullptr);
    EXPECT_EQ(ArchetypeRegistry::Get()->Find("Item"), nullptr);
}

TEST_F(Items, TheMushroomSqueaksOnALandingThenRestsFor50Updates)
{
    auto* mushroom = static_cast<Mushroom*>(Spawn("Mushroom", 0.0f, 0.0f));
    EffectLog sounds;
    ASSERT_TRUE(sounds.Listening());
    // Updates run before each touch, counted from the first squeak; the mushroom's own copy of a contact
    // (seen from the mushroom) never counts.
    const struct
    {
        int updatesBefore;
        int side;
        bool squeaks;
    } steps[] = {
        {0, 2, false},  {0, 1, false}, {0, 3, false}, {0, 4, false}, // only a landing from above
        {0, 0, true},   {1, 0, false},                               // the next frame: resting
        {48, 0, false},                                              // 49 updates since
        {1, 0, false},                                               // the 50th
        {1, 0, true},                                                // the 51st: again
        {60, 2, false},                                              // a side touch, rested or not
    };
    int step = 0;
    for (const auto& row : steps)
    {
        SCOPED_TRACE("step " + std::to_string(step++));
        // The touches during the rest must not restart it: after the squeak they come at updates
        // 1, 49 and 50, and the one at 51 squeaks again.
        Frames(row.updatesBefore);
        sounds.Clear();
        // The mushroom's view of the same contact goes first. A landing arrives mirrored as side
        // 1, and the other rows arrive as side 0, so even a copy carrying the landing side must
        // stay silent.
        Touch(mushroom, fox, row.side == 0 ? 1 : 0);
        EXPECT_FALSE(sounds.Played(Effects::BunnyDamaged1, Effects::BunnyDamaged6));
        Touch(fox, mushroom, row.side);
        EXPECT_EQ(sounds.Played(Effects::BunnyDamaged1, Effects::BunnyDamaged6), row.squeaks);
    }
    // A contact with anything but the player does nothing.
    GameObject* box = Spawn("Box", 0.0f, 10.0f);
    // Sixty frames outlast a rest of 50 updates, so a cooldown seen after the box's landing could
    // only come from that landing.
    Frames(60);
    Touch(box, mushroom, 0);
    EXPECT_FALSE(mushroom->cooldown);
}

TEST_F(Items, TheCooldownCountsUpdatesAlsoWhilePaused)
{
    for (const char* type : {"Mushroom", "Checkpoint", "Win"})
    {
        SCOPED_TRACE(type);
        auto* item = static_cast<Item*>(Spawn(type, 0.0f, 0.0f));
        // The cooldown is set by hand, so the count can be tested alike on types whose touches do
        // different things.
        item->cooldown = true;
        item->cooldownFrames = 0;
        FrameRateController::Get()->paused = true; // dt is 0, the count goes on
        // The flag holds through a count of 50 and drops on the 51st update, the same limit the
        // mushroom's squeaks show.
        Frames(50);
        EXPECT_TRUE(item->cooldown);
        EXPECT_EQ(item->cooldownFrames, 50);
        Frames(1);
        EXPECT_FALSE(item->cooldown);
        FrameRateController::Get()->paused = false;
    }
}

TEST_F(Items, ACheckpointSwitchesStateOnlyWithATargetAndOnlyForThePlayer)
{
    // Without a target the touch stores the respawn place but leaves the state alone.
    auto* quiet = static_cast<Checkpoint*>(Spawn("Checkpoint", 40.0f, 60.0f));
    GameObject* box = Spawn("Box", 40.0f, 60.0f);
    Touch(fox, quiet, 4);
    EXPECT_EQ(Current(), "Start");
    EXPECT_EQ(fox->checkpoint, glm::vec3(40, 60, 1)); // the player's side still takes it

    auto* credits = static_cast<Checkpoint*>(Spawn("Checkpoint", 80.0f, 60.0f));
    credits->GetString("change state") = "Credits";
    // The two touches that must do nothing come before the one that switches, because the switch
    // replaces the world and the spawned pointers must not be used after it.
    Touch(box, credits, 4);
    Touch(credits, fox, 4); // the checkpoint's own copy
    EXPECT_EQ(Current(), "Start");
    Touch(fox, credits, 4);
    EXPECT_TRUE(SwitchedTo("Credits"));
}

TEST_F(Items, WinSwitchesToTheWinScreenForThePlayerOnly)
{
    GameObject* win = Spawn("Win", 0.0f, 0.0f);
    GameObject* box = Spawn("Box", 0.0f, 0.0f);
    Touch(box, win, 4);
    Touch(win, fox, 4);
    EXPECT_EQ(Current(), "Start");
    // No target is set on the goal here: the touch alone leads to "Scene5", unlike a checkpoint,
    // which needs its "change state" string.
    Touch(fox, win, 4);
    EXPECT_TRUE(SwitchedTo("Scene5"));
}

TEST_F(Items, ADeathZoneRespawnsTheFoxAtItsCheckpointWithFullHealth)
{
    GameObject* flag = Spawn("Checkpoint", 40.0f, 60.0f);
    GameObject* pit = Spawn("Death", 200.0f, -40.0f);
    // This flag has no target, so the touch only records (40, 60) as the place to return to and
    // the world stays as it is.
    Touch(fox, flag, 4);
    playerHealth = 2;
    GetTransform(fox)->SetPosition(200.0f, -30.0f);
    // The fox is moved away, falling and hurt before it meets the pit, so place, velocity and
    // health each have something to reset.
    GetPhysics(fox)->SetVelocity(10.0f, -80.0f);
    Touch(fox, pit, 0);
    Frames(1);
    EXPECT_EQ(Position(fox), glm::vec3(40, 60, 1));
    EXPECT_EQ(Velocity(fox), glm::vec3(0.0f));
    EXPECT_EQ(playerHealth, 5);
}

/// One countdown run: its values, the editor and the pause, and on which frame it switches (0: never within
/// `frames`).
struct Countdown
{
    const char* label;
    float timeleft;
    // The "editor open" and "no target" rows start with 0.5 left and end at 2.0, the value given
    // here.
    float timechange;
    // An empty string means no target: the countdown never switches.
    const char* target;
    bool editorOpen;
    bool paused;
    int frames;
    int switchFrame;
    float leftAfter; // "timeleft" after `frames` frames when it never switched
};

TEST_F(Items, TheTimedStateChangeCountsDownOnlyWhileTheGameRuns)
{
    // The float for 1/60 s that the first running frame subtracts whatever its real length. The
    // "paused" row shows it: that step is still taken once, and the frames after it have a dt of
    // 0, so 300 frames cost just this much.
    const float firstStep = 0.016666668f;
    const Countdown table[] = {
        // one fixed 1/60 s first, then frames of 1/60 s: 2 seconds at 60 frames a second (the 120th step
        // leaves a rounding crumb above 0, so the 121st switches)
        {"two seconds", 2.0f, 2.0f, "Next", false, false, 130, 121, 0.0f},
        {"paused", 2.0f, 2.0f, "Next", false, true, 300, 0, 2.0f - firstStep},
        {"editor open", 0.5f, 2.0f, "Next", true, false, 300, 0, 2.0f},
        {"no target", 0.5f, 2.0f, "", false, false, 300, 0, 2.0f},
        {"loaded run out", 0.0f, 2.0f, "Next", false, false, 5, 1, 0.0f},
        {"a quarter second", 0.25f, 0.25f, "Next", false, false, 30, 16, 0.0f},
    };
    for (const Countdown& row : table)
    {
        SCOPED_TRACE(row.label);
        // Going back to "Start" is needed for each row. With "Next" still current from the row
        // before, the loop would report a switch on frame 1.
        GameStateManager::Get()->ChangeState("Start");
        GameObjectManager::Get()->Clear();
        auto* timer = static_cast<StateChangeTime*>(Spawn("StateChangeTime", 0.0f, 0.0f));
        timer->GetFloat("timeleft") = row.timeleft;
        timer->GetFloat("timechange") = row.timechange;
        timer->GetString("statechange") = row.target;
        Editor::Get()->isOpen = row.editorOpen;
        FrameRateController::Get()->paused = row.paused;
        int switched = 0;
        // Frames are numbered from 1 so that 0 can mean "never". The loop stops at the switch,
        // since the timer belongs to the world that was just replaced; it is read again only when
        // no switch came.
        for (int frame = 1; frame <= row.frames && !switched; ++frame)
        {
            Frames(1);
            switched = Current() == "Next" ? frame : 0;
        }
        EXPECT_EQ(switched, row.switchFrame);
        if (switched)
        {
            EXPECT_TRUE(SwitchedTo("Next"));
        }
        else
        {
            EXPECT_FLOAT_EQ(timer->GetFloat("timeleft"), row.leftAfter);
        }
        Editor::Get()->isOpen = false;
        FrameRateController::Get()->paused = false;
    }
}

TEST_F(Items, OpeningTheEditorRestartsTheCountdownWithTheFixedFirstStep)
{
    auto* timer = static_cast<StateChangeTime*>(Spawn("StateChangeTime", 0.0f, 0.0f));
    timer->GetFloat("timeleft") = 2.0f;
    timer->GetString("statechange") = "Next";
    Frames(60);
    // Sixty subtractions of 1/60 s add up rounding errors, hence the tolerance. The checks after
    // the restart are exact, because the value is set anew and then reduced only once or twice.
    EXPECT_NEAR(timer->GetFloat("timeleft"), 1.0f, 1e-4f);
    Editor::Get()->isOpen = true;
    Frames(1);
    EXPECT_EQ(timer->GetFloat("timeleft"), 2.0f);
    Editor::Get()->isOpen = false;
    Frames(1);
    EXPECT_EQ(timer->GetFloat("timeleft"), 2.0f - 0.016666668f); // exactly, whatever the frame took
    // The new step is followed by EndFrame before the frame that must see it, and the usual one is
    // restored the same way. The expected rest is 2 - 0.0167 - 0.5, about 1.483, so the target is
    // not reached.
    FrameRateController::Get()->SetFixedDt(0.5f);
    FrameRateController::Get()->EndFrame();
    Frames(1);
    EXPECT_EQ(timer->GetFloat("timeleft"), 2.0f - 0.016666668f - 0.5f); // later frames take the real dt
    FrameRateController::Get()->SetFixedDt(dt);
    FrameRateController::Get()->EndFrame();
    EXPECT_EQ(Current(), "Start");
}

TEST_F(Items, ClonesCopyOnlyWhatTheirTypeKeeps)
{
    auto* box = static_cast<CameraBox*>(Spawn("CameraBox", 30.0f, 40.0f));
    box->GetFloat("zoom") = 2.0f;
    box->GetFloat("offsetx") = 5.0f;
    box->GetFloat("offsety") = -6.0f;
    // The camera point is the box's position plus its offsets: 30 + 5 = 35 and 40 - 6 = 34. The
    // clone gives 0 for both, so neither the place nor the offsets were copied.
    EXPECT_FLOAT_EQ(box->GetCameraX(), 35.0f);
    EXPECT_FLOAT_EQ(box->GetCameraY(), 34.0f);
    EXPECT_FLOAT_EQ(box->GetZoom(), 2.0f);
    // Clone hands over a new object that is not in the world's list, so the test owns it and the
    // unique_ptr frees it.
    std::unique_ptr<CameraBox> boxCopy(static_cast<CameraBox*>(box->Clone()));
    EXPECT_FLOAT_EQ(boxCopy->GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(boxCopy->GetCameraX(), 0.0f);
    EXPECT_FLOAT_EQ(boxCopy->GetCameraY(), 0.0f);

    GameObject* flag = Spawn("Checkpoint", 30.0f, 40.0f);
    flag->GetString("change state") = "Credits";
    flag->GetFloat("stray") = 7.0f;
    std::unique_ptr<GameObject> flagCopy(flag->Clone());
    EXPECT_EQ(flagCopy->GetString("change state"), "Credits");
    // The map is asked directly whether the name exists, which reads it without adding an entry. A
    // checkpoint's clone takes its target string but not a variable foreign to its type.
    EXPECT_EQ(flagCopy->floats.count("stray"), 0u);
    EXPECT_EQ(Position(flagCopy.get()), glm::vec3(0, 0, 1));

    GameObject* timer = Spawn("StateChangeTime", 30.0f, 40.0f);
    timer->GetFloat("timeleft") = 1.5f;
    timer->GetFloat("timechange") = 3.0f;
    timer->GetString("statechange") = "Credits";
    std::unique_ptr<GameObject> timerCopy(timer->Clone());
    EXPECT_EQ(timerCopy->GetFloat("timeleft"), 1.5f);
    EXPECT_EQ(timerCopy->GetFloat("timechange"), 3.0f);
    EXPECT_EQ(timerCopy->GetString("statechange"), "Credits");
    EXPECT_EQ(Position(timerCopy.get()), glm::vec3(0, 0, 1));

    // Nothing copied: a fresh default at the origin.
    for (const char* type : {"Death", "Win", "Mushroom"})
    {
        SCOPED_TRACE(type);
        auto* item = static_cast<Item*>(Spawn(type, 30.0f, 40.0f));
        item->GetFloat("stray") = 7.0f;
        // A running cooldown on the original shows that the clone starts ready to react.
        item->cooldown = true;
        std::unique_ptr<Item> copy(static_cast<Item*>(item->Clone()));
        EXPECT_EQ(copy->name, type);
        EXPECT_EQ(Position(copy.get()), glm::vec3(0, 0, 1));
        EXPECT_TRUE(copy->floats.empty());
        EXPECT_FALSE(copy->cooldown);
        EXPECT_TRUE(copy->saved) << "the goal is part of the level like any other item";
    }

    // The bare trigger keeps its place.
    Trigger bare(12.0f, -8.0f);
    std::unique_ptr<GameObject> bareCopy(bare.Clone());
    EXPECT_EQ(bareCopy->name, "Trigger");
    EXPECT_EQ(Position(bareCopy.get()), glm::vec3(12, -8, 1));
}

TEST_F(Items, AClonedItemListensForTheTouchAsItsOriginalDoes)
{
    auto* flag = static_cast<Checkpoint*>(Spawn("Checkpoint", 0.0f, 0.0f));
    flag->GetString("change state") = "Credits";
    // The manager takes over the clone here, so no unique_ptr holds it. The touch names only the
    // copy, and the switch must therefore come from the copy's own reaction and its copied target,
    // not from the original.
    GameObject* copy = GameObjectManager::Get()->Add(flag->Clone());
    Touch(fox, copy, 4);
    EXPECT_TRUE(SwitchedTo("Credits"));
}

TEST_F(Items, TriggersAreDrawnOnlyWhileTheEditorIsOpenAndWinNever)
{
    // Static because the draw function is a lambda without captures, which could not reach a local
    // list. It outlives the test, so it is emptied first in case the test is repeated.
    static std::vector<const GameObject*> drawn;
    drawn.clear();
    SetDrawFunction([](GameObject& object) { drawn.push_back(&object); });
    std::vector<GameObject*> triggers;
    for (const char* type : {"CameraBox", "Checkpoint", "Death", "StateChangeTime"})
    {
        triggers.push_back(Spawn(type, 0.0f, 0.0f));
    }
    GameObject* win = Spawn("Win", 0.0f, 0.0f);
    GameObject* mushroom = Spawn("Mushroom", 0.0f, 0.0f);
    // Counting instead of searching also catches an object drawn twice in one frame.
    const auto count = [](const GameObject* object)
    { return std::count(drawn.begin(), drawn.end(), object); };

    Frames(1);
    for (const GameObject* trigger : triggers)
    {
        EXPECT_EQ(count(trigger), 0) << trigger->name;
    }
    EXPECT_EQ(count(mushroom), 1); // a plain item is always drawn
    EXPECT_EQ(GetModel(win), nullptr);

    // Without this the second frame would add to the first one's list and the counts would no
    // longer be per frame.
    drawn.clear();
    Editor::Get()->isOpen = true;
    Frames(1);
    for (const GameObject* trigger : triggers)
    {
        EXPECT_EQ(count(trigger), 1) << trigger->name;
    }
    EXPECT_EQ(GetModel(win), nullptr); // nothing to draw, open or not
    // The draw function is shared with later tests and must not keep pointing at this list. The
    // normal drawing returns if a GraphicsManager exists, otherwise none is set.
    SetDrawFunction(GraphicsManager::Find() ? &DrawGameObject : nullptr);
}

TEST_F(Items, SavingALevelKeepsItsWinAndLoadingReadsIt)
{
    folder.Write("Goal.json", R"({"GameObjects": [
        {"name": "Platform", "scale": {"x": 100, "y": 10}},
        {"name": "Win", "position": {"x": 80, "y": 20}},
        {"name": "Checkpoint", "position": {"x": 40, "y": 20}, "variables": {"change state": "Credits"}},
        {"name": "StateChangeTime", "variables": {"timeleft": 2, "timechange": 2, "statechange": "Next"}},
        {"name": "Fox", "position": {"y": 15}}
    ]})");
    // Loading replaces the fixture's fox with the file's own, so the world holds exactly the five
    // entries, in file order: index 1 is the goal and index 2 the checkpoint.
    GameStateManager::Get()->ChangeState("Goal");
    const auto& objects = GameObjectManager::Get()->Objects();
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_NE(dynamic_cast<Win*>(objects[1]), nullptr);
    EXPECT_EQ(Position(objects[1]), glm::vec3(80, 20, 1));
    EXPECT_EQ(objects[2]->GetString("change state"), "Credits");

    ASSERT_TRUE(GameStateManager::Get()->Save("GoalSaved"));
    // The saved file is read as plain JSON instead of being loaded as a level, so the checks see
    // what was written and no default filled in by loading can hide a lost value.
    const JsonFile saved(folder / "GoalSaved.json");
    const Json::Value& entries = saved.root["GameObjects"];
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1]["name"].asString(), "Win") << "in its place";
    EXPECT_EQ(entries[1]["position"]["x"].asFloat(), 80.0f);
    EXPECT_EQ(entries[2]["variables"]["change state"].asString(), "Credits");
    EXPECT_EQ(entries[3]["variables"]["statechange"].asString(), "Next");
}

} // namespace
} // namespace PlayerTests

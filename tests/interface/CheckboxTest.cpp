/*
 * Checks checkboxes, whose ticks are kept in the shared CheckboxValues map under the name in each
 * box's "variable". Spawn places a box, Step runs one frame of a chosen length so that the wiggle
 * can be timed, and ClickAt toggles the box through real input. The "fullscreen" entry also steers
 * the window, and a box bound to it writes the mode to VideoSettings when it is removed. A box
 * reads its starting value on its first update, so a Step has to come before its tick means
 * anything.
 */
#include <cmath>

#include "InterfaceFixtures.h"
#include "interface/Checkbox.h"
#include "objects/CheckboxValues.h"

namespace InterfaceTests
{
namespace
{

using Objects::Checkbox;

// Adds clean global state to Widgets: the map, the stored setting and the window's mode all
// outlive a test, and the next one would inherit whatever was left in them.
class Checkboxes : public Widgets
{
protected:
    void SetUp() override
    {
        Widgets::SetUp();
        CheckboxValues.clear();
    }
    void TearDown() override
    {
        CheckboxValues.clear();
        VideoSettings::File().root["fullscreen"] = false;
        GraphicsManager::Get()->GetWindow()->SetFullscreen(false);
        Widgets::TearDown();
    }

    /// A box in the world bound to `variable`, as a state file makes one.
    static Checkbox* Spawn(const std::string& variable)
    {
        auto* box = static_cast<Checkbox*>(GameObjectManager::Get()->AddByName("Checkbox"));
        GetTransform(box)->SetScale(8.0f, 8.0f);
        box->GetString("variable") = variable;
        return box;
    }
    /// One frame of objects, then the frame's end, `seconds` long.
    static void Step(float seconds)
    {
        // Objects run before the frame's length is set, so a changed `seconds` cannot reach the
        // updates of the same Step.
        GameObjectManager::Get()->Update();
        FrameRateController::Get()->SetFixedDt(seconds);
        FrameRateController::Get()->EndFrame();
    }
};

TEST_F(Checkboxes, TwoClicksWithinItsWiggleToggleItOnce)
{
    Checkbox* box = Spawn("music off");
    Step(0.1f);
    EXPECT_FALSE(box->ticked) << "an absent entry reads as unticked";
    ClickAt(1.0f, 1.0f);
    EXPECT_TRUE(box->ticked);
    EXPECT_TRUE(CheckboxValues["music off"]);
    float largest = 0.0f;
    for (int frame = 0; frame < 7; ++frame) // 0.7 s of the 0.8 s wiggle
    {
        Step(0.1f);
        // The absolute value is needed because the wiggle swings to the negative side only,
        // between minus its amplitude and 0.
        largest = std::max(largest, std::fabs(GetTransform(box)->GetRotation()));
    }
    EXPECT_GT(largest, 10.0f) << "the box wiggles";
    ClickAt(1.0f, 1.0f);
    EXPECT_TRUE(box->ticked) << "a click during the wiggle is ignored";
    // Two steps bring the time to 0.9 s, clear of the 0.8 s wiggle; one would land on its very
    // end, where float rounding could leave it unfinished.
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(GetTransform(box)->GetRotation(), 0.0f) << "upright once the wiggle is over";
    ClickAt(1.0f, 1.0f);
    EXPECT_FALSE(box->ticked);
    EXPECT_FALSE(CheckboxValues["music off"]);
}

TEST_F(Checkboxes, TheTickShowsOnlyWhileTicked)
{
    Checkbox* box = Spawn("tick");
    box->GetFloat("check-r") = 0.9f;
    box->GetFloat("check-g") = 0.2f;
    box->GetFloat("check-b") = 0.3f;
    const MeshInstance* part = GetModel(box)->GetInstance(0);
    ASSERT_GE(part->GetColours().size(), 3u) << "box, frame and tick colours";
    Step(0.1f);
    // An alpha of 0 hides the tick. This triangle count is the baseline for one box drawn without
    // it.
    EXPECT_EQ(part->GetColours()[2].a, 0.0f);
    const std::size_t unticked = capture.triangles.size();
    capture.Clear();
    CheckboxValues["tick"] = true;
    std::unique_ptr<GameObject> fresh(box->Clone()); // reads its entry on its first update
    // A clone does not take over the variable, so it has to be bound again; the three check
    // colours do come along.
    fresh->GetString("variable") = "tick";
    fresh->Update();
    const MeshInstance* freshPart = GetModel(fresh.get())->GetInstance(0);
    EXPECT_EQ(freshPart->GetColours()[2], Colour(0.9f, 0.2f, 0.3f, 1.0f));
    EXPECT_GT(capture.triangles.size(), unticked) << "the tick's faces are drawn";
}

TEST_F(Checkboxes, TheWiggleDiesAwayWithinItsAmplitude)
{
    EXPECT_EQ(Checkbox::WiggleAngle(0.0f, 45.0f), 0.0f);
    EXPECT_EQ(Checkbox::WiggleAngle(-0.3f, 45.0f), 0.0f);
    float largest = 0.0f;
    // The timer counts down, so this walks the wiggle from its start at 0.8 to its end in steps of
    // 0.01. At 0 or below, the angle is exactly 0.
    for (float timer = 0.8f; timer > 0.0f; timer -= 0.01f)
    {
        const float angle = Checkbox::WiggleAngle(timer, 45.0f);
        EXPECT_LE(angle, 0.0f);
        EXPECT_GE(angle, -45.0f);
        largest = std::max(largest, std::fabs(angle));
    }
    EXPECT_GT(largest, 20.0f) << "a wiggle that can be seen";
    // Close to the end the angle must already be small, or the box would visibly jump when it is
    // set upright.
    EXPECT_NEAR(Checkbox::WiggleAngle(0.001f, 45.0f), 0.0f, 0.5f) << "and it ends where it started";
}

TEST_F(Checkboxes, TheFullScreenBoxSwitchesTheWindowAndIsRememberedWhenItGoes)
{
    Window* window = GraphicsManager::Get()->GetWindow();
    // Only the setting is given, with no entry in the map: the box's first update has to tick it,
    // fill the entry and switch the window.
    VideoSettings::File().root["fullscreen"] = true;
    Checkbox* box = Spawn("fullscreen");
    Step(0.1f);
    EXPECT_TRUE(box->ticked) << "it shows the stored window mode";
    EXPECT_TRUE(CheckboxValues["fullscreen"]);
    EXPECT_TRUE(window->IsFullscreen());

    ClickAt(1.0f, 1.0f);
    Step(0.1f);
    EXPECT_FALSE(window->IsFullscreen()) << "windowed within the frame";
    EXPECT_TRUE(VideoSettings::Fullscreen()) << "stored only when the box goes";
    // Removing the box is what writes the setting, so Clear has to come before the check.
    GameObjectManager::Get()->Clear();
    EXPECT_FALSE(VideoSettings::Fullscreen());
}

TEST_F(Checkboxes, TheFullScreenBoxShowsWhatF11MadeOfTheWindowAndStoresThat)
{
    Window* window = GraphicsManager::Get()->GetWindow();
    const struct
    {
        bool stored;
        int presses;
    } cases[] = {{true, 1}, {false, 1}, {true, 2}, {false, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored ? "full screen" : "windowed") + ", F11 " +
                     std::to_string(c.presses) + " times");
        // Both places start out agreeing, so any difference at the end comes from the key presses.
        VideoSettings::File().root["fullscreen"] = c.stored;
        CheckboxValues["fullscreen"] = c.stored; // as the engine starts it
        Checkbox* box = Spawn("fullscreen");
        Step(0.1f);
        ASSERT_EQ(box->ticked, c.stored);
        for (int i = 0; i < c.presses; ++i)
        {
            // Down and up go in as separate frames, which makes every round a new press rather
            // than a key still held.
            Input("0 key down F11\n");
            Input("0 key up F11\n");
            Step(0.1f);
        }
        // An even number of presses cancels out: stored true with 2 presses stays true, while
        // stored false with 3 ends as true.
        const bool mode = c.presses % 2 == 0 ? c.stored : !c.stored;
        EXPECT_EQ(window->IsFullscreen(), mode);
        EXPECT_EQ(box->ticked, mode) << "the box shows the window's mode";
        GameObjectManager::Get()->Clear();
        EXPECT_EQ(VideoSettings::Fullscreen(), mode) << "and that is what is stored";
    }
}

TEST_F(Checkboxes, EveryBoxKeepsTheWindowInStepWithTheFullScreenEntry)
{
    Window* window = GraphicsManager::Get()->GetWindow();
    // Bound to another entry on purpose: any box that updates keeps the window in step, not just
    // the full-screen one.
    Spawn("sound");
    CheckboxValues["fullscreen"] = true;
    Step(0.1f);
    EXPECT_TRUE(window->IsFullscreen());
    // With the entry gone, the next update both returns the window to windowed and puts the entry
    // back, hence the count of 1.
    CheckboxValues.erase("fullscreen");
    Step(0.1f);
    EXPECT_FALSE(window->IsFullscreen()) << "an absent entry means windowed";
    EXPECT_EQ(CheckboxValues.count("fullscreen"), 1u);
    // A box that never ran has shown nothing, so it stores nothing.
    VideoSettings::File().root["fullscreen"] = true;
    Spawn("fullscreen");
    GameObjectManager::Get()->Clear();
    EXPECT_TRUE(VideoSettings::Fullscreen());
}

TEST_F(Checkboxes, OnlyClonesListenAndTheyDoNotTakeTheVariable)
{
    Checkbox built(0.0f, 0.0f, true);
    built.GetString("variable") = "built";
    built.GetFloat("max rotation") = 10.0f;
    GameObjectClickedEvent click;
    // The event is dispatched by hand with the box as its target, so neither a mouse position nor
    // a click box plays a part.
    click.object = &built;
    EventManager::Get().Dispatch(&click);
    EXPECT_TRUE(built.ticked) << "a box built by its constructor alone does not listen";

    std::unique_ptr<GameObject> copy(built.Clone());
    auto* clone = dynamic_cast<Checkbox*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->ticked);
    EXPECT_EQ(clone->GetString("variable"), "");
    EXPECT_FLOAT_EQ(clone->GetFloat("max rotation"), 10.0f);
    // The same event is aimed at the clone, which starts ticked like its source, so a single
    // toggle leaves it unticked.
    click.object = clone;
    EventManager::Get().Dispatch(&click);
    EXPECT_FALSE(clone->ticked);
}

} // namespace
} // namespace InterfaceTests

/*
 * Checks that several selected objects behave as one group when they are clicked, boxed, dragged,
 * copied, deleted and undone. The rules of the selection set and the rectangle are tried first on
 * loose objects. The Group fixture then loads a small level from a temporary folder and drives the
 * selection code with hand-made mouse events and direct picks, where a release closes the click
 * that the picks belong to. The editor, history and object managers are shared by the whole
 * process, so the fixture resets them around a test. Removed objects leave the world at a flush,
 * which therefore comes before the world is counted or compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "EditorFixtures.h"
#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorClipboard.h"
#include "editor/EditorSelection.h"
#include "editor/RectangleSelect.h"
#include "editor/SelectionSet.h"
#include "engine/EventManager.h"
#include "engine/ScreenView.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "support/TempFolder.h"

using namespace EditorTests;

namespace
{

// The set keeps its members in the order they joined and tracks the shown one separately. Adding b
// again changes what is shown but not the order, while toggling b off and on moves it to the end:
// a, c, b.
TEST(SelectionSetRules, MembersKeepTheirFlagAndTheLastAddedIsShownUntilItLeaves)
{
    Crate a;
    Crate b;
    Crate c;
    SelectionSet set;
    set.SelectOnly(&a);
    set.Add(&b);
    set.Add(&c);
    set.Add(&b); // already in: shown, not added twice
    EXPECT_EQ(set.Members(), (std::vector<GameObject*>{&a, &b, &c}));
    EXPECT_EQ(set.Primary(), &b);
    EXPECT_TRUE(a.selected && b.selected && c.selected);

    EXPECT_FALSE(set.Toggle(&b));
    EXPECT_FALSE(b.selected);
    EXPECT_EQ(set.Primary(), &c) << "the newest remaining member is shown";
    // Toggle returns whether the object is a member afterwards: false when it took b out, true now
    // that b is back in. Null changes nothing and returns false.
    EXPECT_TRUE(set.Toggle(&b));
    EXPECT_EQ(set.Primary(), &b);

    set.Remove(&b);
    set.Remove(&b); // no longer a member: nothing happens
    EXPECT_EQ(set.Members(), (std::vector<GameObject*>{&a, &c}));
    EXPECT_EQ(set.Primary(), &c);

    // c is the shown member at this point, so forgetting it must also hand that role on, here to
    // a, the only one left.
    set.Forget(&c); // being freed: its flag is not touched
    EXPECT_TRUE(c.selected);
    EXPECT_FALSE(set.Contains(&c));
    EXPECT_EQ(set.Primary(), &a);

    b.selected = false;
    set.Add(&b);
    a.selected = false; // drawn unselected by someone else: the set puts it back
    set.Refresh();
    EXPECT_TRUE(a.selected);

    set.SelectOnly(&b);
    EXPECT_FALSE(a.selected);
    EXPECT_TRUE(b.selected);
    EXPECT_EQ(set.Size(), 1u);
    set.Clear();
    EXPECT_FALSE(b.selected);
    EXPECT_TRUE(set.Empty());
    EXPECT_EQ(set.Primary(), nullptr);
    EXPECT_FALSE(set.Toggle(nullptr));
    EXPECT_TRUE(set.Empty());
}

/// A place without a collider.
class Marker : public GameObject
{
public:
    Marker() { AddComponent<Transform>(); }
    GameObject* Clone() const override { return new Marker(); }
};

TEST(RectangleRules, OnlyObjectsWhollyInsideAreTakenWhicheverCornersAreGiven)
{
    // Crates are 10 x 10 boxes at their position; a scaled one is larger, an offset collider moves the box.
    Crate centred;
    Crate wide;
    GetTransform(&wide)->SetScale(3.0f, 1.0f); // 30 x 10
    Crate shifted;
    GetCollider(&shifted)->SetOffset(1.0f, 0.0f); // the box is 1 unit right of the position
    Marker bare;                                  // nothing to click on, nothing to box
    // Inside returns its finds in the order of this list, which is why the expected vectors can be
    // compared directly.
    const std::vector<GameObject*> all{&centred, &wide, &shifted, &bare};
    // The boxes span x -5 to 5 (centred), -15 to 15 (wide) and -4 to 6 (shifted). Touching edges
    // still count as inside, as the first row shows. Starting at -4.9 cuts off 0.1 of the centred
    // crate and drops it, and a rectangle lying wholly within the boxes takes none of them.
    const struct
    {
        glm::vec2 a, b;
        std::vector<GameObject*> inside;
    } cases[] = {
        {{-5.0f, -5.0f}, {5.0f, 5.0f}, {&centred}},
        {{-15.0f, -6.0f}, {15.0f, 6.0f}, {&centred, &wide, &shifted}},
        {{15.0f, 6.0f}, {-15.0f, -6.0f}, {&centred, &wide, &shifted}},
        {{-4.9f, -5.0f}, {20.0f, 5.0f}, {&shifted}},
        {{-1.0f, -1.0f}, {1.0f, 1.0f}, {}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(RectangleSelect::Inside(all, c.a, c.b), c.inside)
            << "(" << c.a.x << ", " << c.a.y << ") to (" << c.b.x << ", " << c.b.y << ")";
    }

    RectangleSelect rectangle;
    rectangle.Arm(100, 100);
    // The pointer strays 2 pixels across and 3 up, which is still a click. Finish then returns
    // nothing, although the list has objects, and disarms the rectangle.
    rectangle.Track(102, 97);
    EXPECT_FALSE(rectangle.Dragged()) << "a click's wobble is no rectangle";
    EXPECT_TRUE(rectangle.Finish(all, ScreenView()).empty());
    EXPECT_FALSE(rectangle.Armed());
}

/// A crate type of its own, so registering it changes nothing for other tests.
class GroupCrate : public Crate
{
public:
    // The level text below refers to its objects by this name, so the two must stay the same.
    GroupCrate() { name = "GroupCrate"; }
    GameObject* Clone() const override { return new GroupCrate(); }
};

/// Four crates in a private level, the editor open, the history empty; the first, second and fourth are
/// selected (the fourth shown), so a group is never one run of the object list.
class Group : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs once per process: the observer and the registered type outlive the fixture, and
        // repeating this for each test would pile up observers that report the same delete several
        // times.
        static const bool registered = []
        {
            GameObjectManager::Get()->AddDeleteObserver(
                [](GameObject* object)
                {
                    // Find may return null, as when the editor has been destroyed but objects are
                    // still being deleted; there is then no selection to update.
                    if (Editor* editor = Editor::Find())
                    {
                        editor->OnObjectDeleted(object);
                    }
                });
            return ArchetypeRegistry::Get()->Register(new GroupCrate()) != nullptr;
        }();
        ASSERT_TRUE(registered);
        // The second crate floats and the fourth has a variable, so a copy or an undo that lost an
        // object's own values would show up in the comparisons.
        folder.Write("Lab.json", R"({"GameObjects": [
            {"name": "GroupCrate", "position": {"x": 0, "y": 0}},
            {"name": "GroupCrate", "position": {"x": 20, "y": 5}, "gravity": false},
            {"name": "GroupCrate", "position": {"x": 40, "y": 0}},
            {"name": "GroupCrate", "position": {"x": 60, "y": -5}, "variables": {"hp": 3}}]})");
        GameStateManager::Destroy();
        GameStateManager::Get()->SetFolder(folder.path);
        Editor::Destroy();
        editor = Editor::Get();
        editor->isOpen = true;
        // Cleared first: unsaved work left by a test before would make the open editor hold the change.
        EditHistory::Get().Clear();
        GameStateManager::Get()->ChangeState("Lab");
        // Cleared again after loading, so the step counts in the tests start from zero.
        EditHistory::Get().Clear();
        ASSERT_EQ(Live().size(), 4u);
        // The order matters: the members become crates 0, 1 and 3, and the last one added, 3, is
        // the shown one that copying takes as its anchor.
        EditorSelection::Select(*editor, Live()[0]);
        EditorSelection::Add(*editor, Live()[1]);
        EditorSelection::Add(*editor, Live()[3]);
    }
    void TearDown() override
    {
        EditHistory::Get().Clear();
        GameStateManager::Destroy();
        EventManager::Get().ClearQueue();
        Editor::Destroy();
    }
    // This is the manager's own list, not a copy. Indices shift once an object is flushed out, so
    // tests that delete keep pointers taken beforehand.
    static const std::vector<GameObject*>& Live() { return GameObjectManager::Get()->Objects(); }
    static void Flush() { GameObjectManager::Get()->FlushDeletes(); }
    /// The world in order: each object's type, place, gravity and variable "hp".
    static std::string World()
    {
        // Comparing this text before and after an undo also checks the order of the list, because
        // an object put back at the wrong index changes the sequence of lines.
        std::string text;
        for (const GameObject* object : Live())
        {
            const glm::vec3 p = GetTransform(object)->GetPosition();
            text += object->name + " " + std::to_string(p.x) + "," + std::to_string(p.y) +
                    (GetPhysics(object)->GetGravity() ? " falls" : " floats") + " hp " +
                    (object->floats.count("hp") ? std::to_string(object->floats.at("hp")) : "-") + "\n";
        }
        return text;
    }
    // Letting go of the button is what ends a drag, gives gravity back and closes a click, so a
    // test calls this before it starts a separate click.
    static void Release()
    {
        MouseEvent up;
        up.SetButton(0, Released);
        EditorSelection::OnMouse(*Editor::Get(), up);
    }

    TestSupport::TempFolder folder;
    Editor* editor = nullptr;
};

TEST_F(Group, EachGroupEditIsOneStepThatUndoAndRedoPlayWhole)
{
    const struct
    {
        const char* what;
        std::function<void(Editor&)> run;
        std::size_t objectsAfter;
    } cases[] = {
        {"drag",
         [](Editor& editor)
         {
             // Picking a member grabs the whole group. The loop then moves the members by hand, 7
             // right and 3 down, and the release turns the movement into undo steps.
             EditorSelection::Pick(editor, Live()[1]);
             for (GameObject* object : editor.selection.Members())
             {
                 const glm::vec3 p = GetTransform(object)->GetPosition();
                 EditorSelection::MoveTo(*object, p.x + 7.0f, p.y - 3.0f);
             }
             Release();
         },
         4},
        {"Ctrl+D", [](Editor& editor) { EditorSelection::Duplicate(editor); }, 7},
        {"Delete", [](Editor& editor) { EditorSelection::DeleteSelected(editor); }, 1},
        {"Ctrl+C, Ctrl+Shift+V",
         [](Editor& editor)
         {
             editor.clipboard.Copy(editor);
             editor.clipboard.Paste(editor, EditorClipboard::Placement::InPlace);
         },
         7},
    };
    for (const auto& c : cases)
    {
        // The fixture is rebuilt by hand so that each case starts from the same level. The
        // framework runs SetUp and TearDown around the test as well, so both must bear being
        // called twice in a row.
        SetUp();
        const std::string before = World();
        c.run(*editor);
        Flush();
        const std::string after = World();
        EXPECT_EQ(Live().size(), c.objectsAfter) << c.what;
        EXPECT_NE(after, before) << c.what;
        // The count is of single steps, three for a group, yet one Undo call takes back all three
        // and leaves nothing to undo.
        EXPECT_EQ(EditHistory::Get().UndoCount(), 3u) << c.what << ": a step for each of the three objects";

        EXPECT_FALSE(EditHistory::Get().Undo().empty()) << c.what;
        // Undoing a duplicate or a paste removes objects, and they stay in the list until this
        // flush.
        Flush();
        EXPECT_EQ(World(), before) << c.what << ": one undo puts back all of them, each in its place";
        EXPECT_FALSE(EditHistory::Get().CanUndo()) << c.what;
        EXPECT_EQ(EditHistory::Get().RedoCount(), 3u) << c.what;

        EXPECT_FALSE(EditHistory::Get().Redo().empty()) << c.what;
        Flush();
        EXPECT_EQ(World(), after) << c.what << ": one redo does all of it again";
        EXPECT_FALSE(EditHistory::Get().CanRedo()) << c.what;
        // After the delete is redone one unselected crate remains, so there is no returned group
        // to check.
        if (Live().size() > 1)
        {
            EXPECT_EQ(editor->selection.Size(), 3u) << c.what << ": what came back is selected";
        }
        TearDown();
    }
}

TEST_F(Group, GroupStepsStayApartFromTheStepsAroundThem)
{
    GameObject* single = Live()[2];
    const glm::vec3 from = GetTransform(single)->GetPosition();
    // This crate is not selected, so its move is recorded directly as a drag of one object. The
    // group step that follows must not merge with it, though the two are neighbours in the
    // history.
    EditHistory::Get().drag.Start(*single, ObjectSnapshot::Position);
    EditorSelection::MoveTo(*single, 1.0f, 1.0f);
    EditHistory::Get().drag.Finish();
    EditorSelection::Duplicate(*editor);
    EXPECT_EQ(EditHistory::Get().Undo(), "spawn of 3 objects");
    Flush();
    EXPECT_EQ(Live().size(), 4u);
    EXPECT_EQ(EditHistory::Get().Undo(), "move of GroupCrate") << "the single move is a step of its own";
    EXPECT_EQ(GetTransform(single)->GetPosition(), from);
}

TEST_F(Group, ShiftClicksAddAndRemoveOneAndAPlainClickOutsideSelectsOnlyThatOne)
{
    editor->shiftDown = true;
    // With Shift down a pick toggles: crate 2 joins at the end, giving 0, 1, 3, 2, and the pick of
    // crate 0 further down takes it out, leaving 1, 3, 2.
    EditorSelection::Pick(*editor, Live()[2]);
    Release();
    EXPECT_EQ(editor->selection.Size(), 4u);
    EXPECT_EQ(editor->selectedObject, Live()[2]) << "the last clicked is shown";
    EditorSelection::Pick(*editor, Live()[0]);
    Release();
    EXPECT_EQ(editor->selection.Members(), (std::vector<GameObject*>{Live()[1], Live()[3], Live()[2]}));
    EXPECT_FALSE(Live()[0]->selected);
    EXPECT_FALSE(editor->dragging) << "a Shift+click never drags";

    // Two objects under one Shift+press: only the last counts, as for a plain click.
    MouseEvent press;
    press.SetButton(0, Pressed);
    EditorSelection::OnMouse(*editor, press);
    // Crate 0 is toggled in first, but the pick of crate 1 under the same press takes that back
    // and toggles crate 1 out instead. In the end only crate 1 has changed.
    EditorSelection::Pick(*editor, Live()[0]);
    EditorSelection::Pick(*editor, Live()[1]);
    Release();
    EXPECT_FALSE(Live()[0]->selected);
    EXPECT_FALSE(editor->selection.Contains(Live()[1]));

    editor->shiftDown = false;
    EditorSelection::Pick(*editor, Live()[0]);
    Release();
    EXPECT_EQ(editor->selection.Members(), (std::vector<GameObject*>{Live()[0]}));
    for (std::size_t i = 1; i < Live().size(); ++i)
    {
        EXPECT_FALSE(Live()[i]->selected) << i;
    }
}

TEST_F(Group, AGrabbedMemberHoldsTheWholeGroupWithoutGravityUntilReleasedAndWinsOverOthersUnderTheMouse)
{
    MouseEvent press;
    press.SetButton(0, Pressed);
    EditorSelection::OnMouse(*editor, press);
    EditorSelection::Pick(*editor, Live()[2]); // not a member: alone, for now
    // The first pick had replaced the group with crate 2 alone. This one must bring back the
    // selection as it was at the press, so the result does not depend on which overlapping object
    // is reported first.
    EditorSelection::Pick(*editor, Live()[3]); // a member under the same press: the group it was in
    EditorSelection::Pick(*editor, Live()[2]); // lies behind it: ignored
    EXPECT_EQ(editor->selection.Size(), 3u);
    EXPECT_FALSE(editor->selection.Contains(Live()[2]));
    EXPECT_EQ(editor->selectedObject, Live()[3]) << "the grabbed one is shown";
    EXPECT_TRUE(editor->dragging);
    for (const std::size_t i : {0u, 1u, 3u})
    {
        EXPECT_FALSE(GetPhysics(Live()[i])->GetGravity()) << i << " hangs while held";
    }
    EXPECT_TRUE(GetPhysics(Live()[2])->GetGravity()) << "the one passed over got its gravity back";
    // Holds answers whether the object is being carried and, through the second argument, what
    // gravity it had before it was picked up, not the false it has while hanging.
    bool gravity = false;
    EXPECT_TRUE(editor->held.Holds(Live()[0], gravity));
    EXPECT_TRUE(gravity);
    // Copied while held, each keeps the gravity it falls with once let go.
    ASSERT_TRUE(editor->clipboard.Copy(*editor));
    // The entries start with the shown object and go on in member order: crates 3, 0 and 1. The
    // last is the one that floats, and a missing key is read as false there, so either way of
    // writing it passes.
    ASSERT_EQ(editor->clipboard.Count(), 3u);
    EXPECT_TRUE(editor->clipboard.Entries()[0]["gravity"].asBool()) << "the grabbed one";
    EXPECT_TRUE(editor->clipboard.Entries()[1]["gravity"].asBool());
    EXPECT_FALSE(editor->clipboard.Entries()[2].get("gravity", false).asBool()) << "it had none";

    // The others keep their offsets from the grabbed one, wherever the grid puts it.
    editor->grid.enabled = true;
    editor->grid.size = 20;
    editor->dragOffset[0] = -3.0f; // grabbed off its position: the grid still takes the position
    EditorSelection::FollowMouse(*editor);
    // The test does not need to know where the mouse is: a remainder of 0 holds for any multiple
    // of 20, negative ones included.
    const glm::vec3 at = GetTransform(Live()[3])->GetPosition();
    EXPECT_EQ(std::fmod(at.x, 20.0f), 0.0f) << "the grabbed one lands on the grid";
    EXPECT_EQ(std::fmod(at.y, 20.0f), 0.0f);
    // Crate 0 started at (0, 0) and the grabbed one at (60, -5), hence (-60, 5). Had the others
    // been snapped on their own, a difference of 5 could not survive a grid of 20.
    EXPECT_EQ(GetTransform(Live()[0])->GetPosition() - at, glm::vec3(-60.0f, 5.0f, 0.0f));
    EXPECT_EQ(GetTransform(Live()[1])->GetPosition() - at, glm::vec3(-40.0f, 10.0f, 0.0f));

    Release();
    EXPECT_FALSE(editor->dragging);
    EXPECT_TRUE(GetPhysics(Live()[0])->GetGravity());
    EXPECT_FALSE(GetPhysics(Live()[1])->GetGravity()) << "it had none";
    EXPECT_TRUE(GetPhysics(Live()[3])->GetGravity());
    EXPECT_TRUE(editor->held.Empty());
}

TEST_F(Group, ARectangleFromEmptySpaceSelectsWhatIsInsideAndWithShiftAddsIt)
{
    // The default view: 5 pixels a unit, the origin at pixel (640, 360); crates at x 0, 20, 40 and 60.
    const auto drag = [this](int fromX, int toX, bool shift, int fromY = 300, int toY = 420)
    {
        // A pixel x becomes (x - 640) / 5 units, so 600 is -8 and 790 is 30. The default rows, 300
        // and 420, lie 12 units either side of the origin and enclose all four crates, whose boxes
        // reach from -10 to 10.
        editor->shiftDown = shift;
        MouseEvent press;
        press.x = fromX;
        press.y = fromY;
        press.SetButton(0, Pressed);
        EditorSelection::OnMouse(*editor, press);
        MouseEvent up;
        up.x = toX;
        up.y = toY;
        up.SetButton(0, Released);
        EditorSelection::OnMouse(*editor, up);
    };
    drag(600, 790, false); // x -8 to 30: the first two crates
    EXPECT_EQ(editor->selection.Members(), (std::vector<GameObject*>{Live()[0], Live()[1]}));
    EXPECT_FALSE(Live()[3]->selected);
    // Dragged from right to left. The range 32 to 72 holds the boxes at 35 to 45 and 55 to 65, and
    // Shift keeps the two crates already selected.
    drag(1000, 800, true); // x 72 back to 32: the last two, added
    EXPECT_EQ(editor->selection.Size(), 4u);
    // It moves 2 pixels across and 3 up, the same wobble that the rectangle test counts as a
    // click, so the empty result must not clear the selection.
    drag(800, 802, false, 300, 297); // a click on empty space: the selection stays
    EXPECT_EQ(editor->selection.Size(), 4u);

    // An object under the press takes it: no rectangle.
    MouseEvent press;
    press.x = 600;
    press.y = 300;
    press.SetButton(0, Pressed);
    editor->shiftDown = false;
    // The press arrives before the pick, when it is not yet known that an object lies under the
    // mouse; the pick has to call the rectangle off.
    EditorSelection::OnMouse(*editor, press);
    EditorSelection::Pick(*editor, Live()[2]);
    EXPECT_FALSE(editor->rectangle.Armed());
    EXPECT_EQ(editor->selection.Size(), 4u) << "pressed on a member, the group is held";
    Release();
    EXPECT_EQ(editor->selection.Members(), (std::vector<GameObject*>{Live()[2]}))
        << "let go without moving, it was a plain click: that one alone";
}

TEST_F(Group, AnObjectTheGameDeletesLeavesTheSelectionAndTheDragWhileTheRestStay)
{
    EditorSelection::Pick(*editor, Live()[0]);
    ASSERT_TRUE(editor->dragging);
    // Both pointers are taken before the removal, since the indices move. After the flush this one
    // serves only as a value to look up and is not followed.
    GameObject* collected = Live()[1];
    GameObject* shown = Live()[3];
    GameObjectManager::Get()->Remove(collected); // as a picked-up item removes itself
    Flush();
    EXPECT_FALSE(editor->selection.Contains(collected));
    bool gravity = false;
    EXPECT_FALSE(editor->held.Holds(collected, gravity));
    EXPECT_TRUE(editor->held.Holds(shown, gravity)) << "the rest are still carried";
    EXPECT_EQ(editor->selection.Size(), 2u);

    // Crate 0, picked at the start, is still the shown object. Losing it ends the drag for the
    // whole group, whereas losing a carried member above did not.
    GameObject* grabbed = editor->selectedObject;
    GameObjectManager::Get()->Remove(grabbed);
    Flush();
    EXPECT_FALSE(editor->dragging) << "the grabbed one is gone: nothing follows the mouse";
    EXPECT_TRUE(editor->held.Empty());
    EXPECT_TRUE(GetPhysics(shown)->GetGravity()) << "what it carried is let go";
    EXPECT_EQ(editor->selection.Members(), (std::vector<GameObject*>{shown}));
    EXPECT_EQ(editor->selectedObject, shown);
    Release();
}

TEST_F(Group, CopiesOfSeveralPasteAroundTheShownOneKeepingTheirPlacesToIt)
{
    ASSERT_TRUE(editor->clipboard.Copy(*editor));
    EXPECT_EQ(editor->clipboard.Count(), 3u);
    EXPECT_EQ(editor->clipboard.Entry()["variables"]["hp"].asFloat(), 3.0f) << "the shown one is the anchor";
    editor->grid.enabled = true;
    editor->grid.size = 20;
    // Paste returns the copy of the shown object. Only that copy is snapped; the others are placed
    // relative to it.
    GameObject* anchor = editor->clipboard.Paste(*editor, EditorClipboard::Placement::AtMouse);
    ASSERT_NE(anchor, nullptr);
    ASSERT_EQ(Live().size(), 7u);
    EXPECT_EQ(editor->selectedObject, anchor);
    EXPECT_EQ(editor->selection.Size(), 3u) << "what was pasted is selected, and only that";
    const glm::vec3 at = GetTransform(anchor)->GetPosition();
    EXPECT_EQ(std::fmod(at.x, 20.0f), 0.0f) << "the anchor lands on the grid";
    EXPECT_EQ(std::fmod(at.y, 20.0f), 0.0f);
    // Originals at (0, 0), (20, 5) and the anchor (60, -5): the copies keep those places to it.
    std::vector<glm::vec2> offsets;
    // The copies follow the four originals in clipboard order: index 4 is the anchor, 5 the copy
    // of crate 0 and 6 that of crate 1, which is why index 6 floats and index 4 has the variable.
    for (std::size_t i = 4; i < 7; ++i)
    {
        const glm::vec3 p = GetTransform(Live()[i])->GetPosition();
        offsets.emplace_back(p.x - at.x, p.y - at.y);
    }
    EXPECT_EQ(offsets, (std::vector<glm::vec2>{{0.0f, 0.0f}, {-60.0f, 5.0f}, {-40.0f, 10.0f}}));
    EXPECT_FALSE(GetPhysics(Live()[6])->GetGravity()) << "each copy keeps its own values";
    EXPECT_EQ(Live()[4]->floats.at("hp"), 3.0f);
}

} // namespace

/*
 * Copies objects out of one level and pastes them into another or the same one through the
 * editor's clipboard, then checks what arrived. The state manager, the editor and the edit history
 * outlive a single test, so the fixture resets them before and after each one. A test loads "Yard"
 * or adds a crate by hand, selects it, copies, pastes, and reads the outcome from four places: the
 * live objects, the selection, the status line and the history. Selecting has to come before
 * copying, and the clipboard must keep its entry when the level changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "EditorFixtures.h"
#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorClipboard.h"
#include "editor/EditorSelection.h"
#include "engine/EventManager.h"
#include "input/InputManager.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "support/TempFolder.h"

using namespace EditorTests;

namespace
{

/// A crate type of its own, so registering it changes nothing for other tests.
class ClipCrate : public Crate
{
public:
    // Crate's constructor runs first and sets "Crate"; this replaces it with the name that the
    // entry in Yard.json carries.
    ClipCrate() { name = "ClipCrate"; }
    // A clone starts from the defaults, with gravity on and a 10 by 10 collider, and takes nothing
    // from the object it is called on. Different values on a pasted crate must therefore have come
    // from the copied entry.
    GameObject* Clone() const override { return new ClipCrate(); }
};

/// Two levels in a private state folder: "Yard" holds a crate with values of its own, "Shed" is empty.
class Clipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A function-local static runs its initializer once per process, so the type is registered
        // by the first test and later tests reuse the result.
        static const bool registered = []
        { return ArchetypeRegistry::Get()->Register(new ClipCrate()) != nullptr; }();
        ASSERT_TRUE(registered);
        // The collider is 7 by 9 where a new crate has 10 by 10, and gravity is off where a new
        // crate has it on, so a value lost on the way shows up as a difference.
        folder.Write("Yard.json", R"({"GameObjects": [{"name": "ClipCrate", "position": {"x": 31.5, "y": -12},
            "scale": {"x": 3, "y": 4}, "rotation": 45, "Collider": {"size": {"x": 7, "y": 9}},
            "variables": {"hp": 3, "tag": "gold"}, "gravity": false}]})");
        folder.Write("Shed.json", R"({"GameObjects": []})");
        GameStateManager::Destroy();
        GameStateManager::Get()->SetFolder(folder.path);
        Editor::Destroy();
        // Fetched after Destroy, because a pointer from before would refer to the destroyed
        // editor.
        editor = Editor::Get();
        editor->isOpen = true;
        EditHistory::Get().Clear();
    }
    void TearDown() override
    {
        GameStateManager::Destroy();
        EventManager::Get().ClearQueue();
        EditHistory::Get().Clear();
        Editor::Destroy();
    }
    static std::vector<GameObject*> Live()
    {
        std::vector<GameObject*> live;
        for (GameObject* object : GameObjectManager::Get()->Objects())
        {
            // Null entries are skipped, so size() counts real objects and Live()[0] can be
            // dereferenced.
            if (object)
            {
                live.push_back(object);
            }
        }
        return live;
    }

    TestSupport::TempFolder folder;
    Editor* editor = nullptr;
};

TEST_F(Clipboard, ACopiedObjectPastesIntoAnotherLevelWithEverythingItHeld)
{
    GameStateManager* states = GameStateManager::Get();
    states->ChangeState("Yard");
    ASSERT_EQ(Live().size(), 1u);
    GameObject* original = Live()[0];
    editor->SelectObject(original);
    ASSERT_TRUE(editor->clipboard.Copy(*editor));
    // Kept as a value before the level changes: in "Shed" no object is live, so `original` must
    // not be read from there on.
    const Json::Value copied = GameStateManager::EntryFor(*original);

    states->ChangeState("Shed");
    ASSERT_TRUE(Live().empty());
    ASSERT_FALSE(editor->clipboard.Empty()) << "the clipboard is the editor's, not the level's";

    GameObject* pasted = editor->clipboard.Paste(*editor, EditorClipboard::Placement::InPlace);
    ASSERT_NE(pasted, nullptr) << editor->status.Text();
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(Live()[0], pasted);
    EXPECT_EQ(editor->selectedObject, pasted) << "the pasted object is selected";
    EXPECT_TRUE(pasted->selected);
    // Comparing whole entries rather than single fields covers whatever EntryFor writes for an
    // object.
    EXPECT_EQ(GameStateManager::EntryFor(*pasted), copied)
        << "type, place, scale, rotation, collider, variables and gravity all came along";
    EXPECT_EQ(pasted->GetString("tag"), "gold");
    EXPECT_TRUE(EditHistory::Get().CanUndo()) << "a paste is one step of the history";
    EXPECT_TRUE(EditHistory::Get().IsDirty()) << "and the level has unsaved changes";

    // Pasted again: a second object, the first one untouched.
    GameObject* again = editor->clipboard.Paste(*editor, EditorClipboard::Placement::InPlace);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, pasted);
    EXPECT_EQ(Live().size(), 2u);
    EXPECT_EQ(editor->selectedObject, again);
    EXPECT_FALSE(pasted->selected);

    EXPECT_NE(EditHistory::Get().Undo(), "");
    // The pending deletes are flushed before counting, so the object taken out by the undo is no
    // longer in the list.
    GameObjectManager::Get()->FlushDeletes();
    EXPECT_EQ(Live().size(), 1u) << "undo takes the last paste out again";
}

TEST_F(Clipboard, PastingAtTheMouseSnapsToTheGridWhileSnappingIsOn)
{
    GameStateManager::Get()->ChangeState("Yard");
    editor->SelectObject(Live()[0]);
    ASSERT_TRUE(editor->clipboard.Copy(*editor));
    // With a grid of 10 the copied place (31.5, -12) goes to (30, -10). Rounding down would give
    // -20 for y instead.
    editor->grid.enabled = true;
    editor->grid.size = 10;
    // Without a pointer the mouse stands at the copied object's place; snapped, it lands on the grid.
    GameObject* pasted = editor->clipboard.Paste(*editor, EditorClipboard::Placement::AtMouse);
    ASSERT_NE(pasted, nullptr);
    const glm::vec3 at = GetTransform(pasted)->GetPosition();
    EXPECT_EQ(std::fmod(at.x, 10.0f), 0.0f) << at.x;
    EXPECT_EQ(std::fmod(at.y, 10.0f), 0.0f) << at.y;
    // The exact place is known just when there is no input manager. With one, the pointer may
    // stand elsewhere, and the multiples of 10 above are what can be checked.
    if (!InputManager::Find())
    {
        EXPECT_EQ(at.x, 30.0f);
        EXPECT_EQ(at.y, -10.0f);
    }
    // Snapping is still on here, which shows that InPlace ignores the grid.
    GameObject* inPlace = editor->clipboard.Paste(*editor, EditorClipboard::Placement::InPlace);
    ASSERT_NE(inPlace, nullptr);
    EXPECT_EQ(GetTransform(inPlace)->GetPosition().x, 31.5f) << "in place means exactly in place";
    EXPECT_EQ(GetTransform(inPlace)->GetPosition().y, -12.0f);
}

TEST_F(Clipboard, NothingSelectedOrNothingCopiedIsReportedAndChangesNothing)
{
    GameStateManager::Get()->ChangeState("Yard");
    EXPECT_FALSE(editor->clipboard.Copy(*editor));
    EXPECT_FALSE(editor->status.Succeeded());
    EXPECT_NE(editor->status.Text().find("no object is selected"), std::string::npos)
        << editor->status.Text();
    EXPECT_TRUE(editor->clipboard.Empty());

    // The failed copy left the clipboard empty, so this paste has no entry to build from; the one
    // crate below is the one Yard.json brought in.
    EXPECT_EQ(editor->clipboard.Paste(*editor, EditorClipboard::Placement::AtMouse), nullptr);
    EXPECT_NE(editor->status.Text().find("Nothing to paste"), std::string::npos) << editor->status.Text();
    EXPECT_EQ(Live().size(), 1u);
    EXPECT_FALSE(EditHistory::Get().CanUndo());
    EXPECT_FALSE(EditHistory::Get().IsDirty());
}

TEST_F(Clipboard, AnObjectCopiedAndPastedWhileHeldAtTheMouseKeepsTheGravityItFallsWith)
{
    auto* crate = new ClipCrate();
    GameObjectManager::Get()->Add(crate);
    ASSERT_TRUE(GetPhysics(crate)->GetGravity());
    EditorSelection::Pick(*editor, crate); // held: its gravity is off until the button is let go
    ASSERT_FALSE(GetPhysics(crate)->GetGravity());
    ASSERT_TRUE(editor->clipboard.Copy(*editor));
    // The entry must hold the gravity from before the pick, not the value switched off on the body
    // at this moment, or the pasted crate would hang in the air.
    EXPECT_TRUE(editor->clipboard.Entry()["gravity"].asBool());
    GameObject* pasted = editor->clipboard.Paste(*editor, EditorClipboard::Placement::InPlace);
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(GetPhysics(pasted)->GetGravity());
    EXPECT_FALSE(editor->dragging) << "pasting ends the drag";
    EXPECT_TRUE(GetPhysics(crate)->GetGravity()) << "and the object let go falls again";
    EXPECT_EQ(editor->selectedObject, pasted);
}

} // namespace

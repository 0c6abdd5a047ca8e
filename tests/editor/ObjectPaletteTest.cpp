/*
 * Drives the editor's object palette without a window: a type is armed by name, then PlaceAt or a
 * left press puts one object of it in the level. The outcome is read from the world's object list,
 * the editor's selection and the undo history. The world, the editor and the history are shared by
 * the whole process, so the fixture sets them up anew before a test and clears them after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorFixtures.h"
#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/ObjectPalette.h"
#include "engine/EventManager.h"
#include "engine/Events.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "support/TempFolder.h"

using namespace EditorTests;

namespace
{

/// A crate type of its own, so registering it changes nothing for other tests.
class PaletteCrate : public Crate
{
public:
    // Crates() recognises placed objects by this name, and the tests arm the type by it.
    PaletteCrate() { name = "PaletteCrate"; }
    GameObject* Clone() const override { return new PaletteCrate(); }
};

/// An open editor (without a window) over an empty level, the palette's crate type registered.
class Palette : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the engine does: the editor hears of every deletion (an undone placing is one).
        static const bool registered = []
        {
            GameObjectManager::Get()->AddDeleteObserver(
                [](GameObject* object)
                {
                    // Looked up at each deletion instead of captured, because the editor is
                    // destroyed and made anew between tests. Without an editor the deletion is
                    // ignored.
                    if (Editor* editor = Editor::Find())
                    {
                        editor->OnObjectDeleted(object);
                    }
                });
            return ArchetypeRegistry::Get()->Register(new PaletteCrate()) != nullptr;
        }();
        ASSERT_TRUE(registered);
        folder.Write("Empty.json", R"({"GameObjects": []})");
        // The folder has to be set on the new manager before ChangeState, which is to find the
        // "Empty" level written just above.
        GameStateManager::Destroy();
        GameStateManager::Get()->SetFolder(folder.path);
        GameStateManager::Get()->ChangeState("Empty");
        Editor::Destroy();
        editor = Editor::Get();
        editor->isOpen = true;
        // Cleared last, so nothing recorded during the setup counts towards the single undo step
        // the placing test expects.
        EditHistory::Get().Clear();
    }
    void TearDown() override
    {
        GameStateManager::Destroy();
        EventManager::Get().ClearQueue();
        EditHistory::Get().Clear();
        // The editor goes last, so the deletion observer still finds it if an earlier step deletes
        // objects.
        Editor::Destroy();
    }
    static std::vector<GameObject*> Crates()
    {
        std::vector<GameObject*> crates;
        for (GameObject* object : GameObjectManager::Get()->Objects())
        {
            // Null slots are skipped, since a deleted object leaves one in the list until the next
            // flush.
            if (object && object->name == "PaletteCrate")
            {
                crates.push_back(object);
            }
        }
        return crates;
    }
    static MouseEvent LeftPress()
    {
        MouseEvent press;
        press.SetButton(0, Pressed);
        return press;
    }

    TestSupport::TempFolder folder;
    // Not owned: it points to the singleton, from SetUp until Editor::Destroy() in TearDown.
    Editor* editor = nullptr;
};

TEST_F(Palette, OffersEveryRegisteredTypeInNameOrder)
{
    const std::vector<std::string> types = ObjectPalette::Types();
    EXPECT_NE(std::find(types.begin(), types.end(), "PaletteCrate"), types.end());
    EXPECT_TRUE(std::is_sorted(types.begin(), types.end()));
}

TEST_F(Palette, ArmsOnlyATypeThatExistsAndCancelsOnlyWhatIsArmed)
{
    ObjectPalette& palette = editor->palette;
    EXPECT_FALSE(palette.Cancel(*editor)) << "nothing armed yet";
    EXPECT_FALSE(palette.Arm(*editor, "NoSuchThing"));
    EXPECT_FALSE(palette.Armed());
    EXPECT_NE(editor->status.Text().find("NoSuchThing"), std::string::npos) << editor->status.Text();

    EXPECT_TRUE(palette.Arm(*editor, "PaletteCrate"));
    EXPECT_EQ(palette.ArmedType(), "PaletteCrate");
    EXPECT_TRUE(palette.Cancel(*editor));
    EXPECT_FALSE(palette.Armed());
    EXPECT_TRUE(Crates().empty()) << "cancelling places nothing";
}

TEST_F(Palette, PlacesTheArmedTypeOnTheGridSelectedAsOneStepToUndo)
{
    const struct
    {
        bool snapping;
        // With snapping, both results are the nearest multiples of 5: 31.4 goes to 30, and -12.6
        // to -15 rather than -10, so a negative coordinate is not cut towards zero.
        float x, y;
    } cases[] = {{false, 31.4f, -12.6f}, {true, 30.0f, -15.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.snapping ? "snapping" : "free");
        EditHistory::Get().Clear();
        editor->grid.enabled = c.snapping;
        ObjectPalette& palette = editor->palette;
        ASSERT_TRUE(palette.Arm(*editor, "PaletteCrate"));
        GameObject* placed = palette.PlaceAt(*editor, 31.4f, -12.6f);
        ASSERT_NE(placed, nullptr);
        EXPECT_FALSE(palette.Armed()) << "one click places one object";
        EXPECT_EQ(editor->selectedObject, placed);
        EXPECT_TRUE(placed->selected);
        EXPECT_FLOAT_EQ(GetTransform(placed)->GetPosition().x, c.x);
        EXPECT_FLOAT_EQ(GetTransform(placed)->GetPosition().y, c.y);
        ASSERT_EQ(Crates().size(), 1u);
        EXPECT_EQ(EditHistory::Get().UndoCount(), 1u);
        EXPECT_TRUE(EditHistory::Get().IsDirty());

        EditHistory::Get().Undo();
        // The flush completes the pending deletion before the world is examined. The second row
        // relies on this, as it expects exactly one crate after its own placing.
        GameObjectManager::Get()->FlushDeletes();
        EXPECT_TRUE(Crates().empty()) << "one undo takes the placed object away";
        EXPECT_EQ(editor->selectedObject, nullptr);
    }
}

TEST_F(Palette, ALeftPressInTheLevelPlacesOnlyWhileATypeIsArmedAndTheLevelHasTheMouse)
{
    const struct
    {
        const char* what;
        bool arm;
        bool overUi;
        bool dialog;
        bool placed;
    } cases[] = {
        {"armed, over the level", true, false, false, true},
        {"nothing armed", false, false, false, false},
        {"armed, over a UI window", true, true, false, false},
        {"armed, a dialog open", true, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ObjectPalette& palette = editor->palette;
        // A row that places nothing leaves its type armed, so each row disarms first and does not
        // depend on the one before.
        palette.Cancel(*editor);
        palette.NewFrame();
        if (c.arm)
        {
            palette.Arm(*editor, "PaletteCrate");
        }
        editor->mouseOverUi = c.overUi;
        editor->exitRequested = c.dialog;
        // The crate placed by the first row stays in the world, so the later rows compare with a
        // count taken just before the press.
        const std::size_t before = Crates().size();
        EXPECT_EQ(palette.OnMouse(*editor, LeftPress()), c.placed);
        EXPECT_EQ(Crates().size(), before + (c.placed ? 1u : 0u));
        EXPECT_EQ(palette.TookClick(), c.placed) << "the placing press is no pick";
        EXPECT_EQ(palette.Armed(), c.arm && !c.placed) << "a press that does not place keeps the type";
        // TookClick() holds after the press until the next frame begins, and then has to be false
        // again.
        palette.NewFrame();
        EXPECT_FALSE(palette.TookClick());
        editor->exitRequested = false;
    }
    MouseEvent release;
    release.SetButton(0, Released);
    // The mouse is over the level, no dialog is open and a type is armed, so a press would place
    // here; the refusal can come from the release alone.
    editor->mouseOverUi = false;
    editor->palette.Arm(*editor, "PaletteCrate");
    EXPECT_FALSE(editor->palette.OnMouse(*editor, release)) << "only a press places";
}

} // namespace

/*
 * Drives selection, dragging, duplicating and keyboard shortcuts on a real editor with real game
 * objects. Tests call `EditorSelection` directly or send key events through the event manager,
 * then read the editor's public state and the object's components. The rule behind most drag tests
 * is that grabbing saves an object's gravity and switches it off, and whatever ends the drag must
 * put it back. The editor, object manager and event manager are shared singletons, so the fixture
 * renews or empties them around each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "EditorFixtures.h"
#include "editor/Editor.h"
#include "editor/EditorSelection.h"
#include "engine/EventManager.h"
#include "graphics/Camera.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "support/TempFolder.h"
#include "world/Enemy.h"

using namespace EditorTests;

namespace
{

/// An enemy that only needs a transform, to see where the editor puts its patrol.
class Walker : public Enemy
{
public:
    Walker() : Enemy(0.0f, 0.0f)
    {
        name = "Walker";
        AddComponent<Transform>();
    }
    // Starts a new walker at the defaults and copies neither position nor `home`. Whatever places
    // a clone has to set both.
    GameObject* Clone() const override { return new Walker(); }
};

/// A fresh, open editor with nothing selected; objects made with `Spawn` belong to the world.
class Selection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the engine does: the editor hears of every deletion.
        static const bool observed = []
        {
            // The static initializer runs once per process, so later tests do not register the
            // observer again. It looks the editor up at call time because each test has a new one,
            // and a captured pointer would dangle after `Destroy`.
            GameObjectManager::Get()->AddDeleteObserver(
                [](GameObject* object)
                {
                    if (Editor* editor = Editor::Find())
                    {
                        editor->OnObjectDeleted(object);
                    }
                });
            return true;
        }();
        (void)observed;
        // Destroying first makes `Get` build a new editor, so selection, drag and dialog flags
        // left by an earlier test are gone.
        Editor::Destroy();
        editor = Editor::Get();
        editor->isOpen = true;
    }
    void TearDown() override
    {
        // The object manager and the event queue outlive a test, so what it spawned or queued is
        // dropped here before the next one starts.
        GameObjectManager::Get()->Clear();
        EventManager::Get().ClearQueue();
        Editor::Destroy();
    }
    // The arguments go to the object's constructor, so `Spawn(false)` makes the crate that the
    // drag test expects to have no gravity. Tests must not delete the result, because the object
    // manager holds it.
    template <typename T = Crate, typename... Args> T* Spawn(Args&&... args)
    {
        auto* object = new T(std::forward<Args>(args)...);
        GameObjectManager::Get()->Add(object);
        return object;
    }
    // Ends a drag as the player would, with a release of button 0.
    static void Release()
    {
        MouseEvent up;
        up.SetButton(0, Released);
        EditorSelection::OnMouse(*Editor::Get(), up);
    }

    Editor* editor = nullptr;
};

TEST_F(Selection, APickedObjectHangsWithoutGravityUntilTheButtonIsReleased)
{
    Crate* crate = Spawn();
    GetTransform(crate)->SetPosition(4.0f, 6.0f);
    // Starts with motion in both vectors, so the zeros checked after the pick prove that grabbing
    // stops the crate.
    GetPhysics(crate)->SetVelocity(3.0f, -5.0f);
    GetPhysics(crate)->SetAcceleration(0.0f, -2.0f);

    EditorSelection::Pick(*editor, crate);
    EXPECT_EQ(editor->selectedObject, crate);
    EXPECT_TRUE(crate->selected);
    EXPECT_TRUE(editor->dragging);
    EXPECT_TRUE(editor->savedGravity);
    EXPECT_FALSE(GetPhysics(crate)->GetGravity());
    EXPECT_EQ(GetPhysics(crate)->GetVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(GetPhysics(crate)->GetAcceleration(), glm::vec3(0.0f));

    // The event carries a position and no change of button 0. It must not be mistaken for a
    // release.
    MouseEvent moved; // the mouse moves with the button still down
    moved.x = 20;
    EditorSelection::OnMouse(*editor, moved);
    EXPECT_TRUE(editor->dragging);
    EXPECT_FALSE(GetPhysics(crate)->GetGravity()) << "it must hang at the mouse while held";

    Release();
    EXPECT_FALSE(editor->dragging);
    EXPECT_TRUE(GetPhysics(crate)->GetGravity()) << "it falls again after release";
    EXPECT_EQ(editor->selectedObject, crate) << "the selection stays after the drag";

    // Its gravity is off before the grab, so the value to restore is false. Switching gravity on
    // at each release would pass with the first crate and fail here.
    Crate* floating = Spawn(false);
    EditorSelection::Pick(*editor, floating);
    Release();
    EXPECT_FALSE(GetPhysics(floating)->GetGravity()) << "an object without gravity does not gain it";
    EXPECT_FALSE(crate->selected);
    EXPECT_TRUE(floating->selected);
}

TEST_F(Selection, PicksAreIgnoredWithTheEditorClosedOrTheMouseOverTheUi)
{
    Crate* crate = Spawn();
    editor->isOpen = false;
    EditorSelection::Pick(*editor, crate);
    EXPECT_EQ(editor->selectedObject, nullptr);
    EXPECT_FALSE(crate->selected);
    // Gravity that is still on shows that the refused pick did not begin a grab either.
    EXPECT_TRUE(GetPhysics(crate)->GetGravity());

    editor->isOpen = true;
    editor->mouseOverUi = true;
    EditorSelection::Pick(*editor, crate);
    EXPECT_EQ(editor->selectedObject, nullptr);
    EXPECT_FALSE(editor->dragging);

    // The mouse is taken off the UI again, so the closed editor is the one reason left for
    // `SelectObject` to refuse.
    editor->isOpen = false;
    editor->mouseOverUi = false;
    editor->SelectObject(crate);
    EXPECT_EQ(editor->selectedObject, nullptr) << "nothing is selected while the editor is closed";
}

TEST_F(Selection, OfSeveralObjectsUnderTheMouseTheLastStaysAndTheOthersKeepTheirGravity)
{
    Crate* below = Spawn();
    Crate* above = Spawn();
    EditorSelection::Pick(*editor, below);
    // The second pick has to end the first drag before it starts its own. `savedGravity` holds one
    // value, so overwriting it first would lose what belongs to `below`.
    EditorSelection::Pick(*editor, above);
    EXPECT_EQ(editor->selectedObject, above);
    EXPECT_FALSE(below->selected);
    EXPECT_TRUE(GetPhysics(below)->GetGravity()) << "passed over: it must not float for ever";
    EXPECT_FALSE(GetPhysics(above)->GetGravity());
    Release();
    EXPECT_TRUE(GetPhysics(above)->GetGravity());
}

TEST_F(Selection, ADragCutShortStillGivesTheGravityBack)
{
    Crate* crate = Spawn();
    EditorSelection::Pick(*editor, crate);
    // Gravity is already off at this point. Saving it again without first ending the old drag
    // would store false, and the release would then leave the crate floating.
    EditorSelection::Pick(*editor, crate); // pressed again before the release was seen
    Release();
    EXPECT_TRUE(GetPhysics(crate)->GetGravity()) << "a second grab must not take the held state as its own";

    EditorSelection::Pick(*editor, crate);
    editor->isOpen = false; // the editor closes with the button still down
    // Clearing `isOpen` does nothing by itself; the next `FrameStep` notices it, drops the
    // selection and restores the gravity.
    editor->FrameStep();
    EXPECT_EQ(editor->selectedObject, nullptr);
    EXPECT_FALSE(editor->dragging);
    EXPECT_TRUE(GetPhysics(crate)->GetGravity());
    EXPECT_FALSE(crate->selected);
}

TEST_F(Selection, DeletingTheDraggedObjectEndsTheDrag)
{
    Crate* crate = Spawn();
    EditorSelection::Pick(*editor, crate);
    GameObjectManager::Get()->Remove(crate);
    GameObjectManager::Get()->Remove(Spawn()); // not every object, so this is not a clear
    // A third object stays in the world, so the flush removes two of three. The observer from
    // `SetUp` then tells the editor that its dragged object is gone.
    Spawn();
    GameObjectManager::Get()->FlushDeletes();
    EXPECT_EQ(editor->selectedObject, nullptr);
    EXPECT_FALSE(editor->dragging);
    // `crate` points to a deleted object from here on, so neither call may reach it through the
    // editor.
    Release(); // a release after the deletion must touch nothing
    EditorSelection::FollowMouse(*editor);
}

TEST_F(Selection, ADuplicateTakesThePlacementAndTheSelection)
{
    Crate* original = Spawn();
    // The arguments are scale x and y, rotation, then position x and y. All differ from each
    // other, so a mixed-up order in the copy would show.
    GetTransform(original)->Set(2.0f, -3.0f, 45.0f, 12.5f, -7.0f);
    editor->SelectObject(original);

    GameObject* copy = EditorSelection::Duplicate(*editor);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->name, "Crate");
    EXPECT_EQ(GameObjectManager::Get()->Objects().size(), 2u);
    EXPECT_EQ(GameObjectManager::Get()->Objects().back(), copy);
    EXPECT_EQ(GetTransform(copy)->GetPosition(), glm::vec3(12.5f, -7.0f, 1.0f));
    EXPECT_EQ(GetTransform(copy)->GetScale(), glm::vec3(2.0f, -3.0f, 1.0f));
    EXPECT_EQ(GetTransform(copy)->GetRotation(), 45.0f);
    EXPECT_EQ(editor->selectedObject, copy);
    EXPECT_TRUE(copy->selected);
    EXPECT_FALSE(original->selected);

    editor->SelectObject(nullptr);
    EXPECT_EQ(EditorSelection::Duplicate(*editor), nullptr) << "nothing selected, nothing duplicated";
    EXPECT_EQ(GameObjectManager::Get()->Objects().size(), 2u);
}

TEST_F(Selection, ADuplicateMadeWhileDraggingEndsTheDragAndBothObjectsFall)
{
    Crate* original = Spawn();
    EditorSelection::Pick(*editor, original); // held: its gravity is off until the button is let go
    ASSERT_FALSE(GetPhysics(original)->GetGravity());

    // The original's gravity is off at this moment. The drag has to end before the copy takes over
    // the physics, or the copy would be given the held state for good.
    GameObject* copy = EditorSelection::Duplicate(*editor);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(editor->dragging) << "duplicating ends the drag";
    EXPECT_TRUE(GetPhysics(original)->GetGravity()) << "the object let go falls again";
    EXPECT_TRUE(GetPhysics(copy)->GetGravity()) << "the copy falls like the original";
    EXPECT_EQ(editor->selectedObject, copy);

    MouseEvent moved; // the mouse moves on with the button still down: nothing is carried along
    moved.x = 20;
    const glm::vec3 copyAt = GetTransform(copy)->GetPosition();
    EditorSelection::OnMouse(*editor, moved);
    EXPECT_EQ(GetTransform(copy)->GetPosition(), copyAt);
    Release();
    EXPECT_TRUE(GetPhysics(copy)->GetGravity());
}

TEST_F(Selection, AnEnemyMovedByHandPatrolsAroundItsNewPlace)
{
    Walker* walker = Spawn<Walker>();
    // `home` must move together with the transform. Otherwise the enemy would go on patrolling
    // around the place it was taken from.
    EditorSelection::MoveTo(*walker, 30.0f, -4.0f);
    EXPECT_EQ(GetTransform(walker)->GetPosition(), glm::vec3(30.0f, -4.0f, 1.0f));
    EXPECT_EQ(walker->home, glm::vec3(30.0f, -4.0f, 1.0f));
    EXPECT_TRUE(walker->teleported) << "contacts found at the old place must not pull it back";

    GameObject* copy = EditorSelection::PlacedClone(*walker);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<Walker*>(copy)->home, glm::vec3(30.0f, -4.0f, 1.0f));
    // `PlacedClone` does not add the clone to the world, so it belongs to the caller and is
    // deleted here.
    delete copy;
}

/// Sends one keyboard event at once, as the input manager's would arrive at the end of a frame.
void Send(std::initializer_list<std::pair<SDL_Keycode, ButtonState>> keys)
{
    auto* event = new KeyEvent();
    // Tests check the editor's flags straight after `Send` returns, which works because an
    // immediate event does not wait in the queue.
    event->mode = Immediate;
    for (const auto& [key, state] : keys)
    {
        event->Add(key, state);
    }
    EventManager::Get().Send(event);
}

TEST_F(Selection, ShortcutsActOnlyWhileTheEditorWindowIsShownAndNoDialogIsOpen)
{
    Send({{SDLK_LCTRL, Held}, {SDLK_LSHIFT, Held}, {SDLK_s, Pressed}});
    EXPECT_TRUE(editor->saveStateAsRequested);

    // Setting the flag by hand stands for the open dialog, so none of the three shortcuts below
    // may change its own flag.
    editor->saveStateAsRequested = true; // a dialog is open: every shortcut waits
    Send({{SDLK_LCTRL, Held}, {SDLK_LSHIFT, Held}, {SDLK_c, Pressed}});
    Send({{SDLK_DELETE, Pressed}});
    Send({{SDLK_LALT, Held}, {SDLK_t, Pressed}});
    EXPECT_FALSE(editor->changeStateRequested || editor->deleteRequested);
    EXPECT_TRUE(editor->showTitleBar);
    editor->saveStateAsRequested = false;

    editor->isOpen = false;
    Send({{SDLK_DELETE, Pressed}});
    EXPECT_FALSE(editor->deleteRequested) << "closed";
    editor->isOpen = true;
    editor->pauseMenuOpen = true;
    Send({{SDLK_DELETE, Pressed}});
    EXPECT_FALSE(editor->deleteRequested) << "the pause menu is shown instead of the editor";
    editor->pauseMenuOpen = false;

    Send({{SDLK_DELETE, Pressed}});
    EXPECT_TRUE(editor->deleteRequested) << "with nothing selected the dialog still opens";
    editor->deleteRequested = false;
    // Here Alt goes down in the same event as T. A modifier counts as down when it is `Pressed`,
    // not just when it is `Held`.
    Send({{SDLK_LALT, Pressed}, {SDLK_t, Pressed}});
    EXPECT_FALSE(editor->showTitleBar);
    Send({{SDLK_LALT, Held}, {SDLK_LSHIFT, Held}, {SDLK_m, Pressed}});
    EXPECT_FALSE(editor->showMenuBar);
    EXPECT_TRUE(editor->movable) << "Alt+Shift+M is the menu bar, not Alt+M";
}

TEST_F(Selection, CtrlSSavesTheCurrentStateOnlyWithTheEditorOpen)
{
    TestSupport::TempFolder folder;
    // A new manager is pointed at the temporary folder, so the test writes no state into the real
    // one. It is destroyed again at the end, so later tests do not inherit a folder that is gone.
    GameStateManager::Destroy();
    GameStateManager* states = GameStateManager::Get();
    states->SetFolder(folder.path);
    Spawn();
    ASSERT_TRUE(states->Save("Shop"));
    const std::string path = folder / "Shop.json";
    // The first save makes "Shop" the current state, which is what Ctrl+S writes. Deleting its
    // file means that finding it again proves a new save, and a result of 0 also proves that the
    // first save had written it.
    ASSERT_EQ(std::remove(path.c_str()), 0);

    editor->isOpen = false;
    Send({{SDLK_LCTRL, Held}, {SDLK_s, Pressed}});
    EXPECT_FALSE(std::filesystem::exists(path)) << "Ctrl+S does nothing with the editor closed";

    editor->isOpen = true;
    Send({{SDLK_LCTRL, Held}, {SDLK_s, Pressed}});
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(editor->status.Succeeded());
    EXPECT_NE(editor->status.Text().find("Saved game state \"Shop\""), std::string::npos)
        << editor->status.Text();
    GameStateManager::Destroy();
}

TEST_F(Selection, FTakesTheCameraToTheSelectedObject)
{
    Crate* crate = Spawn();
    GetTransform(crate)->SetPosition(-40.0f, 25.0f);
    // Puts the camera back at x = 0, away from the crate at -40, so a jump can be told from no
    // movement.
    Camera::Get()->Reset();
    Send({{SDLK_f, Pressed}});
    EXPECT_EQ(Camera::Get()->GetPosition().x, 0.0f) << "nothing selected";
    editor->SelectObject(crate);
    Send({{SDLK_f, Held}});
    EXPECT_EQ(Camera::Get()->GetPosition().x, 0.0f) << "only a press";
    Send({{SDLK_f, Pressed}});
    EXPECT_EQ(Camera::Get()->GetPosition().x, -40.0f);
    EXPECT_EQ(Camera::Get()->GetPosition().y, 25.0f);
}

} // namespace

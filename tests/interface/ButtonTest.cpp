/*
 * Puts text buttons into a scripted world and checks their click boxes, label colours, sounds,
 * clicks and clones. Most tests make the button with SpawnButton, which hands it to
 * GameObjectManager, and run Update once so that box, alignment and label follow the text before
 * anything is measured or clicked. Clicks travel as window input through ClickAt, and their effect
 * is read from the current game state and the editor's exitRequested flag. A click that changes
 * the state also removes the button, so its pointer must not be used afterwards.
 */
#include <memory>
#include <set>

#include "InterfaceFixtures.h"
#include "graphics/Letters.h"
#include "interface/Button.h"

namespace InterfaceTests
{
namespace
{

using Objects::Button;

/// A button in the world, as a state file makes one: four letters at `scale`, aligned by `alignment`.
Button* SpawnButton(const std::string& alignment, float x = 0.0f, float y = 0.0f, float scale = 10.0f)
{
    // The cast is unchecked, so the archetype of this name has to be a Button. The manager holds
    // the object; callers must not delete it.
    auto* button = static_cast<Button*>(GameObjectManager::Get()->AddByName("Button"));
    GetTransform(button)->SetPosition(x, y);
    GetTransform(button)->SetScale(scale, scale);
    // The length matters: the box test passes 4 letters to Covers and expects 28 units at scale
    // 10, which is 7 for each letter.
    button->GetString("text") = "PLAY";
    button->GetString("allignment") = alignment;
    return button;
}

TEST_F(Widgets, AButtonsHoverAndClickBoxesFollowItsTextAndAlignment)
{
    // Four letters at scale 10 are 28 wide; the box reaches 2 below the glyphs' foot and 2 above their top.
    const struct
    {
        const char* alignment;
        float left;
        float centreX;
    } cases[] = {{"left", 0.0f, 14.0f}, {"center", -14.0f, 0.0f}, {"right", -28.0f, -14.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.alignment);
        Button* button = SpawnButton(c.alignment);
        // Alignment is read only after Update, because SpawnButton sets it as text and Covers
        // takes the number.
        button->Update();
        const std::int32_t alignment = button->alignment;
        const auto covers = [alignment](float x, float y) {
            return Button::Covers(x, y, {0.0f, 0.0f}, {10.0f, 10.0f}, 4, alignment);
        };
        // The edges belong to the box. For "center" it runs from x -14 to 14 and from y -2 to 12,
        // both ends included, and 0.01 further out misses.
        EXPECT_TRUE(covers(c.left, -2.0f));
        EXPECT_TRUE(covers(c.left + 28.0f, 12.0f));
        EXPECT_TRUE(covers(c.centreX, 5.0f));
        EXPECT_FALSE(covers(c.left - 0.01f, 5.0f));
        EXPECT_FALSE(covers(c.left + 28.01f, 5.0f));
        EXPECT_FALSE(covers(c.centreX, -2.01f));
        EXPECT_FALSE(covers(c.centreX, 12.01f));

        const Collider* box = GetCollider(button);
        ASSERT_NE(box, nullptr);
        // The collider is stored in units of the object's scale, hence the factor 10: a width of
        // 2.8 stands for 28. Its offset points to the middle of the box, so y is (-2 + 12) / 2 =
        // 5.
        EXPECT_FLOAT_EQ(box->GetWidth() * 10.0f, 28.0f);
        EXPECT_FLOAT_EQ(box->GetHeight() * 10.0f, 14.0f);
        EXPECT_FLOAT_EQ(box->GetOffset().x * 10.0f, c.centreX);
        EXPECT_FLOAT_EQ(box->GetOffset().y * 10.0f, 5.0f);
        EXPECT_EQ(box->GetType(), NeverCollides);
        GameObjectManager::Get()->Clear();
    }
}

TEST_F(Widgets, AButtonsLabelDarkensUnderTheMouseAndCoversItsBox)
{
    Button* button = SpawnButton("center", 20.0f, -10.0f);
    const MeshInstance* label = GetModel(button)->GetInstance(0);
    ASSERT_NE(label, nullptr);
    ASSERT_GE(label->GetColours().size(), 2u) << "the label needs its two colours";
    // Copied before the first Update. Colour 1 stays the reference, while Update rewrites colour 0
    // to show whether the mouse is over the button.
    const Colour base = label->GetColours()[1];

    // Well outside the box, which spans x 6 to 34 and y -12 to 2 around this button. The capture
    // is emptied so that triangle 0 is the label's first.
    PointAt(60.0f, 40.0f);
    capture.Clear();
    button->Update();
    EXPECT_EQ(label->GetColours()[0], base + Colour(0.2f, 0.2f, 0.2f, 0.0f)) << "lighter while not hovered";
    // The label is drawn first, over exactly the click box: 28 wide, centred on x = 20.
    const std::size_t faces = label->GetMesh()->GetFaces().size();
    const auto range = capture.XRange(0, faces);
    EXPECT_NEAR(range[0], DrawX(6.0f), 1e-5f);
    EXPECT_NEAR(range[1], DrawX(34.0f), 1e-5f);
    EXPECT_EQ(GetTransform(button)->GetScale(), glm::vec3(10.0f, 10.0f, 1.0f)) << "the stored scale stays";

    PointAt(7.0f, -11.8f); // inside the box's lower left corner
    button->Update();
    EXPECT_EQ(label->GetColours()[0], base) << "colour 1 itself while hovered";
}

TEST_F(Widgets, EachSoundNamePlaysOneOfItsRun)
{
    const struct
    {
        const char* sound;
        int first;
        int last;
    } cases[] = {{"bookopen", 41, 43}, {"bookclose", 37, 40}, {"pageturn", 62, 65},
                 {"", 77, 77},         {"PageTurn", 77, 77},  {"book", 77, 77}};
    for (const auto& c : cases)
    {
        // The choice within a run varies from call to call, so 400 calls are made to meet every
        // member: "pageturn" must give all four of 62 to 65. Names are case-sensitive, and one
        // that matches no run, such as "PageTurn", gets 77.
        std::set<int> seen;
        for (int i = 0; i < 400; ++i)
        {
            const int effect = Button::EffectFor(c.sound);
            EXPECT_GE(effect, c.first) << c.sound;
            EXPECT_LE(effect, c.last) << c.sound;
            seen.insert(effect);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.last - c.first + 1))
            << c.sound << ": every one plays";
    }
}

TEST_F(Widgets, AClickedButtonPlaysItsSoundAndSwitchesTheGameState)
{
    EffectLog effects;
    // The new state holds exactly one object, so a count of 1 after the click shows that the old
    // button is gone; had it stayed, there would be 2.
    states.Write("Options.json", R"({"GameObjects": [{"name": "Text"}]})");
    Button* button = SpawnButton("center", 0.0f, 0.0f, 7.0f);
    button->GetString("sound") = "pageturn";
    button->GetString("changeGamestate") = "Options";
    button->Update();
    effects.Clear();
    ClickAt(30.0f, 3.0f); // beside it
    EXPECT_EQ(GameStateManager::Get()->Current(), "Empty");

    ClickAt(5.0f, 3.0f);
    EXPECT_EQ(GameStateManager::Get()->Current(), "Options");
    ASSERT_EQ(GameObjectManager::Get()->Objects().size(), 1u) << "the button went with the old state";
    if (effects.Listening())
    {
        EXPECT_TRUE(effects.Played(62, 65)) << "a page turns";
    }
}

TEST_F(Widgets, QuitAsksBeforeEndingAndTheOpenEditorOrADialogTakesTheClick)
{
    states.Write("MainMenu.json", R"({"GameObjects": []})");
    Button* quit = SpawnButton("left", 0.0f, 0.0f, 7.0f);
    quit->GetString("changeGamestate") = "QUIT";
    Button* menu = SpawnButton("left", 0.0f, -20.0f, 7.0f);
    menu->GetString("changeGamestate") = "MainMenu";
    GameObjectManager::Get()->Update();

    Editor* editor = Editor::Get();
    editor->isOpen = true;
    // Each click lands 3 above a button's origin: y 3 for the one at 0, y -17 for the one at -20.
    ClickAt(5.0f, 3.0f);
    ClickAt(5.0f, -17.0f);
    EXPECT_FALSE(editor->exitRequested) << "the editor selects the button instead";
    EXPECT_EQ(GameStateManager::Get()->Current(), "Empty");
    editor->isOpen = false;

    ClickAt(5.0f, 3.0f);
    EXPECT_TRUE(editor->exitRequested) << "QUIT asks \"Exit?\"";
    EXPECT_EQ(GameStateManager::Get()->Current(), "Empty");

    // A click meant for the dialog's buttons must not also press what lies under them.
    ClickAt(5.0f, -17.0f);
    EXPECT_EQ(GameStateManager::Get()->Current(), "Empty");
    // Only this flag changes before the same click is repeated, so the flag alone was holding the
    // menu button back.
    editor->exitRequested = false;
    ClickAt(5.0f, -17.0f);
    EXPECT_EQ(GameStateManager::Get()->Current(), "MainMenu");
}

TEST_F(Widgets, AButtonCloneKeepsWhatTheStateFileGaveIt)
{
    Button button(4.0f, 5.0f);
    button.GetString("text") = "OPTIONS";
    button.GetString("allignment") = "right";
    button.GetString("changeGamestate") = "Options";
    button.GetString("sound") = "pageturn";
    button.Update();
    // Clone hands over a raw pointer that the caller owns; neither button is in the manager here,
    // so nothing else would free the copy.
    std::unique_ptr<GameObject> copy(button.Clone());
    auto* clone = dynamic_cast<Button*>(copy.get());
    ASSERT_NE(clone, nullptr);
    for (const char* key : {"text", "allignment", "changeGamestate", "sound"})
    {
        EXPECT_EQ(clone->GetString(key), button.GetString(key)) << key;
    }
    // Holds without an Update on the clone, so the alignment number is carried over along with the
    // text.
    EXPECT_EQ(clone->alignment, AlignRight);
    EXPECT_EQ(GetTransform(clone)->GetPosition(), glm::vec3(4.0f, 5.0f, 1.0f));
}

} // namespace
} // namespace InterfaceTests

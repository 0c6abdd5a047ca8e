/*
 * Checks the cheat teleports and the cheat window from two sides. The first test sets the editor's
 * cheat choice and calls Teleport directly; the others press backslash, click through the window
 * and read the result from the shared editor, the player and the current state. In the window, a
 * click on a checkpoint or a screen only stores a pending choice, and the jump waits for the
 * answer in a second window.
 */
#include "editor/Cheats.h"
#include "MenuFixtures.h"
#include "player/Fox.h"

namespace EditorTests
{
namespace
{

class Cheats : public RunningGame
{
};

TEST_F(Cheats, EachChoiceMovesThePlayerOrSwitchesTheScreen)
{
    const struct
    {
        std::int32_t choice;
        float x, y;
    } points[] = {{1, -315, -40},  {2, 1300, -195}, {3, 2070, 335},   {4, 3090, -300},
                  {5, 4990, -525}, {6, 6530, -800}, {7, 5050, -1270}, {8, 6380, -1300}};
    for (const auto& p : points)
    {
        editor->cheatChoice = p.choice;
        // Cleared before each call, so the check below proves that this jump set it and not an
        // earlier one.
        editor->player->teleported = false;
        Vantri::Cheats::Teleport(*editor);
        EXPECT_EQ(PlayerPosition(), glm::vec3(p.x, p.y, 1.0f)) << p.choice;
        EXPECT_TRUE(editor->player->teleported) << "contacts from where it was must not act on it";
    }
    // These values lie outside the handled range of 1 to 11. The player still stands at point 8,
    // where the loop above left it, so this loop has to follow that one.
    for (std::int32_t nothing : {0, 12, -1})
    {
        editor->cheatChoice = nothing;
        Vantri::Cheats::Teleport(*editor);
        EXPECT_EQ(PlayerPosition(), glm::vec3(6380, -1300, 1.0f)) << nothing;
        EXPECT_EQ(State(), "MainLevel") << nothing;
    }
    // The screens come last because each choice leaves MainLevel, which the checks above still
    // need.
    const struct
    {
        std::int32_t choice;
        const char* state;
    } screens[] = {{9, "Lose"}, {10, "Scene5"}, {11, "Credits"}};
    for (const auto& s : screens)
    {
        editor->cheatChoice = s.choice;
        Vantri::Cheats::Teleport(*editor);
        EXPECT_EQ(State(), s.state);
    }
}

TEST_F(Cheats, ACheckpointIsConfirmedFirstAndCancelKeepsThePlayerWhereItWas)
{
    Press("\\");
    Frames(1);
    EXPECT_TRUE(Shown("Cheats"));
    ASSERT_TRUE(Click("Cheats", "Checkpoints"));
    ASSERT_TRUE(Click("Cheats", "Checkpoint 3"));
    EXPECT_TRUE(editor->cheatPending);
    EXPECT_EQ(editor->cheatChoice, 3);
    EXPECT_TRUE(Shown("Cheat Confirmation"));
    EXPECT_FALSE(Shown("Cheats"));

    const glm::vec3 before = PlayerPosition();
    ASSERT_TRUE(Click("Cheat Confirmation", "Cancel"));
    EXPECT_EQ(PlayerPosition(), before);
    EXPECT_FALSE(editor->cheatPending);
    EXPECT_TRUE(Shown("Cheats")) << "the window returns";

    ASSERT_TRUE(Click("Cheats", "Checkpoint 3"));
    // Look at the frame of the answer itself, before the fox's next update moves it on.
    const ImVec2 yes = Find("Cheat Confirmation", "Yes");
    ASSERT_GE(yes.x, 0.0f);
    Play({"mouse down left " + Point(yes.x, yes.y), "mouse up left " + Point(yes.x, yes.y)});
    EXPECT_EQ(PlayerPosition(), glm::vec3(2070.0f, 335.0f, 1.0f));
    EXPECT_FALSE(editor->cheatsOpen);
    Frames(2);
    EXPECT_FALSE(Shown("Cheats"));
    EXPECT_FALSE(Shown("Cheat Confirmation"));
}

TEST_F(Cheats, GodModeTurnsTheFoxIntoTheDragonAndBack)
{
    auto* fox = dynamic_cast<Objects::Fox*>(editor->player);
    ASSERT_NE(fox, nullptr);
    const int start = fox->GetTransformation();
    Press("\\");
    Frames(1);
    ASSERT_TRUE(Click("Cheats", "God Mode"));
    EXPECT_TRUE(editor->godMode);
    // The click only flips the flag; the fox's form is read after one more frame.
    Frames(1);
    EXPECT_EQ(fox->GetTransformation(), 4) << "the dragon";
    ASSERT_TRUE(Click("Cheats", "God Mode"));
    EXPECT_FALSE(editor->godMode);
    Frames(1);
    EXPECT_EQ(fox->GetTransformation(), start);
}

TEST_F(Cheats, AScreenJumpClosesTheWindowAndSwitches)
{
    Press("\\");
    Frames(1);
    ASSERT_TRUE(Click("Cheats", "Win Screen"));
    ASSERT_TRUE(Click("Cheat Confirmation", "Yes"));
    EXPECT_EQ(State(), "Scene5");
    EXPECT_FALSE(editor->cheatsOpen);
    Press("\\");
    EXPECT_FALSE(editor->cheatsOpen) << "backslash does nothing outside the main level";
}

} // namespace
} // namespace EditorTests

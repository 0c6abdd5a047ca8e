/*
 * Checks the heart display, the level texts that give way to its panel, and the splash object that
 * changes state on input. The display draws in a fixed order, two panel triangles and then five
 * equal runs of heart triangles, and the tests find each heart by its index in the capture. That
 * works only if the capture holds a single Update, so it is cleared before a display is drawn
 * again. playerHealth is shared by all displays, and each test that changes it ends with it back
 * at 5.
 */
#include "InterfaceFixtures.h"
#include "engine/FrameRateController.h"
#include "interface/ContinueOnInput.h"
#include "interface/Health.h"
#include "interface/TextGO.h"
#include "objects/CheckboxValues.h"

namespace InterfaceTests
{
namespace
{

using Objects::HUD::EmptyHeartColours;
using Objects::HUD::Health;

/// The paper panel's two triangles come before the hearts.
constexpr std::size_t panel = 2;

/// How many of the five hearts were drawn in their own colours; the rest must be all grey.
int HeartsInColour(const Capture& capture, std::size_t facesPerHeart)
{
    // Heart n owns the triangles from panel + n * facesPerHeart on; with 10 faces, heart 2 is 22
    // to 31. One triangle that is not a dark grey, meaning equal channels of at most 0.2, makes
    // the whole heart count as coloured. Only the first corner of each triangle is looked at.
    int coloured = 0;
    for (std::size_t heart = 0; heart < 5; ++heart)
    {
        bool grey = true;
        for (std::size_t i = panel + heart * facesPerHeart; i < panel + (heart + 1) * facesPerHeart; ++i)
        {
            const Vertex& v = capture.triangles[i][0];
            grey = grey && v.red == v.green && v.green == v.blue && v.red <= 0.2f;
        }
        coloured += grey ? 0 : 1;
    }
    return coloured;
}

TEST_F(Widgets, TheHeartsShowTheHealthAndTheCountStaysWithinFive)
{
    Health hearts(-0.9f, 0.86f);
    EXPECT_EQ(playerHealth, 5) << "a display gives full health";
    ASSERT_EQ(EmptyHeartColours.size(), 3u);
    const Model* model = GetModel(&hearts);
    ASSERT_EQ(model->GetInstances().size(), 1u);
    const std::size_t faces = model->GetInstance(0)->GetMesh()->GetFaces().size();
    // 6 is a heart picked up at full health; -1 a hit taken at none, which wraps as an unsigned count.
    const struct
    {
        int health;
        int shown;
        int after;
    } cases[] = {{0, 0, 0}, {3, 3, 3}, {5, 5, 5}, {6, 5, 5}, {-1, 5, 5}};
    for (const auto& c : cases)
    {
        capture.Clear();
        playerHealth = c.health;
        hearts.Update();
        // Empty hearts are drawn too, in grey, so the number of triangles is the same at any
        // health.
        ASSERT_EQ(capture.triangles.size(), panel + 5 * faces) << c.health;
        EXPECT_EQ(HeartsInColour(capture, faces), c.shown) << c.health;
        // Update writes the capped count back: 6 becomes 5, and so does -1, which as a huge
        // unsigned number is also above 5.
        EXPECT_EQ(playerHealth, c.after) << c.health;
    }
    playerHealth = 5;
}

TEST_F(Widgets, TheHeartsStandInARowTwoWidthsApartWhereverTheCameraIs)
{
    Health hearts(-0.5f, 0.0f);
    GetTransform(&hearts)->SetScale(0.01f, 0.02f);
    // The camera is moved far away to show that the display's position is on the screen and not in
    // the world.
    Camera::Get()->SetPosition(300.0f, 40.0f);
    playerHealth = 2;
    hearts.Update();
    const Model* model = GetModel(&hearts);
    const std::size_t faces = model->GetInstance(0)->GetMesh()->GetFaces().size();
    const float width = model->GetInstance(0)->GetMesh()->GetBoundingBox().x;
    const auto first = capture.XRange(panel, panel + faces);
    for (std::size_t heart = 1; heart < 5; ++heart)
    {
        const auto range = capture.XRange(panel + heart * faces, panel + (heart + 1) * faces);
        // 2.2 widths at x scale 0.01 between origins; a position counts the window as 2 wide.
        EXPECT_NEAR(range[0] - first[0], heart * 2.2f * 0.01f * width / 2.0f, 1e-5f) << heart;
    }
    // Position -0.5 in a window running from -1 to 1 is (-0.5 + 1) / 2 = 0.25 in draw space.
    EXPECT_NEAR((first[0] + first[1]) / 2.0f, 0.25f, 1e-3f) << "centred on x -0.5 of the screen";
    playerHealth = 5;
}

TEST_F(Widgets, APaperPanelBacksTheHudAndTheLevelsTextsNeverShowOnIt)
{
    Health hearts(-0.9f, 0.86f);
    hearts.Update();
    ASSERT_GE(capture.triangles.size(), panel);
    // From 0.06 left of and 0.11 above the first heart, 0.5 wide and 0.62 high, in draw space 0..1.
    EXPECT_NEAR(capture.XRange(0, panel)[0], (-0.96f + 1.0f) / 2.0f, 1e-5f);
    // The panel therefore spans 0.02 to 0.27 of the window's width, the range that matters for the
    // hint below.
    EXPECT_NEAR(capture.XRange(0, panel)[1], (-0.46f + 1.0f) / 2.0f, 1e-5f);
    EXPECT_GT(capture.triangles[0][0].alpha, 0.8f) << "the background must not show through the numbers";

    Objects::TextGO hint(-120.0f, 50.0f); // a hint in the top left corner of the default view
    hint.GetString("text") = "SPACE FIREBALL";
    GetTransform(&hint)->SetScale(4.0f, 4.0f);
    const struct
    {
        float cameraX;
        bool shown;
    } cases[] = {{0.0f, false}, {-30.0f, false}, {60.0f, true}, {-200.0f, true}};
    // The hint starts at draw x (-120 - cameraX) / 256 + 0.5: about 0.03 for camera 0 and 0.15 for
    // -30, both on the panel, but -0.20 for 60 and 0.81 for -200, both clear of it. A hidden text
    // sends no triangles at all.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cameraX);
        Camera::Get()->SetPosition(c.cameraX, 0.0f);
        capture.Clear();
        hint.Update();
        EXPECT_EQ(!capture.triangles.empty(), c.shown);
    }
    Camera::Get()->SetPosition(0.0f, 0.0f);
    // The hearts were last updated before the loop, so moving the counter on makes that drawing
    // two frames old. The camera is back at 0, where the hint was hidden a moment ago.
    FrameRateController::Get()->frameCount += 2;
    capture.Clear();
    hint.Update();
    EXPECT_FALSE(capture.triangles.empty())
        << "without a display drawn lately there is nothing to keep clear of";
}

TEST_F(Widgets, ACloneStandsAtTheOriginWithFullHealth)
{
    Health hearts(0.3f, 0.4f);
    playerHealth = 2;
    std::unique_ptr<GameObject> clone(hearts.Clone());
    // Cloning alone refills the health, before the clone has had an update. The clone also drops
    // the source's position of 0.3, 0.4.
    EXPECT_EQ(playerHealth, 5);
    EXPECT_EQ(GetTransform(clone.get())->GetPosition(), glm::vec3(0.0f, 0.0f, 1.0f));
    // Above the limit, so the clone's own Update has to bring it down to 5.
    playerHealth = 9;
    clone->Update();
    EXPECT_EQ(playerHealth, 5);
}

TEST_F(Widgets, TheSplashMovesOnAtAnyPressButNotAtTheEditorsKeys)
{
    states.Write("Next.json", R"({"GameObjects": []})");
    const struct
    {
        const char* input;
        bool moves;
    } cases[] = {{"0 key down `\n", false},          {"0 key down F11\n", false},
                 {"0 mouse move 10 10\n", false},    {"0 key down Space\n", true},
                 {"0 mouse down right 5 5\n", true}, {"0 pad button down a\n", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        // The case before may have moved on to Next, and each one has to start from Empty for the
        // final check to mean anything.
        GameStateManager::Get()->ChangeState("Empty");
        GameObject* splash = GameObjectManager::Get()->AddByName("ContinueOnInput");
        ASSERT_NE(splash, nullptr);
        // The target state is set before the input is played, since the splash may act on it as
        // soon as it runs.
        splash->GetString("changeGamestate") = "Next";
        Input(c.input);
        GameObjectManager::Get()->Update();
        EXPECT_EQ(GameStateManager::Get()->Current(), c.moves ? "Next" : "Empty");
        InputManager::Destroy(); // every case starts with nothing held
        // An open editor holds the splash back, as the last part shows, so one opened by a key
        // here would spoil the cases that follow.
        Editor::Get()->isOpen = false;
    }
    GameStateManager::Get()->ChangeState("Empty");
    GameObject* splash = GameObjectManager::Get()->AddByName("ContinueOnInput");
    splash->GetString("changeGamestate") = "Next";
    Editor::Get()->isOpen = true;
    Input("0 key down Return\n");
    GameObjectManager::Get()->Update();
    EXPECT_EQ(GameStateManager::Get()->Current(), "Empty") << "keys typed into the editor stay there";
    Editor::Get()->isOpen = false;
    CheckboxValues.erase("fullscreen"); // F11 above switched to full screen
    // Erasing the entry does not change the window by itself, as no checkbox runs here to carry it
    // over.
    GraphicsManager::Get()->GetWindow()->SetFullscreen(false);
}

} // namespace
} // namespace InterfaceTests

/*
 * Checks the slider from its bare arithmetic up to its effect on the audio volumes. The first test
 * calls the static mapping functions alone; the others put a slider in the world, feed it mouse
 * input as text commands and run an update before reading the result. The volumes and the editor's
 * open flag are shared by the whole program, so the fixture or the test puts them back.
 */
#include "interface/Slider.h"
#include "InterfaceFixtures.h"
#include "audio/AudioManager.h"

namespace InterfaceTests
{
namespace
{

using Objects::Slider;

// Saves both volumes before each test and restores them after it, because they are static state
// that a slider overwrites. The base SetUp runs first and the base TearDown last, so the fixture's
// world is there for the whole of the test.
class Sliders : public Widgets
{
protected:
    void SetUp() override
    {
        Widgets::SetUp();
        music = AudioManager::GetMusicVolume();
        effects = AudioManager::GetEffectsVolume();
    }
    void TearDown() override
    {
        AudioManager::SetMusicVolume(music);
        AudioManager::SetEffectsVolume(effects);
        Widgets::TearDown();
    }

    /// A slider in the world, as a state file makes one.
    static Slider* Spawn(const std::string& setting, float x, float y, float width, float height)
    {
        // The cast is unchecked, so it relies on the registry giving a Slider for this name.
        auto* slider = static_cast<Slider*>(GameObjectManager::Get()->AddByName("Slider"));
        GetTransform(slider)->SetPosition(x, y);
        GetTransform(slider)->SetScale(width, height);
        // GetString gives a reference to the stored property, so assigning to it changes the
        // slider's setting.
        slider->GetString("setting") = setting;
        return slider;
    }

    float music = 1.0f;
    float effects = 1.0f;
};

TEST_F(Sliders, TheHandleMapsTheMouseOntoItsTravelAndStopsAtTheEnds)
{
    // At x = 0 with scale 40 x 4 the box runs from -20 to 20 and the 4-wide handle's centre from -18 to 18.
    const Slider::Travel travel = Slider::TravelOf(-20.0f, 20.0f, 4.0f);
    EXPECT_FLOAT_EQ(travel.low, -18.0f);
    EXPECT_FLOAT_EQ(travel.high, 18.0f);
    // The percentage is the distance from the low end over the travel: 9 gives (9 + 18) / 36 =
    // 0.75. At -18.5 the mouse is still on the track but left of the handle centre's reach, so it
    // gives 0.
    const struct
    {
        float mouse;
        float percent;
    } cases[] = {{-18, 0}, {18, 1}, {0, 0.5f}, {9, 0.75f}, {-30, 0}, {-18.5f, 0}, {25, 1}, {1e9f, 1}};
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(Slider::PercentAt(c.mouse, travel), c.percent) << c.mouse;
    }
    // Here low and high are both 2, so the travel has no length and dividing by it has to be
    // avoided. The answer is 0 even with the mouse to the right of the centre.
    EXPECT_FLOAT_EQ(Slider::PercentAt(3.0f, Slider::TravelOf(0.0f, 4.0f, 4.0f)), 0.0f)
        << "a handle as wide as the track stays put";
}

TEST_F(Sliders, ItShowsTheGroupsVolumeAndDraggingSetsIt)
{
    AudioManager::SetMusicVolume(0.8f);
    Slider* slider = Spawn("music", 0.0f, 0.0f, 40.0f, 4.0f);
    GameObjectManager::Get()->Update();
    EXPECT_FLOAT_EQ(slider->GetFloat("current percent"), 0.08f) << "0.8 of a maximum of 10";
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.8f);

    // Grab it at its left end, drag to the middle: half of the maximum.
    Input("0 mouse move " + PixelOf(-16.0f, 0.0f) + "\n");
    // At 0.08 the handle's centre is at -18 + 0.08 * 36 = -15.12, so the handle covers -17.12 to
    // -13.12 and a press at -16 lands on it.
    Input("0 mouse down left " + PixelOf(-16.0f, 0.0f) + "\n");
    EXPECT_TRUE(slider->grabbed);
    Input("0 mouse move " + PixelOf(0.0f, 30.0f) + "\n"); // well off the track: only x counts
    GameObjectManager::Get()->Update();
    EXPECT_FLOAT_EQ(slider->GetFloat("current percent"), 0.5f);
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 5.0f);

    Input("0 mouse up left " + PixelOf(0.0f, 30.0f) + "\n");
    EXPECT_FALSE(slider->grabbed);
    // A handle still held would go to the far end here and read 1.
    Input("0 mouse move " + PixelOf(18.0f, 0.0f) + "\n");
    GameObjectManager::Get()->Update();
    EXPECT_FLOAT_EQ(slider->GetFloat("current percent"), 0.5f) << "a released handle stays";

    AudioManager::SetMusicVolume(2.0f); // set elsewhere: the slider puts its own back every frame
    GameObjectManager::Get()->Update();
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 5.0f);
}

TEST_F(Sliders, ItDrawsTwoCapsTheTrackAndTheHandleWhereThePercentSays)
{
    AudioManager::SetEffectsVolume(2.5f);
    Slider* slider = Spawn("sfx", 10.0f, 0.0f, 40.0f, 4.0f);
    slider->GetFloat("max value") = 10.0f;
    // Clearing first and then updating this slider directly leaves just its own triangles in the
    // capture.
    capture.Clear();
    slider->Update();
    const Model* model = GetModel(slider);
    ASSERT_GE(model->GetInstances().size(), 3u) << "caps, track and handle colours";
    const std::size_t faces = model->GetInstance(0)->GetMesh()->GetFaces().size();
    // Some faces of a part may be see-through (not drawn); count what each piece drew.
    ASSERT_GE(capture.triangles.size(), 4u);
    const auto whole = capture.XRange();
    EXPECT_NEAR(whole[0], DrawX(10.0f - 20.0f - 4.0f), 1e-5f) << "the left cap stands out by its height";
    EXPECT_NEAR(whole[1], DrawX(10.0f + 20.0f + 4.0f), 1e-5f) << "so does the right one";
    // The handle comes last: at 25 % its centre is a quarter of the way from -8 to 28.
    const std::size_t handleFaces = [&]
    {
        // Counts the handle's visible faces, using the colours of instance 2. The colour index
        // wraps at the face count, and a face with zero alpha leaves no triangle, so the full face
        // count could reach back into the track's triangles.
        std::size_t n = 0;
        for (const auto& face : model->GetInstance(0)->GetMesh()->GetFaces())
        {
            n += model->GetInstance(2)->GetColours()[face.color % faces].a > 0.0f ? 1 : 0;
        }
        return n;
    }();
    const auto handle = capture.XRange(capture.triangles.size() - handleFaces);
    // The centre is -8 + 0.25 * 36 = 1, so the 4-wide handle runs from -1 to 3.
    EXPECT_NEAR(handle[0], DrawX(-8.0f + 0.25f * 36.0f - 2.0f), 1e-5f);
    EXPECT_NEAR(handle[1], DrawX(-8.0f + 0.25f * 36.0f + 2.0f), 1e-5f);
}

TEST_F(Sliders, AnUnknownSettingChangesNoVolume)
{
    AudioManager::SetMusicVolume(0.7f);
    AudioManager::SetEffectsVolume(0.6f);
    Slider* slider = Spawn("volume", 0.0f, 0.0f, 40.0f, 4.0f);
    GameObjectManager::Get()->Update();
    EXPECT_FLOAT_EQ(slider->GetFloat("current percent"), 0.5f) << "the default stays";
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(AudioManager::GetEffectsVolume(), 0.6f);
}

TEST_F(Sliders, TheOpenEditorTakesTheClickAndACloneListensForTheRelease)
{
    Slider* slider = Spawn("music", 0.0f, 0.0f, 40.0f, 4.0f);
    slider->GetFloat("max value") = 4.0f;
    slider->GetFloat("current percent") = 0.25f;
    GameObjectManager::Get()->Update();
    Editor::Get()->isOpen = true;
    Input("0 mouse down left " + PixelOf(0.0f, 0.0f) + "\n");
    EXPECT_FALSE(slider->grabbed);
    Input("0 mouse up left " + PixelOf(0.0f, 0.0f) + "\n");
    // The editor is shared, so it has to be closed again or it would go on taking the clicks of
    // later tests.
    Editor::Get()->isOpen = false;

    std::unique_ptr<GameObject> copy(slider->Clone());
    auto* clone = dynamic_cast<Slider*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_FLOAT_EQ(clone->GetFloat("max value"), 4.0f);
    EXPECT_EQ(clone->GetString("setting"), "music");
    // Setting the flag by hand skips the press, so the release can clear it only if the clone
    // itself receives mouse events. The release is at pixel 0 0, as its place does not matter.
    clone->grabbed = true;
    Input("0 mouse up left 0 0\n");
    EXPECT_FALSE(clone->grabbed);
}

} // namespace
} // namespace InterfaceTests

/*
 * Steps the editor by hand, without a running game loop, and checks what it does to the frame rate
 * controller, the camera and the audio volumes. Tests set the editor's public fields, call the
 * step under test once per simulated frame and read the shared singletons. Those keep their state
 * between tests, so the tests set them up first or put them back at the end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "audio/AudioManager.h"
#include "editor/AudioWindow.h"
#include "editor/CameraControls.h"
#include "editor/Editor.h"
#include "engine/FrameRateController.h"
#include "graphics/Camera.h"
#include "objects/GameSession.h"

using namespace Vantri;

namespace
{

TEST(EditorPause, TheOpenEditorHoldsTheGameUntilPlayBesideThePauseMenu)
{
    Editor::Destroy();
    Editor& editor = *Editor::Get();
    FrameRateController* frames = FrameRateController::Get();
    const GameSession& session = GameSession::Current();
    editor.isOpen = true;
    // Several steps are needed, because a pause that lasted for one frame would pass the first
    // round and fail the second.
    for (int frame = 0; frame < 3; ++frame)
    {
        editor.FrameStep();
        EXPECT_TRUE(frames->paused) << "held frame after frame, not for one frame only";
        EXPECT_EQ(frames->GetDt(), 0.0f);
        EXPECT_FALSE(session.GameTakesInput()) << "the keys are the editor's";
        EXPECT_TRUE(session.uiTookInput) << "so a press is not the fox's";
    }
    // The editor was already holding the game, so closing the menu must not release a pause that
    // the menu did not cause.
    editor.pauseMenuOpen = true; // the pause menu opens and closes beside it
    editor.FrameStep();
    editor.pauseMenuOpen = false;
    editor.FrameStep();
    EXPECT_TRUE(frames->paused);
    editor.TogglePlay();
    EXPECT_FALSE(frames->paused) << "at once, not from the next UI step";
    editor.FrameStep();
    EXPECT_FALSE(frames->paused);
    EXPECT_TRUE(session.GameTakesInput()) << "played: the fox has the controls";
    EXPECT_FALSE(session.uiTookInput);
    editor.pauseMenuOpen = true;
    editor.FrameStep();
    EXPECT_TRUE(frames->paused) << "the pause menu still pauses on its own";
    editor.pauseMenuOpen = false;
    // Toggling again ends play, so the open editor holds the game even though the pause menu is
    // closed.
    editor.TogglePlay();
    editor.FrameStep();
    EXPECT_TRUE(frames->paused) << "paused again";
    editor.isOpen = false;
    editor.FrameStep();
    EXPECT_FALSE(frames->paused) << "a closed editor holds nothing";
    EXPECT_TRUE(session.GameTakesInput());
    Editor::Destroy();
    FrameRateController::Destroy();
}

TEST(EditorKeyboardCamera, ArrowsMoveAndPlusMinusZoomOncePerFrameWithoutModifiers)
{
    Editor::Destroy();
    Editor& editor = *Editor::Get();
    Camera* camera = Camera::Get();
    const struct
    {
        std::initializer_list<std::pair<SDL_Keycode, ButtonState>> keys;
        bool ctrl;
        // `dx` and `dy` are the camera's position after one step from the origin, at a speed of 2.
        // Plus divides the width by 1.05; minus divides it by 0.952381, which is about the same as
        // multiplying by 1.05, so one undoes the other.
        float dx, dy, zoom; // zoom: the view width's factor
    } cases[] = {
        {{{SDLK_UP, Pressed}}, false, 0.0f, 2.0f, 1.0f},
        {{{SDLK_DOWN, Held}}, false, 0.0f, -2.0f, 1.0f},
        {{{SDLK_UP, Held}, {SDLK_DOWN, Held}}, false, 0.0f, 2.0f, 1.0f}, // up wins
        {{{SDLK_LEFT, Held}, {SDLK_RIGHT, Held}}, false, -2.0f, 0.0f, 1.0f},
        {{{SDLK_RIGHT, Held}, {SDLK_UP, Held}}, false, 2.0f, 2.0f, 1.0f},
        {{{SDLK_RIGHT, Released}}, false, 0.0f, 0.0f, 1.0f},
        {{{SDLK_UP, Held}}, true, 0.0f, 0.0f, 1.0f}, // a modifier down: no movement
        {{{SDLK_PLUS, Pressed}}, false, 0.0f, 0.0f, 1.0f / 1.05f},
        {{{SDLK_KP_PLUS, Held}}, false, 0.0f, 0.0f, 1.0f / 1.05f},
        {{{SDLK_MINUS, Held}}, false, 0.0f, 0.0f, 1.0f / 0.952381f},
    };
    editor.cameraMoveSpeed = 2.0f;
    for (const auto& c : cases)
    {
        // Each row starts from a reset camera and an empty key event, so movement and keys do not
        // add up from row to row.
        camera->Reset();
        editor.lastKeys = KeyEvent();
        for (const auto& [key, state] : c.keys)
        {
            editor.lastKeys.Add(key, state);
        }
        editor.ctrlDown = c.ctrl;
        CameraControls::KeyboardStep(editor);
        EXPECT_EQ(camera->GetPosition().x, c.dx) << SDL_GetKeyName(c.keys.begin()->first);
        EXPECT_EQ(camera->GetPosition().y, c.dy) << SDL_GetKeyName(c.keys.begin()->first);
        EXPECT_NEAR(camera->GetWidth(), Camera::defaultWidth * c.zoom, 1e-3f)
            << SDL_GetKeyName(c.keys.begin()->first);
    }
    camera->Reset();
    editor.ctrlDown = false;
    editor.cameraKeyboardControls = false;
    editor.lastKeys = KeyEvent();
    editor.lastKeys.Add(SDLK_UP, Held);
    CameraControls::KeyboardStep(editor);
    EXPECT_EQ(camera->GetPosition().y, 0.0f) << "\"Camera Keyboard Controls\" off";
    Editor::Destroy();
}

TEST(EditorVolumes, OnlyAVolumeTheDesignerChangedIsApplied)
{
    AudioManager::SetMusicVolume(1.0f);
    AudioManager::SetAmbienceVolume(1.1f);
    AudioManager::SetEffectsVolume(1.0f);
    AudioWindow audio;
    audio.ReadVolumes();
    EXPECT_FLOAT_EQ(audio.ambience, 1.1f);

    audio.music = 3.5f;                    // the designer drags the music slider
    // The slider still holds the 1.0 from `ReadVolumes`, so `ApplyVolumes` must see it as
    // untouched. Writing all sliders back would set the effects to 1.0 again.
    AudioManager::SetEffectsVolume(0.25f); // meanwhile the game changes the effects' volume itself
    audio.ApplyVolumes();
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 3.5f);
    EXPECT_FLOAT_EQ(AudioManager::GetEffectsVolume(), 0.25f) << "an untouched slider must not undo it";

    audio.ReadVolumes(); // the next frame reads what is applied now
    EXPECT_FLOAT_EQ(audio.effects, 0.25f);
    EXPECT_FLOAT_EQ(audio.music, 3.5f);
    // The volumes are static and outlive this test, so the two it changed are set back.
    AudioManager::SetMusicVolume(1.0f);
    AudioManager::SetEffectsVolume(1.0f);
}

} // namespace

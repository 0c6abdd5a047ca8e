/*
 * Carries the player's settings between VideoSettings and the running game, in at start-up and out
 * again at shutdown. KeepSettings only updates the settings document; main saves it once the
 * engine is gone.
 */
#include "game/KeptSettings.h"

#include "audio/AudioManager.h"
#include "engine/FrameRateController.h"
#include "engine/VideoSettings.h"
#include "objects/CheckboxValues.h"

namespace Vantri
{

namespace
{
// The levels a new player starts with: the middle of each slider, the ambience a little louder.
constexpr float usualMusic = 1.0f;
constexpr float usualAmbience = 1.1f;
constexpr float usualEffects = 1.0f;
} // namespace

void ApplyKeptSettings()
{
    AudioManager::SetAmbienceVolume(VideoSettings::Volume("ambience", usualAmbience));
    AudioManager::SetMusicVolume(VideoSettings::Volume("music", usualMusic));
    AudioManager::SetEffectsVolume(VideoSettings::Volume("sfx", usualEffects));
    // KeepSettings reads this same entry at exit, so left unfilled here it would overwrite the
    // kept choice.
    CheckboxValues["nodamage"] = VideoSettings::NoDamage();
    // Percent becomes a factor: a kept 80 gives a time scale of 0.8.
    FrameRateController::Get()->SetTimeScale(static_cast<float>(VideoSettings::GameSpeed()) / 100.0f);
}

void KeepSettings()
{
    VideoSettings::SetVolume("music", AudioManager::GetMusicVolume());
    VideoSettings::SetVolume("ambience", AudioManager::GetAmbienceVolume());
    VideoSettings::SetVolume("sfx", AudioManager::GetEffectsVolume());
    VideoSettings::SetNoDamage(CheckboxValues["nodamage"]);
}

} // namespace Vantri

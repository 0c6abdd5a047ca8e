#pragma once

#include <string>

// All of the game's sound: three numbered tables (music, ambience, effects)
// played on three groups of mixer channels. Callers name sounds by index.
// Music and ambience stream from their files while they play; effects are
// decoded on a loader thread when first asked for, and a play asked for
// before its effect is ready sounds as soon as it is (its channel is taken
// at once and holds silence meanwhile), so no call waits for a decoder.
// Every call is safe without an audio device: the manager then runs silent,
// still keeping volumes, fades and pause flags so menus behave the same.
namespace Vantri::AudioManager
{

inline constexpr int MusicCount = 4;
inline constexpr int AmbienceCount = 11;
inline constexpr int EffectCount = 94;
/// Channel number meaning "no live channel".
inline constexpr int NoChannel = -1;

// Lifecycle (engine start-up, frame loop, teardown)

/// Opens the audio device and sets up the three groups; without a usable device, runs silent.
void Init();
/// Makes each table's entries (ambience, music, effects), noting which files exist; decoding waits for first
/// use. A missing file leaves its entry silent.
void LoadAll();
/// Lets streams started since the last call sound, hands decoded effects to their waiting channels and
/// advances each active group fade by one step; the engine calls it twice per frame.
void Update();
/// Stops all sound, frees the loaded sounds and closes the device; Init may be called again after.
void Shutdown();
/// For the end of the process only: stops all sound and frees the loaded sounds like Shutdown, but pauses
/// the device and leaves it for the process's exit to release. Closing a device makes SDL wait out two of
/// its buffers (about 60 ms) for sound that is already silent. Nothing of ours is called back after this.
void ShutdownForExit();

// Playback

/// Starts music entry i looping on the music group, replacing the entry's channel; bad i plays nothing.
/// Streams started between two updates begin together at the next update, sample for sample.
void PlayMusic(int i);
/// Starts ambience entry i looping on the ambience group, replacing the entry's channel; bad i plays nothing.
void PlayAmbience(int i);
/// Plays effect entry i once on the effects group, replacing the entry's channel; bad i plays nothing.
/// An effect not decoded yet is queued for decoding and sounds on that channel once it is.
void PlayEffect(int i);
/// Stops everything playing on the music group.
void StopMusic();
/// Stops ambience entry i's live channel; nothing when it has none (or a later play took it) or i is bad.
void StopAmbience(int i);

/// Pauses the music group if it is running, resumes it if it is paused.
void ToggleMusicPause();
/// Pauses the ambience group if it is running, resumes it if it is paused.
void ToggleAmbiencePause();
/// Pauses the effects group if it is running, resumes it if it is paused.
void ToggleEffectsPause();

// Volumes: linear gains, 1 = unchanged, above 1 amplifies (clipped at full scale)

/// Returns the music group's volume.
float GetMusicVolume();
/// Returns the ambience group's volume.
float GetAmbienceVolume();
/// Returns the effects group's volume.
float GetEffectsVolume();
/// Sets the music group's volume when v >= 0; a negative v is ignored.
void SetMusicVolume(float v);
/// Sets the ambience group's volume when v >= 0; a negative v is ignored.
void SetAmbienceVolume(float v);
/// Sets the effects group's volume when v >= 0; a negative v is ignored.
void SetEffectsVolume(float v);
/// Sets the volume of music entry i's live channel (no range check on v); nothing without one.
void SetMusicTrackVolume(int i, float v);
/// Makes Update move the music group's volume toward v, stopping once it gets there.
void FadeMusicTo(float v);

// Queries

/// Returns whether music entry i's live channel is playing (a paused channel counts as playing).
bool IsMusicPlaying(int i);
/// Returns whether ambience entry i's live channel is playing (a paused channel counts as playing).
bool IsAmbiencePlaying(int i);
/// Returns effect entry i's live channel, or NoChannel if it has none or a later play took it.
int GetEffectChannel(int i);

// Tables: names and file paths (relative to the working directory)

/// Returns music entry i's name, or "invalid" out of range.
const char* MusicName(int i);
/// Returns ambience entry i's name, or "invalid" out of range.
const char* AmbienceName(int i);
/// Returns effect entry i's name, or "invalid" out of range.
const char* EffectName(int i);
/// Returns "./Assets/Audio/Music/mus_" + MusicName(i) + ".ogg".
std::string MusicPath(int i);
/// Returns "./Assets/Audio/Ambience/amb_" + AmbienceName(i) + ".ogg".
std::string AmbiencePath(int i);
/// Returns "./Assets/Audio/Sounds/sfx_" + EffectName(i) + ".ogg".
std::string EffectPath(int i);

// Inspection (editor, diagnostics, tests)

/// Returns true when no audio device is open (before Init, after Shutdown, or no device).
bool IsSilent();
/// Returns whether the music group is paused.
bool IsMusicPaused();
/// Returns whether the ambience group is paused.
bool IsAmbiencePaused();
/// Returns whether the effects group is paused.
bool IsEffectsPaused();
/// Returns whether music entry i's file can be streamed (read and checked on first use).
bool IsMusicLoaded(int i);
/// Returns whether ambience entry i's file can be streamed (read and checked on first use).
bool IsAmbienceLoaded(int i);
/// Returns whether effect entry i holds a decoded sound, waiting for the loader if it is still decoding it.
bool IsEffectLoaded(int i);
/// Returns music entry i's live channel, or NoChannel if it has none or a later play took it.
int GetMusicChannel(int i);
/// Returns whether mixer channel ch is playing (paused counts); false when silent or ch is bad.
bool IsChannelPlaying(int ch);
/// Returns the gain applied to mixer channel ch: its group's volume times its own; 0 if ch is bad.
float GetChannelGain(int ch);

} // namespace Vantri::AudioManager

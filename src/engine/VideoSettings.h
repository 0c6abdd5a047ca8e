#pragma once
#include <string>

#include "engine/JsonFile.h"

namespace Vantri
{

/// The player's settings, kept in "VideoSettings.json" in the per-user data folder: the window mode, the
/// three volumes and the assist options. Files from older versions, with the window mode alone, still load.
class VideoSettings
{
public:
    /// The game speeds the assist options offer, in percent, fastest first.
    static constexpr int gameSpeeds[] = {100, 80, 60};

    /// The process-wide settings document (the file is read by `Load`).
    static JsonFile& File();

    /// Reads "VideoSettings.json" from `folder` (the per-user folder when empty) and fills in defaults.
    static void Load(const std::string& folder = "");
    /// Writes the settings back unless the file already holds them; false on success. A failure is reported
    /// on standard output with the reason.
    static bool Save();
    /// The stored "fullscreen", or true when it is absent or not a bool.
    static bool Fullscreen();
    /// Records the window mode for the next start.
    static void SetFullscreen(bool fullscreen);
    /// The kept volume of "music", "ambience" or "sfx", or `fallback` when none is kept.
    static float Volume(const char* group, float fallback);
    /// Keeps a group's volume for the next start.
    static void SetVolume(const char* group, float volume);
    /// The assist option's game speed in percent (one of `gameSpeeds`; 100 when none is kept).
    static int GameSpeed();
    static void SetGameSpeed(int percent);
    /// The assist option "No damage": enemies and hazards take no hearts.
    static bool NoDamage();
    static void SetNoDamage(bool noDamage);

    /// The per-user folder (ending in a separator), created if missing; empty when there is none (the
    /// settings then live for this run only).
    static std::string UserFolder();
};

} // namespace Vantri

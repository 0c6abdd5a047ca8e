#pragma once
#include <string>

#include "engine/JsonFile.h"

namespace Vantri
{

/// The player's window mode, kept in "VideoSettings.json" in the per-user data folder.
class VideoSettings
{
public:
    /// The process-wide settings document (the file is read by `Load`).
    static JsonFile& File();

    /// Reads "VideoSettings.json" from `folder` (the per-user folder when empty) and fills in defaults.
    static void Load(const std::string& folder = "");
    /// Writes the settings back; false on success. A failure is reported on standard output with the reason.
    static bool Save();
    /// The stored "fullscreen", or true when it is absent or not a bool.
    static bool Fullscreen();
    /// Records the window mode for the next start.
    static void SetFullscreen(bool fullscreen);

    /// The per-user folder (ending in a separator), created if missing; empty when there is none (the
    /// settings then live for this run only).
    static std::string UserFolder();
};

} // namespace Vantri

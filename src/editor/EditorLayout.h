#pragma once
#include <string>

namespace Vantri
{

/// Where the UI windows stand and how big they are, remembered per user: the UI library's layout file kept
/// in the per-user folder (never the game's folder, which may be read-only and is shared). A damaged file
/// is reported, set aside with ".bad", and the windows start where they do by default.
class EditorLayout
{
public:
    /// The layout file in `folder` (which ends with a separator), or in the per-user folder when `folder`
    /// is empty; empty when there is no per-user folder, and then nothing is remembered.
    static std::string PathIn(const std::string& folder = "");
    /// What is wrong with `text` as a layout file ("line N ..."), or empty when every line is a section
    /// header "[Kind][Name]", a "key=value" line or blank.
    static std::string Problem(const std::string& text);
    /// Hands the layout file at `path` to the UI library (needs a UI context); a missing file is the
    /// default layout, a damaged one is reported and set aside. True when a layout was read.
    static bool Load(const std::string& path);
    /// Writes the UI library's layout to `path` through a temporary file, so a crash mid-write leaves the
    /// old file whole; a failure is reported. Nothing for an empty path.
    static bool Save(const std::string& path);
    /// Writes the layout when the UI library says it changed (a window moved, resized or collapsed).
    static void SaveIfChanged(const std::string& path);
    /// Brings the window being drawn back within the screen when a remembered place or size (another
    /// screen, a smaller window, a hand-edited file) would leave its title bar out of reach.
    static void KeepOnScreen();
};

} // namespace Vantri

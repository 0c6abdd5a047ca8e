#pragma once
#include <string>

namespace Vantri
{

/// The editor's status line: the outcome of the last save, load or state change (a success, a warning or a
/// failure), shown over the game for a few seconds of UI time and printed on standard output when reported.
class EditorStatus
{
public:
    /// How long a message stays on screen, in seconds of UI time.
    static constexpr float shownFor = 5.0f;

    /// Prints `text` on standard output and shows it (as a success or a failure) from the next frame on.
    void Report(bool succeeded, const std::string& text);
    /// Prints and shows `text` as a warning: the action went ahead but not all of it (a save that left
    /// something out).
    void Warn(const std::string& text);
    /// Counts `seconds` of UI time off the message's remaining time.
    void Advance(float seconds);
    /// Draws the message at the bottom left of the screen while it lasts; needs a UI frame in progress.
    void Draw() const;

    /// The message, empty once its time is up.
    const std::string& Text() const { return text; }
    /// True when the message reports a success (a warning is none).
    bool Succeeded() const { return succeeded && !warning; }
    /// True when the message is a warning.
    bool Warned() const { return warning; }

private:
    std::string text;
    bool succeeded = true;
    bool warning = false;
    float remaining = 0.0f;
};

} // namespace Vantri

#pragma once
#include <string>

namespace Vantri
{

/// The editor's status line: the outcome of the last save, load or state change, shown over the game for a
/// few seconds of UI time and printed on standard output when reported.
class EditorStatus
{
public:
    /// How long a message stays on screen, in seconds of UI time.
    static constexpr float shownFor = 5.0f;

    /// Prints `text` on standard output and shows it (as a success or a failure) from the next frame on.
    void Report(bool succeeded, const std::string& text);
    /// Counts `seconds` of UI time off the message's remaining time.
    void Advance(float seconds);
    /// Draws the message at the bottom left of the screen while it lasts; needs a UI frame in progress.
    void Draw() const;

    /// The message, empty once its time is up.
    const std::string& Text() const { return text; }
    /// True when the message reports a success.
    bool Succeeded() const { return succeeded; }

private:
    std::string text;
    bool succeeded = true;
    float remaining = 0.0f;
};

} // namespace Vantri

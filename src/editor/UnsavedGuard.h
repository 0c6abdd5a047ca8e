#pragma once
#include <functional>
#include <string>

namespace Vantri
{

class Editor;

/// Stands before everything that would drop the level's unsaved changes (another state, a reload, the
/// end of the run): with nothing unsaved the action runs at once; otherwise it waits while the modal
/// "Unsaved Changes" asks "Save" (the level and every edited mesh, then act), "Discard" (act, dropping the
/// changes and their recovery copy) or "Cancel" (stay).
class UnsavedGuard
{
public:
    /// The designer's answer.
    enum class Choice
    {
        Save,
        Discard,
        Cancel
    };

    /// Runs `action` now when the level has no unsaved changes, else holds it and asks; `what` ends the
    /// question ("before changing to \"Cave\""). While one question is open, later ones are ignored.
    /// `holdGameOnCancel`: the game asked, so a cancel pauses the objects, or it would ask again at once.
    void Ask(Editor& editor, const std::string& what, std::function<void()> action,
             bool holdGameOnCancel = false);
    /// True while a question waits for its answer.
    bool Asking() const { return static_cast<bool>(pending); }
    /// True while a held action runs (a state switch it makes must pass without asking again).
    bool Running() const { return running; }
    /// Draws the question while one is open; needs a UI frame in progress.
    void Draw(Editor& editor);
    /// Acts on `choice` as the buttons do. A save that fails keeps the question open.
    void Answer(Editor& editor, Choice choice);

private:
    void Run();

    std::function<void()> pending;
    std::string question;
    bool holdGame = false;
    bool running = false;
};

} // namespace Vantri

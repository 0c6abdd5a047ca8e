#pragma once

namespace Vantri
{

class Editor;

namespace Dialogs
{

/// What the user did with a yes/no confirmation this frame.
enum class Answer
{
    None,
    Yes,
    Cancel
};

/// Shows the modal yes/no pop-up `title` with one line of text, opening it if needed. "Cancel" closes it;
/// "Yes" leaves closing to the caller. Needs a UI frame in progress.
Answer Confirm(const char* title, const char* text);

/// The "Exit?" confirmation: "Yes" ends the run after this frame, "Cancel" clears the request.
void DrawExitDialog(Editor& editor);
/// "Start a new game?", asked when a new game would drop the one in progress: "Yes" forgets the kept game
/// and starts the new one, "Cancel" stays on the menu.
void DrawNewGameDialog();

} // namespace Dialogs

} // namespace Vantri

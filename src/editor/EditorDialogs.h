#pragma once
#include <string>

namespace Vantri
{

class Editor;

/// The editor's own modal dialogs, each shown while its request flag is set: "Save Gamestate As..." (with
/// "Overwrite LEVEL?" before it replaces a level that exists), "Change GameState?", "Reset GameState?",
/// "Delete GameObject?", "Save Gameobject As..." and "Load overriding model...". Text fields take the
/// keyboard when they open and act on Enter; "Cancel" clears the request and the field. Holds the typed
/// names and the "Don't Ask Again" choices for the whole run.
class EditorDialogs
{
public:
    /// Size of each name field, its terminating zero included (127 typed characters).
    static constexpr int nameSize = 128;

    /// Draws every requested dialog; a reset or delete confirmed with "Don't Ask Again" acts at once.
    void Draw(Editor& editor);

    bool skipResetConfirm = false;
    bool skipDeleteConfirm = false;
    bool resetDontAsk = false;
    bool deleteDontAsk = false;
    char stateName[nameSize] = "";
    char nextStateName[nameSize] = "";
    char objectName[nameSize] = "";
    char modelName[nameSize] = "";

private:
    /// What the designer did with a dialog this frame.
    enum class Answer
    {
        None,
        Act,
        Cancel
    };

    /// After an answer: a finished dialog clears its request and its field (null: none) and returns true;
    /// an action that was refused keeps the dialog open, showing why, and returns false.
    bool Settle(Answer answer, bool succeeded, bool& request, char* name, const Editor& editor);
    /// A prompt, a name field that has the keyboard as the dialog opens and acts on Enter, the reason the
    /// last try was refused, and the two buttons.
    Answer NameField(const char* prompt, char* name, const char* act) const;

    void DrawSaveStateAs(Editor& editor);
    /// "Overwrite LEVEL?" for the name in `overwriteName`: "Yes" saves over it, "Cancel" (focused, also
    /// Escape) closes "Save As..." with nothing written.
    void DrawOverwrite(Editor& editor);
    /// Saves the level as `name`, which becomes the current state; the dialog closes when it was written.
    bool SaveAs(Editor& editor, const std::string& name);
    void DrawChangeState(Editor& editor);
    void DrawResetState(Editor& editor);
    void DrawDeleteObject(Editor& editor);
    void DrawSaveObjectAs(Editor& editor);
    void DrawLoadModel(Editor& editor);

    std::string refusal;
    /// The level "Save As..." asks about replacing; empty while it does not ask.
    std::string overwriteName;
};

} // namespace Vantri

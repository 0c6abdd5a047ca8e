/*
 * Draws at most one modal editor dialog per frame, chosen by the request flags that the rest of
 * the editor sets. A flag stays set while its dialog is up, and the dialog clears it when it is
 * done, so the same path runs again every frame until an answer comes. The dialogs that take a
 * name read it through a shared field, try the action through `EditorFiles`, and let `Settle`
 * decide whether to close or stay open with the reason. Saving over an existing level adds a
 * second step, remembered in `overwriteName` between frames.
 */
#include "editor/EditorDialogs.h"

#include <vector>

#include <imgui.h>

#include "editor/DialogNavigation.h"
#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorFiles.h"
#include "editor/EditorSelection.h"
#include "editor/EditorWidgets.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"

namespace Vantri
{

namespace
{

constexpr float buttonWidth = 180.0f;
const ImVec4 refusalColour(1.0f, 0.5f, 0.45f, 1.0f);

/// Opens the modal `title` if needed and begins it; false while it is not shown. End it with `EndDialog`.
bool BeginDialog(const char* title)
{
    // Runs every frame while the request stands, so the popup is opened only on the first of them,
    // or again if something else closed it.
    if (!ImGui::IsPopupOpen(title))
    {
        ImGui::OpenPopup(title);
    }
    return ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize);
}

// Call it only after `BeginDialog` returned true: ImGui requires `EndPopup` exactly then. Closing
// comes first because it acts on the popup still being built.
void EndDialog(bool close)
{
    if (close)
    {
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

/// The width of the two buttons side by side, which the field and the texts above them share.
float RowWidth()
{
    // With an item spacing of 8 this gives 2 * 180 + 8 = 368.
    return 2.0f * buttonWidth + ImGui::GetStyle().ItemSpacing.x;
}

} // namespace

// The order of the tests is the priority: if two requests stand at once, the later one waits until
// the earlier dialog has cleared its flag.
void EditorDialogs::Draw(Editor& editor)
{
    // One at a time: two modals opened side by side would close each other every frame.
    if (editor.saveStateAsRequested)
    {
        DrawSaveStateAs(editor);
    }
    else if (editor.changeStateRequested)
    {
        DrawChangeState(editor);
    }
    else if (editor.resetStateRequested)
    {
        DrawResetState(editor);
    }
    else if (editor.deleteRequested)
    {
        DrawDeleteObject(editor);
    }
    else if (editor.saveObjectAsRequested)
    {
        DrawSaveObjectAs(editor);
    }
    else if (editor.loadModelRequested)
    {
        DrawLoadModel(editor);
    }
    else
    {
        refusal.clear(); // the next dialog starts without the last one's complaint
        // A question left over from a withdrawn request would otherwise greet the next "Save
        // Gamestate As..." in place of the name field.
        overwriteName.clear();
    }
}

// Returns whether the dialog should close. No answer, or an action that failed, keeps it open;
// success or Cancel clears the request, the typed name and the complaint. `succeeded` counts only
// for `Act`. A failed action must already have reported to `editor.status`, since the latest text
// there becomes the complaint.
bool EditorDialogs::Settle(Answer answer, bool succeeded, bool& request, char* name, const Editor& editor)
{
    if (answer == Answer::None)
    {
        return false;
    }
    if (answer == Answer::Act && !succeeded)
    {
        refusal = editor.status.Text();
        return false;
    }
    request = false;
    if (name)
    {
        name[0] = '\0';
    }
    refusal.clear();
    return true;
}

// Gives `None` on every frame without an answer, so callers act only on the frame of the click or
// Enter. `name` must hold `nameSize` bytes, and the typed text lives there between frames.
EditorDialogs::Answer EditorDialogs::NameField(const char* prompt, char* name, const char* act) const
{
    ImGui::TextUnformatted(prompt);
    // Only on the first frame: taking the focus every frame would keep it from ever reaching the
    // buttons.
    if (ImGui::IsWindowAppearing())
    {
        ImGui::SetKeyboardFocusHere();
    }
    ImGui::SetNextItemWidth(RowWidth());
    // Without the Enter flag the field would return true on each edit, and the first letter typed
    // would already trigger the action.
    const bool entered = ImGui::InputText("##name", name, static_cast<std::size_t>(nameSize),
                                          ImGuiInputTextFlags_EnterReturnsTrue);
    if (!refusal.empty())
    {
        // The window sizes itself to its content, so an unwrapped long reason would stretch it
        // past the buttons.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + RowWidth());
        ImGui::TextColored(refusalColour, "%s", refusal.c_str());
        ImGui::PopTextWrapPos();
    }
    Answer answer = entered ? Answer::Act : Answer::None;
    if (EditorWidgets::Button(act, buttonWidth))
    {
        answer = Answer::Act;
    }
    ImGui::SameLine();
    if (EditorWidgets::Button("Cancel", buttonWidth))
    {
        answer = Answer::Cancel;
    }
    return answer;
}

// Works in two stages. If "cave" is typed and exists, `overwriteName` becomes "cave" and this
// popup closes; from the next frame on, the overwrite question is drawn instead, until it is
// answered.
void EditorDialogs::DrawSaveStateAs(Editor& editor)
{
    if (!overwriteName.empty())
    {
        DrawOverwrite(editor);
        return;
    }
    if (!BeginDialog("Save Gamestate As..."))
    {
        return;
    }
    const Answer answer = NameField("Enter New Gamestate Name:", stateName, "Save State");
    bool saved = false;
    if (answer == Answer::Act && EditorFiles::CanSaveStateAs(editor.status, stateName))
    {
        if (EditorFiles::StateExists(stateName))
        {
            // Another level's file (or this one's) is never replaced without asking; the question takes
            // this dialog's place, as two modals side by side would close each other.
            overwriteName = stateName;
            editor.status.Report(true, "\"" + overwriteName + "\" exists: Yes replaces it, Cancel keeps it");
            // Closes without `Settle`, so the request and the typed name survive for the question
            // and for a return to this field.
            EndDialog(true);
            return;
        }
        saved = SaveAs(editor, stateName);
    }
    EndDialog(Settle(answer, saved, editor.saveStateAsRequested, stateName, editor));
}

void EditorDialogs::DrawOverwrite(Editor& editor)
{
    // The shown title names the level; the part after "###" keeps the dialog one and the same.
    const std::string title = "Overwrite " + overwriteName + "?###Overwrite";
    if (!BeginDialog(title.c_str()))
    {
        return;
    }
    ImGui::Text("\"%s\" already exists.", overwriteName.c_str());
    ImGui::TextUnformatted("Replace it with this level?");
    bool yes = false;
    bool cancel = false;
    if (EditorWidgets::Button("Yes", buttonWidth))
    {
        yes = true;
    }
    DialogNavigation::FollowHover();
    ImGui::SameLine();
    if (EditorWidgets::Button("Cancel", buttonWidth))
    {
        cancel = true;
    }
    DialogNavigation::FollowHover();
    DialogNavigation::SafeAnswer(); // a stray Enter keeps the file there
    if (yes)
    {
        // Copied because the member is cleared before saving, which ends the question whether or
        // not the save works.
        const std::string name = overwriteName;
        overwriteName.clear();
        if (SaveAs(editor, name))
        {
            // The return value is not needed: either button closes the popup below. On a failed
            // save this call is skipped, so the request still stands and the name dialog reopens.
            Settle(Answer::Act, true, editor.saveStateAsRequested, stateName, editor);
        }
        else
        {
            refusal = editor.status.Text(); // back to the name, with the reason under it
        }
    }
    else if (cancel)
    {
        editor.status.Report(true,
                             "Game state not saved as \"" + overwriteName + "\": its file is kept as it was");
        overwriteName.clear();
        // Cancel gives up the whole save rather than going back to the name field.
        Settle(Answer::Cancel, false, editor.saveStateAsRequested, stateName, editor);
    }
    EndDialog(yes || cancel);
}

bool EditorDialogs::SaveAs(Editor& editor, const std::string& name)
{
    if (!EditorFiles::SaveState(editor.status, name))
    {
        return false;
    }
    // Already current after the save, so nothing is reloaded.
    Objects::GameStateManager::Get()->ChangeState(name);
    return true;
}

void EditorDialogs::DrawChangeState(Editor& editor)
{
    if (!BeginDialog("Change GameState?"))
    {
        return;
    }
    ImGui::Text("Current Gamestate: %s", Objects::GameStateManager::Get()->Current().c_str());
    const Answer answer = NameField("Enter Next Gamestate:", nextStateName, "Change State");
    // Checked before the guard asks, so nobody is questioned about unsaved changes for a name that
    // would be refused.
    const bool possible = answer == Answer::Act && EditorFiles::CanChangeState(editor.status, nextStateName);
    if (possible)
    {
        // The guard's action may run after this frame, while `Settle` below empties
        // `nextStateName` at once, so the action carries its own copy. This dialog closes even if
        // the change is then cancelled.
        const std::string name = nextStateName;
        editor.guard.Ask(editor, "before changing to \"" + name + "\"",
                         [&editor, name] { EditorFiles::ChangeState(editor.status, name); });
    }
    EndDialog(Settle(answer, possible, editor.changeStateRequested, nextStateName, editor));
}

void EditorDialogs::DrawResetState(Editor& editor)
{
    // Nothing is lost: the authored level keeps the unsaved edits, so there is no "Unsaved Changes" to ask.
    const auto reset = [&editor]
    {
        // Ends any drag while the held objects still exist, giving them their gravity back.
        EditorSelection::Release(editor);
        // The selection comes back on the new objects, the one the object editor shows last (so shown again).
        std::vector<std::int32_t> selected;
        // Ids are kept because the old pointers do not outlast the reset. With 4, 7 and 9 selected
        // and 7 shown, the list is 4, 9, 7, so 7 is added back last.
        for (const Objects::GameObject* member : editor.selection.Members())
        {
            if (member != editor.selectedObject)
            {
                selected.push_back(member->id);
            }
        }
        if (editor.selectedObject)
        {
            selected.push_back(editor.selectedObject->id);
        }
        for (Objects::GameObject* kept : EditorFiles::ResetToAuthored(editor.status, selected))
        {
            editor.selection.Add(kept);
        }
    };
    if (skipResetConfirm)
    {
        // No popup is drawn on this path, so the request must be cleared here or the level would
        // reset every frame.
        editor.resetStateRequested = false;
        reset();
        return;
    }
    if (!BeginDialog("Reset GameState?"))
    {
        return;
    }
    ImGui::TextUnformatted("Are You Sure?");
    ImGui::Checkbox("Don't Ask Again", &resetDontAsk);
    bool close = false;
    if (EditorWidgets::Button("Yes", buttonWidth))
    {
        // The tick takes effect only with Yes; Cancel unticks it, so a cancelled reset never
        // silences the question.
        skipResetConfirm = resetDontAsk;
        reset();
        close = true;
    }
    ImGui::SameLine();
    if (EditorWidgets::Button("Cancel", buttonWidth))
    {
        resetDontAsk = false;
        close = true;
    }
    DialogNavigation::SafeAnswer();
    if (close)
    {
        editor.resetStateRequested = false;
    }
    EndDialog(close);
}

void EditorDialogs::DrawDeleteObject(Editor& editor)
{
    // Shared by the confirmed and the unasked path, so both clear the request, which would
    // otherwise repeat the deletion next frame.
    const auto deleteSelected = [&editor]
    {
        editor.deleteRequested = false;
        EditorSelection::DeleteSelected(editor);
    };
    if (skipDeleteConfirm)
    {
        deleteSelected();
        return;
    }
    if (!BeginDialog("Delete GameObject?"))
    {
        return;
    }
    ImGui::TextUnformatted("Are You Sure?");
    if (editor.selection.Size() > 1)
    {
        ImGui::Text("It deletes the %zu selected objects.", editor.selection.Size());
    }
    ImGui::Checkbox("Don't Ask Again", &deleteDontAsk);
    bool close = false;
    if (EditorWidgets::Button("Yes", buttonWidth))
    {
        skipDeleteConfirm = deleteDontAsk;
        deleteSelected();
        close = true;
    }
    ImGui::SameLine();
    if (EditorWidgets::Button("Cancel", buttonWidth))
    {
        deleteDontAsk = false;
        skipDeleteConfirm = false;
        editor.deleteRequested = false;
        close = true;
    }
    DialogNavigation::SafeAnswer();
    EndDialog(close);
}

void EditorDialogs::DrawSaveObjectAs(Editor& editor)
{
    if (!BeginDialog("Save Gameobject As..."))
    {
        return;
    }
    const Answer answer = NameField("Enter New Gameobject Name:", objectName, "Save Object");
    // The object is the one selected when the answer comes, not when the dialog opened. Testing
    // the answer first keeps the save from running every frame.
    const bool saved =
        answer == Answer::Act && EditorFiles::SaveObjectAs(editor.status, editor.selectedObject, objectName);
    EndDialog(Settle(answer, saved, editor.saveObjectAsRequested, objectName, editor));
}

void EditorDialogs::DrawLoadModel(Editor& editor)
{
    if (!BeginDialog("Load overriding model..."))
    {
        return;
    }
    const Answer answer = NameField("Name of model to override with:", modelName, "Load Model");
    // A failed load leaves the typed name in place to be corrected, with the reason shown under
    // it.
    const bool loaded =
        answer == Answer::Act && EditorFiles::LoadModel(editor.status, editor.selectedObject, modelName);
    EndDialog(Settle(answer, loaded, editor.loadModelRequested, modelName, editor));
}

} // namespace Vantri

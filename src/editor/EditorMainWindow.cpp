#include "editor/EditorMainWindow.h"

#include <string>

#include <imgui.h>

#include "editor/CameraControls.h"
#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorFiles.h"
#include "editor/EditorKeys.h"
#include "editor/EditorLayout.h"
#include "editor/EditorSelection.h"
#include "editor/MeshEditor.h"
#include "editor/ObjectInspector.h"
#include "editor/PlayFromHere.h"
#include "engine/FrameRateController.h"
#include "objects/GameStateManager.h"

namespace Vantri
{

namespace
{

constexpr const char* title = "Tindra Editor v4.2";
// At 1280 x 720 the editor runs down the left edge, tall enough to show the selected object's transform,
// and the objects window stands at the right, below where the heads-up display's hearts and counters sit.
constexpr float windowX = 60.0f;
constexpr float windowY = 60.0f;
constexpr float windowWidth = 400.0f;
constexpr float windowHeight = 600.0f;
constexpr const char* objectsTitle = "Objects";
constexpr float objectsX = 900.0f;
constexpr float objectsY = 150.0f;
constexpr float objectsWidth = 360.0f;
constexpr float objectsHeight = 560.0f;

/// "Grid Size" with one choice per size the grid offers.
void DrawGridSizeMenu(GridSnap& grid)
{
    if (!ImGui::BeginMenu("Grid Size"))
    {
        return;
    }
    for (const int size : GridSnap::sizes)
    {
        const std::string label = std::to_string(size);
        if (ImGui::MenuItem(label.c_str(), nullptr, grid.size == size))
        {
            grid.size = size;
        }
    }
    ImGui::EndMenu();
}

} // namespace

void EditorMainWindow::Draw(Editor& editor)
{
    if (editor.grid.enabled)
    {
        editor.grid.Draw();
    }
    editor.rectangle.Draw();
    audio.ReadVolumes();
    const ImGuiIO& io = ImGui::GetIO();
    editor.mouseOverUi =
        editor.mouseOverUi || io.WantCaptureMouse || ImGui::IsWindowHovered(ImGuiHoveredFlags_AnyWindow);
    editor.noDialogOpen = !editor.AnyDialogRequested();
    if (editor.demoWindowOpen)
    {
        ImGui::ShowDemoWindow(&editor.demoWindowOpen);
    }
    if (editor.meshEditorOpen)
    {
        MeshEditor::Draw(editor);
    }
    // Where the designer last left them, remembered per user; these are the places of a first run.
    ImGui::SetNextWindowPos(ImVec2(windowX, windowY), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(windowWidth, windowHeight), ImGuiCond_FirstUseEver);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, editor.showBorders ? 1.0f : 0.0f);
    const bool expanded = ImGui::Begin(title, &editor.isOpen, editor.ViewFlags());
    ImGui::PopStyleVar();
    EditorLayout::KeepOnScreen();
    if (expanded)
    {
        EditorSelection::FollowMouse(editor);
        DrawMenuBar(editor);
        DrawStatusLines(editor);
        CameraControls::DrawSection(editor);
        const EditorKeys::Modifiers modifiers{editor.ctrlDown, editor.shiftDown, editor.altDown};
        if (editor.selectedObject && !editor.TypingInUi() &&
            EditorKeys::IsDuplicate(editor.lastKeys, modifiers))
        {
            EditorSelection::Duplicate(editor);
        }
        ObjectInspector::DrawSection(editor);
        audio.DrawSection(editor.status);
    }
    ImGui::End();
    if (editor.isOpen) // the window's own close button may just have closed the editor
    {
        DrawObjectsWindow(editor);
    }
    // Shown even while the window is collapsed: a dialog a key asked for must never wait unseen.
    dialogs.Draw(editor);
    editor.liveReload.DrawQuestion(editor);
    audio.ApplyVolumes();
    // Keys on a dialog are the dialog's (its arrows move the focus), never the camera's.
    if (expanded && !editor.AnyDialogRequested())
    {
        CameraControls::KeyboardStep(editor);
    }
    editor.status.Draw();
}

void EditorMainWindow::DrawObjectsWindow(Editor& editor)
{
    ImGui::SetNextWindowPos(ImVec2(objectsX, objectsY), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(objectsWidth, objectsHeight), ImGuiCond_FirstUseEver);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, editor.showBorders ? 1.0f : 0.0f);
    const bool expanded = ImGui::Begin(objectsTitle, nullptr, editor.ViewFlags() & ~ImGuiWindowFlags_MenuBar);
    ImGui::PopStyleVar();
    EditorLayout::KeepOnScreen();
    if (expanded)
    {
        editor.palette.Draw(editor);
        editor.outliner.Draw(editor);
    }
    ImGui::End();
}

void EditorMainWindow::DrawMenuBar(Editor& editor)
{
    if (!editor.showMenuBar || !ImGui::BeginMenuBar())
    {
        return;
    }
    if (ImGui::BeginMenu("File"))
    {
        const EditHistory& history = EditHistory::Get();
        if (ImGui::MenuItem("Undo", "CTRL+Z", false, history.CanUndo()))
        {
            EditorKeys::Apply(editor, EditorKeys::Action::Undo);
        }
        if (ImGui::MenuItem("Redo", "CTRL+Y", false, history.CanRedo()))
        {
            EditorKeys::Apply(editor, EditorKeys::Action::Redo);
        }
        ImGui::Separator();
        ImGui::MenuItem("Gamestates", nullptr, false, false);
        if (ImGui::MenuItem("Save", "CTRL+S"))
        {
            EditorFiles::SaveWork(editor.status);
        }
        if (ImGui::MenuItem("Save As...", "CTRL+SHIFT+S"))
        {
            editor.saveStateAsRequested = true;
        }
        if (ImGui::MenuItem("Change Gamestate", "CTRL+SHIFT+C"))
        {
            editor.changeStateRequested = true;
        }
        if (ImGui::MenuItem("Reset Gamestate", "CTRL+SHIFT+R"))
        {
            editor.resetStateRequested = true;
        }
        // F6 puts the player at the mouse; from the menu, where the mouse is, at the centre of the view.
        if (ImGui::MenuItem("Play from Here", "F6"))
        {
            PlayFromHere::AtViewCentre(editor);
        }
        ImGui::Separator();
        if (ImGui::MenuItem("Close Editor", "~"))
        {
            editor.isOpen = !editor.isOpen;
        }
        if (ImGui::MenuItem("Exit Application"))
        {
            editor.RequestExit();
        }
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Windows"))
    {
        if (ImGui::MenuItem("ImGui Tutorial Window"))
        {
            editor.demoWindowOpen = !editor.demoWindowOpen;
        }
        if (ImGui::MenuItem("Mesh Editor"))
        {
            editor.meshEditorOpen = !editor.meshEditorOpen;
        }
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("View"))
    {
        ImGui::MenuItem("Borders", "ALT+B", &editor.showBorders);
        ImGui::MenuItem("Resizeable", "ALT+R", &editor.resizable);
        ImGui::MenuItem("Movable", "ALT+M", &editor.movable);
        ImGui::MenuItem("Scrollbars", "ALT+S", &editor.showScrollbars);
        ImGui::MenuItem("Collapsable", "ALT+C", &editor.collapsible);
        ImGui::Separator();
        ImGui::MenuItem("Snap to Grid", "ALT+G", &editor.grid.enabled);
        DrawGridSizeMenu(editor.grid);
        ImGui::EndMenu();
    }
    ImGui::EndMenuBar();
}

std::string EditorMainWindow::GamestateLine()
{
    // The star says the level has changes its file does not hold yet.
    return "Current Gamestate: " + Objects::GameStateManager::Get()->Current() +
           (EditHistory::Get().IsDirty() ? " *" : "");
}

void EditorMainWindow::DrawStatusLines(Editor& editor)
{
    ImGui::TextUnformatted(GamestateLine().c_str());
    // The open editor holds the game; this runs it on purpose, as F5 does.
    if (ImGui::Button(editor.playing ? "Pause" : "Play"))
    {
        editor.TogglePlay();
    }
    ImGui::SameLine();
    const float dt = FrameRateController::Get()->GetDt();
    if (dt > 0.0f)
    {
        ImGui::TextDisabled("%.1f fps, %.2f ms", 1.0f / dt, dt * 1000.0f);
    }
    else
    {
        ImGui::TextDisabled("held"); // no frame time, no rate
    }
}

} // namespace Vantri

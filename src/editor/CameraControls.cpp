/*
 * Moves and zooms the shared camera from three sources: buttons in the main window, held keys, and
 * a key that jumps to the selected object. The section's checkboxes and slider write straight into
 * the editor's fields, and KeyboardStep reads its switch and speed from there at its next call.
 * Nothing is stored here between calls; the state lives in the editor and the camera.
 */
#include "editor/CameraControls.h"

#include <SDL.h>
#include <imgui.h>

#include "editor/Editor.h"
#include "editor/EditorWidgets.h"
#include "editor/NumberField.h"
#include "engine/Events.h"
#include "graphics/Camera.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace Vantri
{

namespace
{

// Accepts both the initial press and the hold that follows, so movement starts with the press and
// goes on while the key is down.
bool Down(const KeyEvent& keys, SDL_Keycode key)
{
    return keys.IsPressed(key) || keys.IsHeld(key);
}

/// A button that acts once when clicked and once more every frame it is held down.
bool RepeatButton(const char* label, float width)
{
    // The button has to be drawn before the question below, because IsItemActive is about the last
    // item submitted. ImGui reports a plain button's click on release, while the item is active
    // from the press onwards.
    const bool clicked = EditorWidgets::Button(label, width);
    return clicked || ImGui::IsItemActive();
}

} // namespace

void CameraControls::DrawSection(Editor& editor)
{
    if (!ImGui::CollapsingHeader("Camera Controls"))
    {
        return;
    }
    Camera* camera = Camera::Get();
    ImGui::Text("Camera Position\n X: %.3f, Y: %.3f", camera->GetPosition().x, camera->GetPosition().y);
    ImGui::Checkbox("Camera Mouse Controls", &editor.cameraMouseControls);
    ImGui::Checkbox("Camera Keyboard Controls", &editor.cameraKeyboardControls);
    EditorWidgets::LabelAbove("Camera Move Speed");
    NumberField::Slider(editor.status, "##Camera Move Speed", "Camera Move Speed", editor.cameraMoveSpeed,
                        {0.1f, 10.0f});
    if (EditorWidgets::Button("Reset Camera"))
    {
        camera->Reset();
    }
    ImGui::TextUnformatted("Zoom Camera");
    ImGui::SameLine();
    // The right-hand side is evaluated after the button is drawn, so IsItemActive refers to this
    // button. With the hold option off, a click zooms one step however long it lasts.
    if (EditorWidgets::Button(" + ") || (editor.clickAndHoldZoom && ImGui::IsItemActive()))
    {
        camera->ZoomIn();
    }
    ImGui::SameLine();
    if (EditorWidgets::Button(" - ") || (editor.clickAndHoldZoom && ImGui::IsItemActive()))
    {
        camera->ZoomOut();
    }
    ImGui::Checkbox("Click and Hold Zoom", &editor.clickAndHoldZoom);
    ImGui::TextUnformatted("Move Camera:");
    constexpr float width = 60.0f;
    // This is a distance per call, with no frame time in it: at speed 2, thirty frames of holding
    // a button make thirty moves of 2. A higher frame rate therefore pans faster.
    const float speed = editor.cameraMoveSpeed;
    if (RepeatButton("Up", width))
    {
        camera->MoveY(speed);
    }
    ImGui::SameLine();
    if (RepeatButton("Down", width))
    {
        camera->MoveY(-speed);
    }
    ImGui::SameLine();
    if (RepeatButton("Left", width))
    {
        camera->MoveX(-speed);
    }
    ImGui::SameLine();
    if (RepeatButton("Right", width))
    {
        camera->MoveX(speed);
    }
}

void CameraControls::KeyboardStep(const Editor& editor)
{
    // While the game runs under the editor the keys are the player's: an arrow changes the fox's form and
    // must not also pan the view.
    if (!editor.cameraKeyboardControls || editor.playing || editor.ctrlDown || editor.shiftDown ||
        editor.altDown || editor.TypingInUi())
    {
        return;
    }
    const KeyEvent& keys = editor.lastKeys;
    Camera* camera = Camera::Get();
    const float speed = editor.cameraMoveSpeed;
    // Each axis is decided separately, so Up with Left moves diagonally at full speed on both
    // axes. When opposite keys are down together, Up wins over Down, and Left over Right below.
    if (Down(keys, SDLK_UP))
    {
        camera->MoveY(speed);
    }
    else if (Down(keys, SDLK_DOWN))
    {
        camera->MoveY(-speed);
    }
    if (Down(keys, SDLK_LEFT))
    {
        camera->MoveX(-speed);
    }
    else if (Down(keys, SDLK_RIGHT))
    {
        camera->MoveX(speed);
    }
    // "=" is the unshifted "+" key of most keyboards; the keypad has both.
    if (Down(keys, SDLK_PLUS) || Down(keys, SDLK_KP_PLUS) || Down(keys, SDLK_EQUALS))
    {
        camera->ZoomIn();
    }
    // Not an "else": with plus and minus both down, a zoom in and a zoom out are both issued.
    if (Down(keys, SDLK_MINUS) || Down(keys, SDLK_KP_MINUS))
    {
        camera->ZoomOut();
    }
}

void CameraControls::FocusKey(const Editor& editor, const KeyEvent& keys)
{
    // Only the press counts, not the hold, so keeping F down does not pin the camera to the
    // object. The check on selectedObject also guards the dereference below.
    if (!editor.isOpen || !editor.selectedObject || !keys.IsPressed(SDLK_f) || editor.TypingInUi() ||
        editor.AnyDialogRequested())
    {
        return;
    }
    CentreOn(*editor.selectedObject);
}

void CameraControls::CentreOn(const Objects::GameObject& object)
{
    if (const Objects::Components::Transform* transform = Objects::GetTransform(&object))
    {
        // The position is taken once; the camera does not follow the object afterwards.
        Camera::Get()->SetPosition(transform->GetPosition().x, transform->GetPosition().y);
    }
}

} // namespace Vantri

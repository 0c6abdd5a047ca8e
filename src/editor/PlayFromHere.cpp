/*
 * Moves the player to a world position and sets the game running from there. The two entry points
 * differ just in how they choose the position; both hand it to Start, which ends any drag, moves
 * and stops the player, then starts play and reports the place.
 */
#include "editor/PlayFromHere.h"

#include <cstdio>

#include "editor/Editor.h"
#include "editor/EditorSelection.h"
#include "graphics/Camera.h"
#include "input/InputManager.h"
#include "objects/GameObject.h"
#include "objects/Physics.h"

namespace Vantri
{

void PlayFromHere::AtMouse(Editor& editor)
{
    float x = 0.0f;
    float y = 0.0f;
    // Without an input manager the target stays at the world origin (0, 0).
    if (const InputManager* input = InputManager::Find())
    {
        input->GetMouseWorldPosition(x, y);
    }
    Start(editor, x, y);
}

void PlayFromHere::AtViewCentre(Editor& editor)
{
    const glm::vec4& centre = Camera::Get()->GetPosition();
    Start(editor, centre.x, centre.y);
}

void PlayFromHere::Start(Editor& editor, float x, float y)
{
    Objects::GameObject* player = editor.player;
    if (!player)
    {
        editor.status.Report(false, "Play from Here: this level has no player");
        return;
    }
    EditorSelection::Release(editor); // a drag in progress ends where it is
    EditorSelection::MoveTo(*player, x, y);
    if (Objects::Components::Physics* physics = Objects::GetPhysics(player))
    {
        physics->SetVelocity(0.0f, 0.0f); // it starts standing, not with the speed it had
    }
    // TogglePlay flips the state, so calling it on a running game would stop it.
    if (!editor.playing)
    {
        editor.TogglePlay();
    }
    char where[64];
    // One decimal is shown: x = 12.34, y = -5 reads "(12.3, -5.0)".
    std::snprintf(where, sizeof where, "(%.1f, %.1f)", x, y);
    editor.status.Report(true,
                         std::string("Playing from ") + where + ": the saved level keeps the player's place");
}

} // namespace Vantri

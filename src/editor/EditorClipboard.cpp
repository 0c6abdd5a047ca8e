#include "editor/EditorClipboard.h"

#include <cstdio>
#include <string>

#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorSelection.h"
#include "input/InputManager.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "objects/Transform.h"

namespace Vantri
{

namespace
{

std::string Place(float x, float y)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(x), static_cast<double>(y));
    return text;
}

} // namespace

bool EditorClipboard::Copy(Editor& editor)
{
    const Objects::GameObject* object = editor.selectedObject;
    if (!object)
    {
        editor.status.Report(false, "Nothing to copy: no object is selected");
        return false;
    }
    // The level file's own form: it outlives the object and the level, and pastes as a load would.
    entry = Objects::GameStateManager::EntryFor(*object);
    if (editor.dragging && entry.isMember("gravity"))
    {
        entry["gravity"] = editor.savedGravity; // held at the mouse, it is without gravity only until let go
    }
    editor.status.Report(true, "Copied " + object->name +
                                   " (Ctrl+V pastes it at the mouse, Ctrl+Shift+V in place)");
    return true;
}

Objects::GameObject* EditorClipboard::Paste(Editor& editor, Placement placement)
{
    if (Empty())
    {
        editor.status.Report(false, "Nothing to paste: copy an object first (Ctrl+C)");
        return nullptr;
    }
    // A drag in progress ends here: the held object gets its gravity back before the selection moves on.
    EditorSelection::Release(editor);
    const std::string name = entry["name"].asString();
    // An unknown type would leave an empty entry in the world's list; it is refused before that.
    Objects::GameObject* object = Objects::ArchetypeRegistry::Get()->Find(name)
                                      ? Objects::GameObjectManager::Get()->AddByName(name)
                                      : nullptr;
    if (!object)
    {
        editor.status.Report(false, "Could not paste " + name + ": no object of that type can be made");
        return nullptr;
    }
    Objects::GameStateManager::ApplyEntry(entry, *object, "clipboard");
    if (Objects::Components::Transform* transform = Objects::GetTransform(object))
    {
        glm::vec3 at = transform->GetPosition();
        if (placement == Placement::AtMouse)
        {
            if (const InputManager* input = InputManager::Find())
            {
                input->GetMouseWorldPosition(at.x, at.y);
            }
            editor.grid.Apply(at.x, at.y);
        }
        EditorSelection::MoveTo(*object, at.x, at.y);
        editor.status.Report(true, "Pasted " + name + " at " + Place(at.x, at.y));
    }
    else
    {
        editor.status.Report(true, "Pasted " + name);
    }
    EditorSelection::Select(editor, object);
    EditHistory::Get().RecordSpawn(object); // one step to undo, and the level now differs from its file
    return object;
}

} // namespace Vantri

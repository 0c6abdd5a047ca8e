#include "editor/EditorClipboard.h"

#include <cstdio>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "editor/EditHistory.h"
#include "editor/Editor.h"
#include "editor/EditorSelection.h"
#include "editor/StepGroup.h"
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

/// Where `object` stands; the origin for an object without a place.
glm::vec2 PositionOf(const Objects::GameObject& object)
{
    const Objects::Components::Transform* transform = Objects::GetTransform(&object);
    return transform ? glm::vec2(transform->GetPosition()) : glm::vec2(0.0f);
}

} // namespace

bool EditorClipboard::Copy(Editor& editor)
{
    const Objects::GameObject* shown = editor.selectedObject;
    if (!shown)
    {
        editor.status.Report(false, "Nothing to copy: no object is selected");
        return false;
    }
    entries = Json::Value(Json::arrayValue);
    places.clear();
    // The one shown first: it is the anchor the others are placed around.
    std::vector<const Objects::GameObject*> copied{shown};
    for (const Objects::GameObject* member : editor.selection.Members())
    {
        if (member != shown)
        {
            copied.push_back(member);
        }
    }
    for (const Objects::GameObject* object : copied)
    {
        // The level file's own form: it outlives the object and the level, and pastes as a load would.
        Json::Value entry = Objects::GameStateManager::EntryFor(*object);
        bool gravity = false;
        if (editor.dragging && entry.isMember("gravity"))
        {
            // Held at the mouse, it is without gravity only until let go.
            entry["gravity"] = object == shown
                                   ? editor.savedGravity
                                   : (editor.held.Holds(object, gravity) ? gravity : entry["gravity"]);
        }
        entries.append(std::move(entry));
        places.push_back(PositionOf(*object));
    }
    const std::string what = copied.size() == 1 ? shown->name : std::to_string(copied.size()) + " objects";
    editor.status.Report(true, "Copied " + what + " (Ctrl+V pastes " + (copied.size() == 1 ? "it" : "them") +
                                   " at the mouse, Ctrl+Shift+V in place)");
    return true;
}

Objects::GameObject* EditorClipboard::Make(Editor& editor, const Json::Value& entry, float x, float y)
{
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
    if (Objects::GetTransform(object))
    {
        EditorSelection::MoveTo(*object, x, y);
    }
    EditHistory::Get().RecordSpawn(object); // undone with the rest, and the level now differs from its file
    return object;
}

Objects::GameObject* EditorClipboard::Paste(Editor& editor, Placement placement)
{
    if (Empty())
    {
        editor.status.Report(false, "Nothing to paste: copy an object first (Ctrl+C)");
        return nullptr;
    }
    // A drag in progress ends here: the held objects get their gravity back before the selection moves on.
    EditorSelection::Release(editor);
    const glm::vec2 anchor = places.front();
    glm::vec2 at = anchor;
    if (placement == Placement::AtMouse)
    {
        if (const InputManager* input = InputManager::Find())
        {
            input->GetMouseWorldPosition(at.x, at.y);
        }
        editor.grid.Apply(at.x, at.y);
    }
    std::vector<Objects::GameObject*> pasted;
    {
        const StepGroup group;
        for (Json::ArrayIndex i = 0; i < entries.size(); ++i)
        {
            const glm::vec2 place = at + (places[i] - anchor);
            if (Objects::GameObject* object = Make(editor, entries[i], place.x, place.y))
            {
                pasted.push_back(object);
            }
        }
    }
    if (pasted.empty())
    {
        return nullptr;
    }
    EditorSelection::Select(editor, nullptr);
    for (auto object = pasted.rbegin(); object != pasted.rend(); ++object)
    {
        EditorSelection::Add(editor, *object); // the anchor's copy last: it is the one shown
    }
    const std::string what =
        pasted.size() == 1 ? pasted.front()->name : std::to_string(pasted.size()) + " objects";
    if (Objects::GetTransform(pasted.front()))
    {
        editor.status.Report(true, "Pasted " + what + " at " + Place(at.x, at.y));
    }
    else
    {
        editor.status.Report(true, "Pasted " + what);
    }
    return pasted.front();
}

} // namespace Vantri

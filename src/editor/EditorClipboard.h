#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <json/value.h>

namespace Vantri
{

class Editor;

namespace Objects
{
class GameObject;
}

/// The editor's clipboard: the objects copied together, each kept as the entry a level file would hold for
/// it (type, transform, collider, model, variables, gravity), the one the object editor showed first: it is
/// the group's anchor, and the others keep their places around it when pasted. It belongs to the editor,
/// not to the level, so objects copied in one game state can be pasted into another.
class EditorClipboard
{
public:
    /// Where a pasted object goes.
    enum class Placement
    {
        AtMouse, ///< the anchor under the mouse pointer (on the grid while snapping is on)
        InPlace, ///< where the copied objects were
    };

    /// Copies the selected objects; false (reported) when nothing is selected.
    bool Copy(Editor& editor);
    /// Adds new objects made from the clipboard to the world, placed as asked, as one undo step, and
    /// selects them; the anchor's copy (or the first made), null (reported) when the clipboard is empty or
    /// no object can be made. The objects are owned by the world.
    Objects::GameObject* Paste(Editor& editor, Placement placement);

    /// True until something is copied.
    bool Empty() const { return entries.empty(); }
    /// The number of objects copied.
    Json::ArrayIndex Count() const { return entries.size(); }
    /// What was copied for the anchor, as a level file entry (null when empty).
    const Json::Value& Entry() const { return entries[0]; }
    /// What was copied, as level file entries, the anchor first (an empty array when nothing was).
    const Json::Value& Entries() const { return entries; }

private:
    /// Adds the object of `entry` to the world at (x, y), placed by hand, and records it; null (reported)
    /// when no such object can be made.
    static Objects::GameObject* Make(Editor& editor, const Json::Value& entry, float x, float y);

    Json::Value entries{Json::arrayValue};
    /// Where each copied object stood (its entry may leave out a place its type gives anyway).
    std::vector<glm::vec2> places;
};

} // namespace Vantri

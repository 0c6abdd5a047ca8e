#pragma once
#include <json/value.h>

namespace Vantri
{

class Editor;

namespace Objects
{
class GameObject;
}

/// The editor's clipboard: one object, kept as the entry a level file would hold for it (type, transform,
/// collider, model, variables, gravity). It belongs to the editor, not to the level, so an object copied in
/// one game state can be pasted into another.
class EditorClipboard
{
public:
    /// Where a pasted object goes.
    enum class Placement
    {
        AtMouse, ///< under the mouse pointer (on the grid while snapping is on)
        InPlace, ///< where the copied object was
    };

    /// Copies the selected object; false (reported) when nothing is selected.
    bool Copy(Editor& editor);
    /// Adds a new object made from the clipboard to the world, placed as asked, and selects it; null
    /// (reported) when the clipboard is empty or the object cannot be made. The object is owned by the world.
    Objects::GameObject* Paste(Editor& editor, Placement placement);

    /// True until something is copied.
    bool Empty() const { return entry.isNull(); }
    /// What was copied, as a level file entry (null when empty).
    const Json::Value& Entry() const { return entry; }

private:
    Json::Value entry;
};

} // namespace Vantri

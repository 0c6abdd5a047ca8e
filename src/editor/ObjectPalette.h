#pragma once
#include <array>
#include <string>
#include <vector>

namespace Vantri
{

class Editor;
class MouseEvent;

namespace Objects
{
class GameObject;
}

/// The palette of object types to place in the level: a search field over the types (typing filters, Enter
/// picks the first match, a click picks one). A picked type is armed until the next left click in the
/// level, which places a new object of that type at the mouse (on the grid while snapping is on) and
/// selects it, one step to undo; Escape disarms it.
class ObjectPalette
{
public:
    /// Every type an object can be made of, ordered by name.
    static std::vector<std::string> Types();
    /// The search field and the types matching it; shows what is armed.
    void Draw(Editor& editor);
    /// Arms `type` for the next click in the level; an unknown type is refused (reported), false.
    bool Arm(Editor& editor, const std::string& type);
    /// Disarms the armed type (reported); false when none was armed.
    bool Cancel(Editor& editor);
    /// True while a type waits for a click in the level.
    bool Armed() const { return !armed.empty(); }
    /// The armed type; empty when none is.
    const std::string& ArmedType() const { return armed; }
    /// A left press in the level while a type is armed places it; true when the press was the palette's
    /// (the objects under it must then not take it as a click of their own).
    bool OnMouse(Editor& editor, const MouseEvent& mouse);
    /// True from the press that placed an object until the next UI frame: the same press is not a pick.
    bool TookClick() const { return tookClick; }
    /// At the start of each UI frame: the press that placed is over.
    void NewFrame() { tookClick = false; }
    /// Adds a new object of the armed type at (x, y) in the world (on the grid while snapping is on),
    /// selects it and records it as one step; disarms. Null (reported) when none can be made.
    Objects::GameObject* PlaceAt(Editor& editor, float x, float y);
    /// The text typed into the search field.
    std::string Query() const { return search.data(); }

private:
    /// The armed type's name beside the pointer while it is over the level.
    void DrawArmedAtPointer(const Editor& editor) const;

    std::array<char, 64> search{};
    std::string armed;
    bool tookClick = false;
};

} // namespace Vantri

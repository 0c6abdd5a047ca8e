#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Vantri
{

class Editor;

namespace Objects
{
class GameObject;
}

/// The "GameObject List": the live objects numbered by their place in the world's list, filtered by what
/// is typed into its field (an object's name is its type). A click selects an object and centres the
/// editor's camera on it.
class ObjectOutliner
{
public:
    /// The places (from 0) in `objects` of those whose name matches `query`; absent objects never match.
    static std::vector<std::size_t> Matching(const std::vector<Objects::GameObject*>& objects,
                                             const std::string& query);
    /// The filter field and the matching objects, as the list's section of the objects window.
    void Draw(Editor& editor);
    /// Selects `object` and centres the camera on it.
    static void Show(Editor& editor, Objects::GameObject& object);
    /// The text typed into the filter field.
    std::string Query() const { return filter.data(); }

private:
    std::array<char, 64> filter{};
};

} // namespace Vantri

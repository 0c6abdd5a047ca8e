#pragma once
#include <cstddef>
#include <vector>

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// The objects selected in the editor, in the order they joined, and the one the object editor shows (the
/// last clicked). Each member carries its `selected` flag, so every one of them is outlined; an object the
/// game deletes must be forgotten here before it is freed.
class SelectionSet
{
public:
    /// Makes `object` the only member (none for null); the others lose their flag.
    void SelectOnly(Objects::GameObject* object);
    /// Adds `object` (no-op for null) and makes it the one shown; already a member, it is only shown.
    void Add(Objects::GameObject* object);
    /// Takes `object` out and clears its flag; the one shown becomes the newest remaining member.
    void Remove(Objects::GameObject* object);
    /// Adds `object` when it is not a member, else takes it out (Shift+click). True when it is now a member.
    bool Toggle(Objects::GameObject* object);
    /// Takes `object` out without touching it: it is being freed.
    void Forget(const Objects::GameObject* object);
    /// Takes every member out, clearing their flags.
    void Clear();
    /// Sets the flag of every member again (something else may have cleared it).
    void Refresh() const;

    /// True when `object` is a member.
    bool Contains(const Objects::GameObject* object) const;
    /// The members, oldest first.
    const std::vector<Objects::GameObject*>& Members() const { return members; }
    /// The member the object editor shows, or null when the selection is empty.
    Objects::GameObject* const& Primary() const { return primary; }
    /// The number of members.
    std::size_t Size() const { return members.size(); }
    /// True when nothing is selected.
    bool Empty() const { return members.empty(); }

private:
    std::vector<Objects::GameObject*> members;
    Objects::GameObject* primary = nullptr;
};

} // namespace Vantri

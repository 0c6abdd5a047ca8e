/*
 * Keeps the member list, each member's `selected` flag and the primary object in step. Additions
 * go through Add, which also makes the object primary, and single removals end in Forget, which
 * picks a new primary. The list holds plain pointers and does not own the objects.
 */
#include "editor/SelectionSet.h"

#include <algorithm>

#include "objects/GameObject.h"

namespace Vantri
{

void SelectionSet::SelectOnly(Objects::GameObject* object)
{
    for (Objects::GameObject* member : members)
    {
        if (member != object)
        {
            member->selected = false;
        }
    }
    members.clear();
    primary = nullptr;
    Add(object);
}

void SelectionSet::Add(Objects::GameObject* object)
{
    if (!object)
    {
        return;
    }
    if (!Contains(object))
    {
        members.push_back(object);
    }
    object->selected = true;
    primary = object;
}

void SelectionSet::Remove(Objects::GameObject* object)
{
    if (!object || !Contains(object))
    {
        return;
    }
    // The flag is cleared here because Forget leaves the object itself untouched.
    object->selected = false;
    Forget(object);
}

bool SelectionSet::Toggle(Objects::GameObject* object)
{
    if (Contains(object))
    {
        Remove(object);
        return false;
    }
    Add(object);
    // Null is never a member and Add ignores it, so the answer is false.
    return object != nullptr;
}

void SelectionSet::Forget(const Objects::GameObject* object)
{
    members.erase(std::remove(members.begin(), members.end(), object), members.end());
    if (primary == object)
    {
        // With members A, B, C and C shown, forgetting C shows B; forgetting A leaves C shown.
        primary = members.empty() ? nullptr : members.back();
    }
}

void SelectionSet::Clear()
{
    for (Objects::GameObject* member : members)
    {
        member->selected = false;
    }
    members.clear();
    primary = nullptr;
}

void SelectionSet::Refresh() const
{
    for (Objects::GameObject* member : members)
    {
        member->selected = true;
    }
}

bool SelectionSet::Contains(const Objects::GameObject* object) const
{
    return object && std::find(members.begin(), members.end(), object) != members.end();
}

} // namespace Vantri

#pragma once
#include <vector>

#include "editor/ObjectEditRecorder.h"

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// An edit of several objects that lasts many frames (the selection dragged together) as a single history
/// step: each object's values at the start are kept until the edit ends, and then recorded as one group.
class GroupEditRecorder
{
public:
    /// An edit of `parts` of `object` alone starts now; it is recorded by `Finish`.
    void Start(const Objects::GameObject& object, unsigned parts);
    /// An edit of `parts` of every one of `objects` starts now; it is recorded by `Finish` as one step.
    void Start(const std::vector<Objects::GameObject*>& objects, unsigned parts);
    /// Records the edit in progress, if any, as one step (nothing when no object changed).
    void Finish();
    /// Forgets the edit in progress without recording it.
    void Drop();
    /// True while an edit is in progress.
    bool Pending() const { return !recorders.empty(); }

private:
    std::vector<ObjectEditRecorder> recorders;
};

} // namespace Vantri

#pragma once
#include <cstdint>

#include "editor/ObjectSnapshot.h"

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// Turns an edit of one object that lasts many frames (a drag in the world, a value dragged in a field)
/// into a single history step: the values at its start are kept until it ends, and only then is the step
/// recorded, with the parts the edit itself touched.
class ObjectEditRecorder
{
public:
    /// An edit of `parts` of `object` starts now (a grab); it is recorded by `Finish`.
    void Start(const Objects::GameObject& object, unsigned parts);
    /// Before the widgets that edit `object` (null: none) are drawn this frame; an edit in progress on
    /// another object is finished first.
    void Watch(const Objects::GameObject* object);
    /// After those widgets: what they changed joins the edit in progress, which is finished as soon as no
    /// widget is `stillActive`.
    void Seen(bool stillActive);
    /// Records the edit in progress, if any, as one step.
    void Finish();
    /// Forgets the edit in progress without recording it.
    void Drop();
    /// True while an edit is in progress.
    bool Pending() const { return pending; }

private:
    bool pending = false;
    std::int32_t objectId = 0;
    unsigned parts = 0;
    ObjectSnapshot start;
    const Objects::GameObject* watched = nullptr;
    ObjectSnapshot frameStart;
};

} // namespace Vantri

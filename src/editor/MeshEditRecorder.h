#pragma once
#include <cstdint>

#include "editor/MeshSnapshot.h"

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// Turns a mesh editor change that lasts many frames (a vertex dragged, a colour picked) into a single
/// history step: the mesh at its start is kept until no widget holds the mouse, then the step is recorded.
class MeshEditRecorder
{
public:
    /// Before the mesh editor's widgets for `object` (null: none) are drawn; an edit in progress on another
    /// object is finished first.
    void Watch(const Objects::GameObject* object);
    /// After those widgets: a change joins the edit in progress, which is finished as soon as no widget is
    /// `stillActive`.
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
    MeshSnapshot start;
    const Objects::GameObject* watched = nullptr;
    MeshSnapshot frameStart;
};

} // namespace Vantri

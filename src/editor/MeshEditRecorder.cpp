/*
 * Turns a run of frames that change a mesh into one entry in EditHistory. Watch takes a snapshot
 * before the frame's widgets and Seen compares the mesh with it after them, so the two calls must
 * enclose the widgets on each frame.
 */
#include "editor/MeshEditRecorder.h"

#include "editor/EditHistory.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"

namespace Vantri
{

void MeshEditRecorder::Watch(const Objects::GameObject* object)
{
    if (pending && (!object || object->id != objectId))
    {
        Finish();
    }
    watched = object;
    if (object)
    {
        frameStart = MeshSnapshot::Of(*object);
    }
}

void MeshEditRecorder::Seen(bool stillActive)
{
    if (!watched)
    {
        return;
    }
    if (!pending && MeshSnapshot::Of(*watched) != frameStart)
    {
        pending = true;
        objectId = watched->id;
        // The mesh from before this frame's widgets, so the step can undo the first change too.
        start = frameStart;
    }
    watched = nullptr;
    if (pending && !stillActive)
    {
        Finish();
    }
}

void MeshEditRecorder::Finish()
{
    if (!pending)
    {
        return;
    }
    pending = false;
    // The game may have removed the object meanwhile.
    if (const Objects::GameObject* object = Objects::GameObjectManager::Get()->FindById(objectId))
    {
        EditHistory::Get().RecordMeshChange(*object, start);
    }
}

void MeshEditRecorder::Drop()
{
    pending = false;
    watched = nullptr;
}

} // namespace Vantri

#include "editor/ObjectEditRecorder.h"

#include "editor/EditHistory.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"

namespace Vantri
{

void ObjectEditRecorder::Start(const Objects::GameObject& object, unsigned editedParts)
{
    Finish();
    pending = true;
    objectId = object.id;
    parts = editedParts;
    start = ObjectSnapshot::Of(object);
}

void ObjectEditRecorder::Watch(const Objects::GameObject* object)
{
    if (pending && (!object || object->id != objectId))
    {
        Finish();
    }
    watched = object;
    if (object)
    {
        frameStart = ObjectSnapshot::Of(*object);
    }
}

void ObjectEditRecorder::Seen(bool stillActive)
{
    if (!watched)
    {
        return;
    }
    // Compared within the frame, so what the game moves between frames is never taken for an edit.
    const unsigned changed = frameStart.Differences(ObjectSnapshot::Of(*watched));
    if (changed && !pending)
    {
        pending = true;
        objectId = watched->id;
        parts = 0;
        start = frameStart;
    }
    if (changed)
    {
        EditHistory::MarkEdited(objectId); // a save in the middle of the edit keeps what is done so far
    }
    parts |= changed;
    watched = nullptr;
    if (pending && !stillActive)
    {
        Finish();
    }
}

void ObjectEditRecorder::Finish()
{
    if (!pending)
    {
        return;
    }
    pending = false;
    // The game may have removed the object meanwhile.
    if (const Objects::GameObject* object = Objects::GameObjectManager::Get()->FindById(objectId))
    {
        EditHistory::Get().RecordChange(*object, start, parts);
    }
}

void ObjectEditRecorder::Drop()
{
    pending = false;
    watched = nullptr;
}

} // namespace Vantri

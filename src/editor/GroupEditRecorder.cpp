/*
 * Runs one recorder per edited object and finishes them all inside a single step group.
 */
#include "editor/GroupEditRecorder.h"

#include "editor/StepGroup.h"
#include "objects/GameObject.h"

namespace Vantri
{

void GroupEditRecorder::Start(const Objects::GameObject& object, unsigned parts)
{
    // An edit still pending is recorded first, so it stays a step of its own.
    Finish();
    recorders.emplace_back().Start(object, parts);
}

void GroupEditRecorder::Start(const std::vector<Objects::GameObject*>& objects, unsigned parts)
{
    Finish();
    for (const Objects::GameObject* object : objects)
    {
        if (object)
        {
            recorders.emplace_back().Start(*object, parts);
        }
    }
}

void GroupEditRecorder::Finish()
{
    if (recorders.empty())
    {
        return;
    }
    // Taken out first: recording may end up back here through the history.
    std::vector<ObjectEditRecorder> finishing;
    // The swap leaves `recorders` empty, so a nested `Finish` returns at once and the loop's
    // vector stays unchanged.
    finishing.swap(recorders);
    const StepGroup group;
    for (ObjectEditRecorder& recorder : finishing)
    {
        recorder.Finish();
    }
}

void GroupEditRecorder::Drop()
{
    recorders.clear();
}

} // namespace Vantri

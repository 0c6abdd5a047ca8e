/*
 * Keeps two stacks of reversible steps and works out from them what is unsaved. The recording
 * methods build a Step and give it to Push, which numbers it, empties the redo side and trims the
 * oldest steps; Undo and Redo share Replay, which moves steps from one stack to the other and
 * plays each through Apply. The serial of the newest relevant step on the undo side stands for the
 * present state, and comparing it with a remembered serial tells whether the level or a mesh has
 * changed. Edits still in progress must be committed before a replay or a save mark.
 */
#include "editor/EditHistory.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "editor/Editor.h"
#include "editor/EditorSelection.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"

namespace Vantri
{

namespace
{

/// No state ever takes this serial, so a level marked unsaved stays so until it is saved.
constexpr std::uint64_t neverSaved = std::numeric_limits<std::uint64_t>::max();

// An object that is not in the list gives the list's size, one past the last valid index.
std::size_t IndexOf(const Objects::GameObject* object)
{
    const std::vector<Objects::GameObject*>& objects = Objects::GameObjectManager::Get()->Objects();
    const auto found = std::find(objects.begin(), objects.end(), object);
    return static_cast<std::size_t>(found - objects.begin());
}

} // namespace

EditHistory& EditHistory::Get()
{
    static EditHistory history;
    return history;
}

void EditHistory::RecordSpawn(Objects::GameObject* object)
{
    if (!object)
    {
        return;
    }
    Step step;
    step.kind = Kind::Spawn;
    step.objectId = object->id;
    step.index = IndexOf(object);
    // A spawn keeps the whole object, because redo has to build it anew from this snapshot.
    step.before = ObjectSnapshot::Of(*object);
    Push(std::move(step));
}

void EditHistory::RecordDelete(Objects::GameObject* object)
{
    if (!object)
    {
        return;
    }
    // An edit still in progress becomes a step below the delete, so undo first brings the object
    // back and then reverses that edit.
    drag.Finish();
    fields.Finish();
    mesh.Finish();
    Step step;
    step.kind = Kind::Delete;
    step.objectId = object->id;
    Objects::GameStateManager::Get()->EntryDeleted(object->levelEntry);
    step.index = IndexOf(object);
    step.before = ObjectSnapshot::Of(*object);
    Push(std::move(step));
}

void EditHistory::RecordChange(const Objects::GameObject& object, const ObjectSnapshot& before,
                               unsigned parts)
{
    ObjectSnapshot after = ObjectSnapshot::Of(object);
    // Both sides are bit masks. If the position and another part differ but parts is Position,
    // only the Position bit is kept, and undo leaves the other part alone.
    const unsigned changed = before.Differences(after) & parts;
    if (!changed)
    {
        return;
    }
    Step step;
    step.kind = Kind::Change;
    step.objectId = object.id;
    step.parts = changed;
    step.before = before;
    step.after = std::move(after);
    Push(std::move(step));
}

void EditHistory::RecordMeshChange(const Objects::GameObject& object, const MeshSnapshot& before)
{
    MeshSnapshot after = MeshSnapshot::Of(object);
    if (after == before)
    {
        return;
    }
    Step step;
    step.kind = Kind::MeshChange;
    step.objectId = object.id;
    // Only the name is filled in, for Describe; replaying a mesh step applies nothing from before.
    step.before.type = object.name;
    step.meshBefore = before;
    step.meshAfter = std::move(after);
    Push(std::move(step));
}

void EditHistory::BeginGroup()
{
    // Only the outermost call takes a new number: a nested call raises the depth from 1 to 2 and
    // its steps join the group already open.
    if (groupDepth++ == 0)
    {
        currentGroup = nextGroup++;
    }
}

void EditHistory::EndGroup()
{
    // An EndGroup without a matching BeginGroup is ignored, so the depth cannot go negative.
    if (groupDepth > 0 && --groupDepth == 0)
    {
        currentGroup = 0;
    }
}

void EditHistory::MarkEdited(std::int32_t objectId)
{
    if (Objects::GameObject* object = Objects::GameObjectManager::Get()->FindById(objectId))
    {
        object->edited = true;
        Objects::GameStateManager::Get()->KeepAuthored(*object);
    }
}

void EditHistory::Push(Step step)
{
    MarkEdited(step.objectId);
    // Serials are not reused. With a save at step 6, undoing it and making a new edit gives 7, so
    // the level counts as changed although the stack is as long as before.
    step.serial = nextSerial++;
    step.group = currentGroup;
    step.bytes = sizeof(Step) + step.before.Bytes() + step.after.Bytes() + step.meshBefore.Bytes() +
                 step.meshAfter.Bytes();
    // A new edit makes the undone steps unreachable. Their weight is subtracted first, which
    // leaves bytes counting the undo side alone, the side Trim can shorten.
    for (const Step& dropped : redo)
    {
        bytes -= dropped.bytes;
    }
    redo.clear();
    bytes += step.bytes;
    undo.push_back(std::move(step));
    Trim();
}

void EditHistory::Trim()
{
    // Zero means no group is being dropped. At 1001 steps the oldest goes; if it belongs to a
    // group of three, the other two follow and 998 remain.
    std::uint64_t droppedGroup = 0;
    // Half a group would undo half an edit: the rest of a group whose oldest step goes, goes with it.
    while (!undo.empty() && ((droppedGroup != 0 && undo.front().group == droppedGroup) ||
                             undo.size() > maxSteps || (bytes > byteBudget && undo.size() > minSteps)))
    {
        // The state this step led to becomes the new floor, per object for a mesh edit and for the
        // level otherwise. LevelSerial and MeshSerial therefore return the same value after the
        // drop as before it.
        const Step& oldest = undo.front();
        (oldest.kind == Kind::MeshChange ? meshBase[oldest.objectId] : baseSerial) = oldest.serial;
        droppedGroup = oldest.group;
        bytes -= undo.front().bytes;
        undo.pop_front();
    }
}

void EditHistory::CommitPending()
{
    drag.Finish();
    fields.Finish();
    mesh.Finish();
}

std::string EditHistory::Undo()
{
    return Replay(undo, redo, false);
}

std::string EditHistory::Redo()
{
    return Replay(redo, undo, true);
}

std::string EditHistory::Replay(std::deque<Step>& from, std::deque<Step>& to, bool forwards)
{
    // This may push a new step: an undo then reverses that edit first, while a redo finds its
    // stack emptied by Push and returns an empty string.
    CommitPending();
    if (from.empty())
    {
        return "";
    }
    const std::uint64_t group = from.back().group;
    std::size_t count = 0;
    std::size_t gone = 0;
    std::string what;
    std::vector<std::int32_t> kept;
    do
    {
        // The step is in neither deque while it plays, so a Rename made by Rebuild does not reach
        // it; Apply updates its id itself.
        Step step = std::move(from.back());
        from.pop_back();
        gone += Apply(step, forwards) ? 0 : 1;
        // Rewritten for each step of a group: "move of Box", then "move of 2 objects", then "move
        // of 3 objects".
        what = count++ == 0 ? Describe(step) : DescribeGroup(step, count);
        // True for a spawn undone or a delete redone. Those objects have left the world, so they
        // are not selected afterwards.
        const bool takenOut =
            (step.kind == Kind::Spawn || step.kind == Kind::Delete) && (step.kind == Kind::Spawn) != forwards;
        if (!takenOut)
        {
            kept.push_back(step.objectId);
        }
        // Undoing A, B, C pushes C, B, A, so a redo takes A first and repeats the original order.
        to.push_back(std::move(step));
    } while (group != 0 && !from.empty() && from.back().group == group);
    if (count > 1)
    {
        SelectReplayed(kept);
    }
    if (gone > 0)
    {
        what += count > 1 ? " (" + std::to_string(gone) + " of them gone)" : " (its object is gone)";
    }
    return what;
}

void EditHistory::SelectReplayed(const std::vector<std::int32_t>& objectIds)
{
    Editor* editor = Editor::Find();
    if (!editor)
    {
        return;
    }
    // The whole group is selected again, so the designer sees everything that came back.
    editor->SelectObject(nullptr);
    // Runs from the object replayed last to the first. Undo plays the newest step first, so its
    // objects are added in the order they were recorded.
    for (auto id = objectIds.rbegin(); id != objectIds.rend(); ++id)
    {
        if (Objects::GameObject* object = Objects::GameObjectManager::Get()->FindById(*id))
        {
            EditorSelection::Add(*editor, object);
        }
    }
}

bool EditHistory::Apply(Step& step, bool forwards)
{
    Objects::GameObject* object = Objects::GameObjectManager::Get()->FindById(step.objectId);
    switch (step.kind)
    {
    case Kind::Spawn:
    case Kind::Delete:
        // A spawn played forwards and a delete played backwards bring the object (back) into the world.
        if ((step.kind == Kind::Spawn) == forwards)
        {
            object = Rebuild(step.before, step.index, step.objectId);
            // When the type cannot be built the old id stays, and the step still moves to the
            // other stack, counted as gone.
            step.objectId = object ? object->id : step.objectId;
            break;
        }
        if (object)
        {
            Unbuild(*object);
        }
        // Returns before the shared ending below, because an object just removed must not be
        // marked as edited or selected.
        return object != nullptr;
    case Kind::Change:
        if (object)
        {
            (forwards ? step.after : step.before).ApplyTo(*object, step.parts);
        }
        break;
    case Kind::MeshChange:
        if (object)
        {
            (forwards ? step.meshAfter : step.meshBefore).ApplyTo(*object);
        }
        break;
    }
    if (object)
    {
        MarkEdited(object->id); // an undo or redo is the designer's work too, whatever the file now holds
    }
    // The designer sees at once what was put back.
    if (Editor* editor = Editor::Find(); editor && object)
    {
        editor->SelectObject(object);
    }
    return object != nullptr;
}

Objects::GameObject* EditHistory::Rebuild(const ObjectSnapshot& snapshot, std::size_t index,
                                          std::int32_t oldId)
{
    Objects::GameObject* object = Objects::ArchetypeRegistry::Get()->Create(snapshot.type);
    if (!object)
    {
        return nullptr;
    }
    Objects::GameObjectManager::Get()->Insert(object, index);
    snapshot.ApplyTo(*object, ObjectSnapshot::All);
    object->saved = snapshot.saved;
    if (snapshot.hasTransform)
    {
        object->PlacedByState(snapshot.position.x, snapshot.position.y); // a loaded object is told the same
    }
    // Its entry in the file may have moved with a save since: it is written as it is brought back.
    MarkEdited(object->id);
    // The rebuilt object is the old one as far as every other step is concerned.
    Rename(oldId, object->id);
    return object;
}

void EditHistory::Rename(std::int32_t oldId, std::int32_t newId)
{
    for (std::deque<Step>* steps : {&undo, &redo})
    {
        for (Step& other : *steps)
        {
            other.objectId = other.objectId == oldId ? newId : other.objectId;
        }
    }
    // Mesh serials move along with the id. Left under the old one, the rebuilt object's mesh would
    // be compared with loadSerial instead of its own saved state.
    for (std::map<std::int32_t, std::uint64_t>* serials : {&meshBase, &meshSaved})
    {
        if (const auto found = serials->find(oldId); found != serials->end())
        {
            // Copied out first, since erase invalidates the iterator.
            const std::uint64_t serial = found->second;
            serials->erase(found);
            (*serials)[newId] = serial;
        }
    }
}

void EditHistory::ObjectsRebuilt(const std::vector<Objects::GameStateManager::Rebuilt>& rebuilt)
{
    // New ids are fresh, so renaming one pair never catches another's.
    for (const Objects::GameStateManager::Rebuilt& pair : rebuilt)
    {
        Rename(pair.oldId, pair.object->id);
    }
}

void EditHistory::Unbuild(Objects::GameObject& object)
{
    if (Editor* editor = Editor::Find())
    {
        EditorSelection::Deselect(*editor, object);
    }
    Objects::GameStateManager::Get()->EntryDeleted(object.levelEntry);
    Objects::GameObjectManager::Get()->Remove(&object);
}

std::string EditHistory::DescribeGroup(const Step& step, std::size_t count)
{
    const std::string one = Describe(step);
    // Keeps the text before " of ": "move of Box" with a count of 3 becomes "move of 3 objects".
    return one.substr(0, one.find(" of ")) + " of " + std::to_string(count) + " objects";
}

std::string EditHistory::Describe(const Step& step)
{
    const std::string& type = step.before.type;
    switch (step.kind)
    {
    case Kind::Spawn:
        return "spawn of " + type;
    case Kind::Delete:
        return "delete of " + type;
    case Kind::Change:
        // A change of position alone is called a move; position together with any other part is an
        // edit.
        return (step.parts == ObjectSnapshot::Position ? "move of " : "edit of ") + type;
    case Kind::MeshChange:
        return "mesh edit of " + type;
    }
    return "";
}

void EditHistory::Clear()
{
    // Dropped rather than finished, so that nothing from the old level is recorded as a step of
    // the new one.
    drag.Drop();
    fields.Drop();
    mesh.Drop();
    undo.clear();
    redo.clear();
    bytes = 0;
    // A fresh serial rather than a restart at 1. If it is 42, base, saved and load are all 42,
    // nothing is unsaved, and the next step gets 43.
    baseSerial = nextSerial++;
    savedSerial = baseSerial;
    loadSerial = baseSerial;
    meshBase.clear();
    meshSaved.clear();
}

std::uint64_t EditHistory::LevelSerial() const
{
    // Mesh edits are passed over: with a move at serial 5 and a mesh edit at 6 the result is 5, so
    // the mesh edit does not make the level unsaved.
    for (auto step = undo.rbegin(); step != undo.rend(); ++step)
    {
        if (step->kind != Kind::MeshChange)
        {
            return step->serial;
        }
    }
    return baseSerial;
}

std::uint64_t EditHistory::MeshSerial(std::int32_t objectId) const
{
    for (auto step = undo.rbegin(); step != undo.rend(); ++step)
    {
        if (step->kind == Kind::MeshChange && step->objectId == objectId)
        {
            return step->serial;
        }
    }
    const auto base = meshBase.find(objectId);
    return base == meshBase.end() ? loadSerial : base->second;
}

std::vector<std::int32_t> EditHistory::UnsavedMeshes() const
{
    // Only a mesh some step or mark names can differ from its files; the other objects are not looked at.
    std::set<std::int32_t> named;
    for (const std::deque<Step>* steps : {&undo, &redo})
    {
        for (const Step& step : *steps)
        {
            if (step.kind == Kind::MeshChange)
            {
                named.insert(step.objectId);
            }
        }
    }
    // The marks can name a mesh no step names any more. If a mesh edit is saved and undone, and a
    // new edit elsewhere empties redo, only meshSaved still shows that the mesh differs from its
    // files.
    for (const auto* serials : {&meshBase, &meshSaved})
    {
        for (const auto& [id, serial] : *serials)
        {
            named.insert(id);
        }
    }
    std::vector<std::int32_t> unsaved;
    const bool live = Objects::GameObjectManager::Exists();
    for (const std::int32_t id : named)
    {
        const auto saved = meshSaved.find(id);
        const std::uint64_t savedState = saved == meshSaved.end() ? loadSerial : saved->second;
        if (live && MeshSerial(id) != savedState && Objects::GameObjectManager::Get()->FindById(id))
        {
            unsaved.push_back(id);
        }
    }
    return unsaved;
}

void EditHistory::MarkSaved()
{
    // Committed first: an edit recorded after the serial is read would get a newer one, and the
    // level would count as unsaved at once.
    CommitPending();
    savedSerial = LevelSerial();
    for (const std::int32_t id : UnsavedMeshes())
    {
        meshSaved[id] = MeshSerial(id);
    }
}

void EditHistory::MarkLevelSaved()
{
    CommitPending();
    savedSerial = LevelSerial();
}

void EditHistory::MarkMeshSaved(std::int32_t objectId)
{
    // Only the mesh recorder is finished; a drag or field edit in progress has no effect on a
    // mesh's serial.
    mesh.Finish();
    meshSaved[objectId] = MeshSerial(objectId);
}

void EditHistory::MarkUnsaved()
{
    // No undo or redo can match this value; it lasts until a save mark or Clear replaces it.
    savedSerial = neverSaved;
}

} // namespace Vantri

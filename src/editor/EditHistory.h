#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "editor/GroupEditRecorder.h"
#include "editor/MeshEditRecorder.h"
#include "editor/MeshSnapshot.h"
#include "editor/ObjectEditRecorder.h"
#include "editor/ObjectSnapshot.h"
#include "objects/GameStateManager.h"

namespace Vantri
{

namespace Objects
{
class GameObject;
}

/// The level's undo and redo: every change the editor makes to the live objects (a move, a field edit, a
/// spawn, a duplicate or paste, a delete, a mesh edit) as one reversible step. Steps name objects by id, so
/// a step never holds a pointer the game may have freed; an object rebuilt by undo takes the old one's
/// place in every step. The history also knows what is unsaved: the level, when it has changed since it was
/// last saved or loaded, and apart from it each object's mesh the mesh editor changed since that object's
/// model was last saved (a mesh goes to its own files, not the level's). It belongs to the level: a state
/// change or reload clears it.
class EditHistory
{
public:
    /// Steps always kept, whatever they weigh.
    static constexpr std::size_t minSteps = 200;
    /// Steps kept at most.
    static constexpr std::size_t maxSteps = 1000;
    /// Memory the steps may hold beyond `minSteps` of them.
    static constexpr std::size_t byteBudget = std::size_t(8) << 20;

    /// The editor's one history, created on first use.
    static EditHistory& Get();

    /// `object` was just added to the world by the editor (spawned, duplicated, pasted): undo takes it out
    /// again, redo brings it back at the same place in the object list.
    void RecordSpawn(Objects::GameObject* object);
    /// `object` is about to be removed by the editor (call before queuing the removal): undo brings it back
    /// with its values, variables and place in the object list.
    void RecordDelete(Objects::GameObject* object);
    /// `object` went from `before` to what it holds now; only `parts` count, and nothing is recorded when
    /// none of them changed.
    void RecordChange(const Objects::GameObject& object, const ObjectSnapshot& before,
                      unsigned parts = ObjectSnapshot::All);
    /// The mesh editor changed `object`'s first mesh from `before` to what it holds now; nothing is recorded
    /// when it is the same.
    void RecordMeshChange(const Objects::GameObject& object, const MeshSnapshot& before);

    /// Until the matching `EndGroup`, the steps recorded make one step: undo and redo take them all at once
    /// (an edit of several selected objects). Groups may nest; the outermost one counts.
    void BeginGroup();
    /// Closes the group the last `BeginGroup` opened.
    void EndGroup();

    /// The live object `objectId` (if any) now holds the designer's work: a save writes it as it stands.
    static void MarkEdited(std::int32_t objectId);
    /// Ends every edit in progress (a drag, a field, a mesh widget) as the step it is so far.
    void CommitPending();
    /// The world was rebuilt (reset to the authored level): each step of an old object now names its new one.
    void ObjectsRebuilt(const std::vector<Objects::GameStateManager::Rebuilt>& rebuilt);

    /// True when there is a step to undo (or to redo).
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    /// Finishes any edit in progress, then reverses the latest step. Returns what was undone ("move of
    /// Box"), empty when there was nothing to undo.
    std::string Undo();
    /// Applies again the step undone last. Returns what was redone, empty when there was nothing.
    std::string Redo();

    /// Forgets every step (a new level or a reload); the level counts as saved.
    void Clear();
    /// True when any work is unsaved: the level or a mesh of a live object.
    bool IsDirty() const { return LevelDirty() || !UnsavedMeshes().empty(); }
    /// True when the level differs from its file: a step other than a mesh edit was done or undone since
    /// the last save or load.
    bool LevelDirty() const { return LevelSerial() != savedSerial; }
    /// The ids of the live objects whose first mesh differs from what their model's files hold: a mesh edit
    /// was done or undone since the model was last saved (or the level loaded). In order of id.
    std::vector<std::int32_t> UnsavedMeshes() const;
    /// The level and every mesh now match their files (all saved).
    void MarkSaved();
    /// The level now matches its file; the meshes stay as they are.
    void MarkLevelSaved();
    /// The mesh of the object `objectId` now matches its files (its model was saved).
    void MarkMeshSaved(std::int32_t objectId);
    /// The level differs from its file whatever the steps say (work restored from a recovery copy).
    void MarkUnsaved();

    std::size_t UndoCount() const { return undo.size(); }
    std::size_t RedoCount() const { return redo.size(); }
    /// About how much memory the steps hold.
    std::size_t Bytes() const { return bytes; }

    /// A move of the objects held at the mouse, from the grab to the release.
    GroupEditRecorder drag;
    /// A field of the object editor, from the first frame it changes to the frame it lets go.
    ObjectEditRecorder fields;
    /// The mesh editor's changes, from the first frame one happens to the frame its widget lets go.
    MeshEditRecorder mesh;

private:
    enum class Kind
    {
        Spawn,
        Delete,
        Change,
        MeshChange,
    };

    struct Step
    {
        Kind kind = Kind::Change;
        std::int32_t objectId = 0;
        std::size_t index = 0;   ///< place in the object list (spawn, delete)
        unsigned parts = 0;      ///< what a change touched
        ObjectSnapshot before;   ///< the values before a change; the object itself for a spawn or delete
        ObjectSnapshot after;    ///< the values after a change
        MeshSnapshot meshBefore; ///< the mesh before and after a mesh edit
        MeshSnapshot meshAfter;
        std::uint64_t serial = 0;
        std::uint64_t group = 0; ///< steps sharing a non-zero group are undone and redone together
        std::size_t bytes = 0;
    };

    void Push(Step step);
    void Trim();
    /// Plays `step` backwards (undo) or forwards; false when its object is gone.
    bool Apply(Step& step, bool forwards);
    /// Finishes any edit in progress, applies the newest step of `from` (forwards for a redo), with the rest
    /// of its group, and moves them onto `to`. Returns what it did, empty when `from` is empty.
    std::string Replay(std::deque<Step>& from, std::deque<Step>& to, bool forwards);
    /// Builds the object of `snapshot` at `index` of the object list and renames `oldId` in every step.
    Objects::GameObject* Rebuild(const ObjectSnapshot& snapshot, std::size_t index, std::int32_t oldId);
    /// Every step and mesh record of `oldId` now names `newId`.
    void Rename(std::int32_t oldId, std::int32_t newId);
    void Unbuild(Objects::GameObject& object);
    static std::string Describe(const Step& step);
    /// What a group of `count` steps like `step` did ("move of 3 objects").
    static std::string DescribeGroup(const Step& step, std::size_t count);
    /// Selects the objects a replayed group names (the first one shown in the object editor).
    static void SelectReplayed(const std::vector<std::int32_t>& objectIds);
    /// The newest step on the undo side that is not a mesh edit, or the state below the oldest kept.
    std::uint64_t LevelSerial() const;
    /// The newest mesh edit of `objectId` on the undo side, or the mesh's state below the oldest kept.
    std::uint64_t MeshSerial(std::int32_t objectId) const;

    std::deque<Step> undo;
    std::deque<Step> redo;
    std::size_t bytes = 0;
    std::uint64_t nextSerial = 1;
    int groupDepth = 0;
    std::uint64_t currentGroup = 0;
    std::uint64_t nextGroup = 1;
    std::uint64_t baseSerial = 0;  ///< the level's state below the oldest step kept
    std::uint64_t savedSerial = 0; ///< the level's state last saved or loaded
    std::uint64_t loadSerial = 0;  ///< every mesh's state as the level was loaded
    /// Per object id: its mesh's state below the oldest step kept, and as last saved (absent: as loaded).
    std::map<std::int32_t, std::uint64_t> meshBase;
    std::map<std::int32_t, std::uint64_t> meshSaved;
};

} // namespace Vantri

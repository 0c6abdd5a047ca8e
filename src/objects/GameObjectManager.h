#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Vantri::Objects
{

class GameObject;

/// Owns every live object of the current game state in one ordered list (update, draw and pairing order)
/// and deletes them only at fixed points of the frame.
class GameObjectManager
{
public:
    /// Told about each object just before it is deleted, so holders of world pointers (the editor's
    /// selection, the player reference) can forget it.
    using DeleteObserver = void (*)(GameObject* object);

    /// The process-wide manager, created on first use.
    static GameObjectManager* Get();
    /// True when the process-wide manager exists (teardown must not create it again).
    static bool Exists();
    /// Deletes the process-wide manager and every object it owns.
    static void Destroy();

    /// An empty world.
    GameObjectManager() = default;
    /// Deletes every object still owned.
    ~GameObjectManager();
    GameObjectManager(const GameObjectManager&) = delete;
    GameObjectManager& operator=(const GameObjectManager&) = delete;

    /// Appends `object` and takes ownership of it; returns it.
    GameObject* Add(GameObject* object);
    /// Puts `object` at `index` of the list (at the end when `index` is past it) and takes ownership of it;
    /// returns it. The editor's undo puts a deleted object back where it was.
    GameObject* Insert(GameObject* object, std::size_t index);
    /// Appends a new object of the archetype `name` and returns it (owned here); an unknown name appends
    /// a null entry that every pass skips and returns null.
    GameObject* AddByName(const std::string& name);
    /// Queues `object` for deletion at the next flush; queuing twice deletes it once.
    void Remove(GameObject* object);
    /// Deletes the queued objects (each once); queuing every live object clears the whole list. Costs nothing
    /// when nothing is queued. Queued events that name a deleted object are dropped with it.
    void FlushDeletes();
    /// Updates every object in list order, objects appended meanwhile included, then flushes.
    void Update();
    /// Deletes every object at once and stops the update pass in progress. The object whose update is running
    /// (it asked for the state change) is taken out of the list now and deleted once its update returns.
    /// Queued events that name any of them are dropped.
    void Clear();

    /// The live list; entries are owned here and may be null.
    const std::vector<GameObject*>& Objects() const { return objects; }
    /// True while `object` is in the list (queued for deletion or not); never reads `object`, so any pointer,
    /// even to an object long deleted, may be asked about.
    bool IsLive(const GameObject* object) const { return object && live.count(object) != 0; }
    /// The live object with `id` that is not queued for deletion, or null.
    GameObject* FindById(std::int32_t id) const;
    /// The deletion queue (not owned; duplicates allowed).
    const std::vector<GameObject*>& PendingDeletes() const { return pendingDeletes; }
    /// True after a clear until the next update pass starts.
    bool Cleared() const { return cleared; }
    /// Adds an observer called before every deletion.
    void AddDeleteObserver(DeleteObserver observer);

private:
    /// Takes `doomed` (distinct live objects, never the whole list) out of the update order.
    void Unlist(const std::vector<GameObject*>& doomed);
    /// Drops the events naming `doomed`, tells the observers and deletes each one.
    void DeleteObjects(const std::vector<GameObject*>& doomed, const char* where);
    void DeleteObject(GameObject* object, const char* where);

    std::vector<GameObject*> objects;
    std::unordered_set<const GameObject*> live; // the non-null entries of `objects`, for queue checks
    std::vector<GameObject*> pendingDeletes;
    bool cleared = false;
    std::vector<DeleteObserver> observers;
    GameObject* updating = nullptr;
    bool updatingCleared = false;
};

} // namespace Vantri::Objects

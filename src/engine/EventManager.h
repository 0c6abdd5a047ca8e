#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"

namespace Vantri
{

/// Forwards an event to the object that subscribed; the callback casts both back to their real types.
using EventCallback = void (*)(void* object, BaseEvent* event);

/// Delivers events to listeners by type, either at once or queued to the end of the frame.
class EventManager
{
public:
    struct Listener
    {
        void* object = nullptr;
        EventCallback callback = nullptr;
    };

    /// The process-wide manager, destroyed by the runtime at exit.
    static EventManager& Get();

    EventManager() = default;
    /// Deletes every event still queued.
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    /// Appends a listener for `typeId`; an object may subscribe more than once.
    void Subscribe(std::int32_t typeId, void* object, EventCallback callback);
    /// Appends a listener for event class T.
    template <typename T> void Subscribe(void* object, EventCallback callback)
    {
        Subscribe(T::typeId, object, callback);
    }
    /// Clears (never removes) the first listener of T registered by `object`.
    template <typename T> void Unsubscribe(void* object) { Unsubscribe(T::typeId, object); }
    void Unsubscribe(std::int32_t typeId, void* object);

    /// Takes ownership of `event` (unless its mode is ImmediateKeep) and queues or delivers it.
    void Send(BaseEvent* event);
    /// Delivers one event to the listeners present when the dispatch starts.
    void Dispatch(BaseEvent* event);
    /// Delivers everything queued this frame, then deletes it. Events queued meanwhile wait a frame.
    void EndFrame();
    /// Deletes every queued event and stops the dispatch in progress after its running callback.
    void ClearQueue();
    /// Deletes every queued event that names one of `objects`, and stops delivering such an event that is in
    /// flight after its running callback; called just before those objects are deleted.
    void DropEventsNaming(const std::unordered_set<const void*>& objects);

    /// Listener records of a type (cleared ones included), for tests.
    const std::vector<Listener>& ListenersOf(std::int32_t typeId) { return listeners[typeId].records; }
    std::size_t PendingCount() const { return pending.size(); }

private:
    void DeleteQueued(std::vector<BaseEvent*>& queue);
    bool InFlight(const BaseEvent* event) const;
    bool Silenced(const BaseEvent* event) const;
    /// Frees `event` now, or once its dispatch returns when it is being delivered.
    void Discard(BaseEvent* event);

    /// The listeners of one event type. Records before `firstLive` are all cleared, so objects that go away
    /// in the order they subscribed (a whole level being cleared) are found at once.
    struct ListenerList
    {
        std::vector<Listener> records;
        std::size_t firstLive = 0;
        /// Where each subscriber's oldest live record is: unsubscribing a late object (an attack in a full
        /// level) must not walk every record before it. One small node per object, as every game object
        /// subscribes and tens of thousands live side by side with their components.
        std::unordered_map<const void*, std::size_t> oldest;
        /// The rare later records of an object subscribed more than once, oldest first.
        std::unordered_map<const void*, std::vector<std::size_t>> later;
    };

    std::map<std::int32_t, ListenerList> listeners;
    std::vector<BaseEvent*> current;
    std::vector<BaseEvent*> pending;
    bool aborted = false;
    // Events being delivered right now, and queued events cleared while in flight (deleted once delivered).
    std::vector<const BaseEvent*> inFlight;
    std::vector<BaseEvent*> orphans;
    // Events in flight that name a deleted object: their remaining listeners never see them.
    std::vector<const BaseEvent*> silenced;
};

} // namespace Vantri

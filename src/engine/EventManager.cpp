/*
 * Delivers events to the callbacks subscribed to their type, either at once or at the end of the
 * frame, and deletes those whose sender does not keep them. Queued events wait in `pending` until
 * `EndFrame` swaps them into `current`, dispatches them in order and frees them. Callbacks may
 * subscribe, unsubscribe, send or drop events during delivery, so listener records are blanked in
 * place, and a queued event dropped in mid-delivery is silenced first and freed later.
 */
#include "engine/EventManager.h"

#include <algorithm>

namespace Vantri
{

EventManager& EventManager::Get()
{
    static EventManager manager;
    return manager;
}

EventManager::~EventManager()
{
    DeleteQueued(current);
    DeleteQueued(pending);
}

void EventManager::Subscribe(std::int32_t typeId, void* object, EventCallback callback)
{
    ListenerList& list = listeners[typeId];
    // `oldest` holds the index of an object's first live record and `later` those of its further
    // ones, so an object subscribed twice is called twice per event.
    if (object && !list.oldest.emplace(object, list.records.size()).second)
    {
        list.later[object].push_back(list.records.size());
    }
    list.records.push_back({object, callback});
}

void EventManager::Unsubscribe(std::int32_t typeId, void* object)
{
    if (!object)
    {
        return;
    }
    ListenerList& list = listeners[typeId];
    const auto found = list.oldest.find(object);
    if (found == list.oldest.end())
    {
        return;
    }
    // Ends only the object's oldest subscription. The record is blanked, not erased, because both
    // maps and a running `Dispatch` refer to records by index. With records 0, 3 and 5, record 0
    // is blanked, `oldest` moves to 3 and `later` keeps 5.
    list.records[found->second].object = nullptr;
    const auto more = list.later.find(object);
    if (more == list.later.end())
    {
        list.oldest.erase(found);
    }
    else
    {
        found->second = more->second.front();
        more->second.erase(more->second.begin());
        if (more->second.empty())
        {
            list.later.erase(more);
        }
    }
    while (list.firstLive < list.records.size() && !list.records[list.firstLive].object)
    {
        ++list.firstLive;
    }
    // Nobody left: drop the cleared records, unless a dispatch is walking them right now.
    if (list.firstLive == list.records.size() && inFlight.empty())
    {
        // Both maps index live records only, so they are empty by now and no stale index outlasts
        // the clear.
        list.records.clear();
        list.firstLive = 0;
    }
}

void EventManager::Send(BaseEvent* event)
{
    if (!event)
    {
        return;
    }
    if (event->mode == Queued)
    {
        pending.push_back(event);
        return;
    }
    Dispatch(event);
    if (event->mode != ImmediateKeep)
    {
        delete event;
    }
}

void EventManager::Dispatch(BaseEvent* event)
{
    if (!event)
    {
        return;
    }
    aborted = false;
    const std::int32_t id = event->GetTypeId();
    // The list may grow while we iterate (listeners subscribing in callbacks), so index, never iterate.
    ListenerList& listenersOfType = listeners[id];
    std::vector<Listener>& list = listenersOfType.records;
    // Fixed before the first callback, so a listener added during delivery does not receive this
    // event.
    const std::size_t count = list.size();
    inFlight.push_back(event);
    for (std::size_t i = listenersOfType.firstLive; i < count; ++i)
    {
        // Copied because a callback that subscribes may reallocate the vector.
        const Listener listener = list[i];
        if (listener.object && listener.callback)
        {
            listener.callback(listener.object, event);
        }
        if (aborted || Silenced(event))
        {
            break;
        }
    }
    inFlight.pop_back();
    // A later event may reuse this address and would be cut short by a leftover entry.
    silenced.erase(std::remove(silenced.begin(), silenced.end(), event), silenced.end());
}

void EventManager::EndFrame()
{
    // Queued events sent by callbacks land in the other vector and wait for the next `EndFrame`.
    std::swap(current, pending);
    // ClearQueue may empty `current` from inside a callback, and DropEventsNaming may blank entries: re-read
    // both each step.
    for (std::size_t i = 0; i < current.size(); ++i)
    {
        Dispatch(current[i]);
        if (aborted)
        {
            break;
        }
    }
    DeleteQueued(current);
    for (BaseEvent* event : orphans)
    {
        delete event;
    }
    orphans.clear();
}

void EventManager::ClearQueue()
{
    for (std::vector<BaseEvent*>* queue : {&current, &pending})
    {
        for (BaseEvent* event : *queue)
        {
            Discard(event);
        }
        queue->clear();
    }
    // Also stops an immediate event under delivery, which is in neither queue.
    aborted = true;
}

void EventManager::DropEventsNaming(const std::unordered_set<const void*>& objects)
{
    if (objects.empty())
    {
        return;
    }
    // `current` may be mid-delivery: blank its entries rather than shifting the indices EndFrame walks.
    for (BaseEvent*& event : current)
    {
        if (event && event->NamesAnyOf(objects))
        {
            Discard(event);
            // `Dispatch` skips the null, and `DeleteQueued` cannot free the event a second time.
            event = nullptr;
        }
    }
    std::size_t kept = 0;
    for (BaseEvent* event : pending)
    {
        if (event && event->NamesAnyOf(objects))
        {
            Discard(event);
        }
        else
        {
            pending[kept++] = event;
        }
    }
    pending.resize(kept);
    // Immediate events being delivered right now are not in either queue; they only stop.
    for (const BaseEvent* event : inFlight)
    {
        if (event->NamesAnyOf(objects) && !Silenced(event))
        {
            // Silenced but not orphaned here: `Send` or the sender still owns an immediate event.
            silenced.push_back(event);
        }
    }
}

void EventManager::Discard(BaseEvent* event)
{
    if (!InFlight(event))
    {
        delete event;
        return;
    }
    orphans.push_back(event); // still being delivered: free it once its dispatch returns
    if (!Silenced(event))
    {
        silenced.push_back(event);
    }
}

void EventManager::DeleteQueued(std::vector<BaseEvent*>& queue)
{
    for (BaseEvent* event : queue)
    {
        delete event;
    }
    queue.clear();
}

bool EventManager::InFlight(const BaseEvent* event) const
{
    return std::find(inFlight.begin(), inFlight.end(), event) != inFlight.end();
}

bool EventManager::Silenced(const BaseEvent* event) const
{
    return !silenced.empty() && std::find(silenced.begin(), silenced.end(), event) != silenced.end();
}

} // namespace Vantri

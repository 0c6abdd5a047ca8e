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
    listeners[typeId].records.push_back({object, callback});
}

void EventManager::Unsubscribe(std::int32_t typeId, void* object)
{
    if (!object)
    {
        return;
    }
    ListenerList& list = listeners[typeId];
    for (std::size_t i = list.firstLive; i < list.records.size(); ++i)
    {
        if (list.records[i].object == object)
        {
            list.records[i].object = nullptr;
            break;
        }
    }
    while (list.firstLive < list.records.size() && !list.records[list.firstLive].object)
    {
        ++list.firstLive;
    }
    // Nobody left: drop the cleared records, unless a dispatch is walking them right now.
    if (list.firstLive == list.records.size() && inFlight.empty())
    {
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
    const std::size_t count = list.size();
    inFlight.push_back(event);
    for (std::size_t i = listenersOfType.firstLive; i < count; ++i)
    {
        const Listener listener = list[i];
        if (listener.object && listener.callback)
        {
            listener.callback(listener.object, event);
        }
        if (aborted)
        {
            break;
        }
    }
    inFlight.pop_back();
}

void EventManager::EndFrame()
{
    std::swap(current, pending);
    // ClearQueue may empty `current` from inside a callback: re-read its size each step.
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
            if (InFlight(event))
            {
                orphans.push_back(event); // still being delivered: free it once its dispatch returns
            }
            else
            {
                delete event;
            }
        }
        queue->clear();
    }
    aborted = true;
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

} // namespace Vantri

#pragma once
#include <cstdint>
#include <unordered_set>

#include "engine/Allocator.h"

namespace Vantri
{

/// How `EventManager::Send` treats an event.
enum DispatchMode : std::int32_t
{
    Queued = 0,        ///< delivered and deleted at the end of the frame
    Immediate = 1,     ///< delivered inside `Send`, then deleted by the manager
    ImmediateKeep = 2, ///< delivered inside `Send`; the sender keeps ownership
};

/// The state of a key, mouse button or controller slot in one frame.
enum ButtonState : std::int32_t
{
    Pressed = 0,
    Held = 1,
    Released = 2,
    Up = 3,
};

/// Hands out the process-wide event type ids, in registration order.
std::int32_t NextEventTypeId();

/// Root of every event. Events live in the arena and belong to the event manager once sent.
class BaseEvent : public Pallo::Allocator<BaseEvent>
{
public:
    explicit BaseEvent(std::int32_t mode_ = Queued) : mode(mode_) {}
    virtual ~BaseEvent() = default;
    /// The concrete class's type id; -1 for the base.
    virtual std::int32_t GetTypeId() const { return -1; }
    /// True if the event points at one of `objects`; the manager drops such events before those objects die.
    virtual bool NamesAnyOf(const std::unordered_set<const void*>& objects) const
    {
        (void)objects;
        return false;
    }

    std::int32_t mode;
};

/// Gives each concrete event class T its own type id.
template <typename T> class Event : public BaseEvent
{
public:
    using BaseEvent::BaseEvent;
    std::int32_t GetTypeId() const override { return typeId; }

    /// Assigned before `main` from the shared counter.
    static inline const std::int32_t typeId = NextEventTypeId();
};

} // namespace Vantri

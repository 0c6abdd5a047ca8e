/*
 * Checks how EventManager delivers events to its listeners and when it deletes them. The fixture
 * subscribes two recorders, a then b, to Ping; their callbacks append to one shared log, so the
 * text of the log proves both who was called and in which order. Ping counts its destructor calls,
 * which turns ownership into a number the tests can compare. A recorder's action runs inside a
 * dispatch, and the tests use it to clear, drop, subscribe, unsubscribe or send while the manager
 * is still walking its listeners. The last test leaves the manager out and reads default and
 * out-of-range values from the event payloads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EventManager.h"
#include "engine/Events.h"

using namespace Vantri;

namespace
{

// The counter is static, so it covers queued, immediate and dropped events alike, including those
// a test no longer holds a pointer to.
class Ping : public Event<Ping>
{
public:
    explicit Ping(int id_, std::int32_t mode_ = Queued, const void* about_ = nullptr)
        : Event(mode_), id(id_), about(about_)
    {
    }
    ~Ping() override { ++destroyed; }
    bool NamesAnyOf(const std::unordered_set<const void*>& objects) const override
    {
        // With the default about of null, a Ping matches only a set that itself contains null, so
        // dropping a real object leaves such events alone.
        return objects.count(about) > 0;
    }
    int id;
    const void* about;
    static inline int destroyed = 0;
};

class Pong : public Event<Pong>
{
};

/// Records what it receives and can run an action from inside its callback.
struct Recorder
{
    std::string name;
    std::vector<std::string>* log;
    std::function<void(BaseEvent*)> action;

    static void OnEvent(void* self, BaseEvent* event)
    {
        auto* recorder = static_cast<Recorder*>(self);
        const auto* ping = dynamic_cast<Ping*>(event);
        // Logged before the action runs, so a callback that stops the dispatch still leaves its
        // own entry. An event that is not a Ping shows as "?".
        recorder->log->push_back(recorder->name + ":" + (ping ? std::to_string(ping->id) : "?"));
        if (recorder->action)
        {
            recorder->action(event);
        }
    }
};

class EventManagerTest : public ::testing::Test
{
protected:
    EventManager events;
    std::vector<std::string> log;
    Recorder a{"a", &log, nullptr};
    Recorder b{"b", &log, nullptr};

    void SetUp() override
    {
        // The count outlives each test's fixture, so it has to start from zero here. The order of
        // the two subscriptions below is the order the expected logs rely on.
        Ping::destroyed = 0;
        events.Subscribe<Ping>(&a, Recorder::OnEvent);
        events.Subscribe<Ping>(&b, Recorder::OnEvent);
    }
};

TEST_F(EventManagerTest, TypeIdsAreDistinct)
{
    EXPECT_NE(Ping::typeId, Pong::typeId);
    EXPECT_NE(KeyEvent::typeId, CollisionEvent::typeId);
    EXPECT_EQ(Ping(1).GetTypeId(), Ping::typeId);
    EXPECT_EQ(BaseEvent().GetTypeId(), -1);
}

TEST_F(EventManagerTest, DispatchModesDecideWhenAndWhetherTheEventIsDeleted)
{
    events.Send(new Ping(1, Queued));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Ping::destroyed, 0);
    events.EndFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_EQ(Ping::destroyed, 1);

    log.clear();
    events.Send(new Ping(2, Immediate));
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
    EXPECT_EQ(Ping::destroyed, 2);

    // ImmediateKeep leaves the event with its sender: the count stays at 2 after the send and
    // reaches 3 only through the delete below. Ping 4 then makes it 4.
    auto* kept = new Ping(3, ImmediateKeep);
    events.Send(kept);
    EXPECT_EQ(Ping::destroyed, 2);
    EXPECT_EQ(kept->id, 3);
    delete kept;

    events.Send(new Ping(4, 7)); // any other non-zero mode acts as Immediate
    EXPECT_EQ(Ping::destroyed, 4);
}

TEST_F(EventManagerTest, EventsQueuedDuringEndFrameWaitForTheNextFrame)
{
    a.action = [this](BaseEvent* e)
    {
        // Without this check event 2 would queue a further event when its own turn comes, and the
        // queue would never run empty.
        if (static_cast<Ping*>(e)->id == 1)
        {
            events.Send(new Ping(2));
        }
    };
    events.Send(new Ping(1));
    events.EndFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_EQ(events.PendingCount(), 1u);
    events.EndFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2"}));
}

TEST_F(EventManagerTest, ClearQueueFromACallbackStopsTheFrameAndDeletesEverythingOnce)
{
    // a is called first, so b and event 2 are what the clearing has to hold back. The second
    // EndFrame shows that nothing was left over to be delivered or freed again.
    a.action = [this](BaseEvent*) { events.ClearQueue(); };
    events.Send(new Ping(1));
    events.Send(new Ping(2));
    events.EndFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"})); // b and the second event never run
    EXPECT_EQ(Ping::destroyed, 2);                     // both freed, the running one after its dispatch
    events.EndFrame();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventManagerTest, DroppingAnObjectDeletesEveryEventNamingItOnceAndStopsTheOneInFlight)
{
    // Only the address matters; it stands for an object about to go away.
    const int doomed = 0;
    a.action = [&](BaseEvent* e)
    {
        if (static_cast<Ping*>(e)->id == 1)
        {
            events.Send(new Ping(4, Queued, &doomed)); // next frame's queue
            events.DropEventsNaming({&doomed});
        }
    };
    events.Send(new Ping(1, Queued, &doomed));
    events.Send(new Ping(2));
    events.Send(new Ping(3, Queued, &doomed));
    events.EndFrame();
    // b never hears 1 (stopped in flight), 3 is gone from this frame and 4 from the next.
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "b:2"}));
    // All four are freed exactly once: 1 and 2 after their dispatch, 3 and 4 by the drop.
    EXPECT_EQ(Ping::destroyed, 4);
    EXPECT_EQ(events.PendingCount(), 0u);

    // An immediate event naming the object also stops after the running callback; others are untouched.
    log.clear();
    // The action runs for both events, but event 6 names nothing, so the same call does not stop
    // it and b still hears it.
    a.action = [&](BaseEvent*) { events.DropEventsNaming({&doomed}); };
    events.Send(new Ping(5, Immediate, &doomed));
    events.Send(new Ping(6, Immediate));
    EXPECT_EQ(log, (std::vector<std::string>{"a:5", "a:6", "b:6"}));
    EXPECT_EQ(Ping::destroyed, 6);
}

TEST_F(EventManagerTest, NestedImmediateDispatchRunsAtOnceAndClearsTheAbort)
{
    // Only b listens to Pong, so the nested event reaches b alone and gives the single "b:?"
    // entry.
    events.Subscribe<Pong>(&b, Recorder::OnEvent);
    a.action = [this](BaseEvent* e)
    {
        if (dynamic_cast<Ping*>(e))
        {
            events.ClearQueue();
            auto* nested = new Pong;
            // Set before sending, so that Send dispatches the event inside the running callback
            // instead of queueing it.
            nested->mode = Immediate;
            events.Send(nested);
        }
    };
    events.Send(new Ping(1, Immediate));
    // The nested dispatch cleared the abort flag, so b still hears the outer event.
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:?", "b:1"}));
}

TEST_F(EventManagerTest, UnsubscribeClearsOnlyTheFirstRecord)
{
    // The records are now a, b, a. Unsubscribing nulls the first and keeps the length at 3, so the
    // remaining calls go to b and then to the later a.
    events.Subscribe<Ping>(&a, Recorder::OnEvent);
    events.Unsubscribe<Ping>(&a);
    const auto& records = events.ListenersOf(Ping::typeId);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].object, nullptr);
    EXPECT_EQ(records[2].object, &a);
    events.Send(new Ping(5, Immediate));
    EXPECT_EQ(log, (std::vector<std::string>{"b:5", "a:5"}));
}

TEST_F(EventManagerTest, AnObjectSubscribedSeveralTimesIsClearedOldestFirst)
{
    // The fixture subscribed a, then b; a twice more, with b once in between.
    events.Subscribe<Ping>(&a, Recorder::OnEvent);
    events.Subscribe<Ping>(&b, Recorder::OnEvent);
    events.Subscribe<Ping>(&a, Recorder::OnEvent);
    // Held by reference across the calls below, so each check sees the manager's current list and
    // not a snapshot.
    const auto& records = events.ListenersOf(Ping::typeId);
    ASSERT_EQ(records.size(), 5u);
    const std::vector<std::vector<const void*>> afterEach = {
        {nullptr, &b, &a, &b, &a},
        {nullptr, &b, nullptr, &b, &a},
        {nullptr, &b, nullptr, &b, nullptr},
        {nullptr, &b, nullptr, &b, nullptr}, // nothing of a is left to clear
    };
    for (std::size_t step = 0; step < afterEach.size(); ++step)
    {
        events.Unsubscribe<Ping>(&a);
        ASSERT_EQ(records.size(), 5u);
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            EXPECT_EQ(records[i].object, afterEach[step][i])
                << "after unsubscribe " << step + 1 << ", record " << i;
        }
    }
    // Subscribing again after every record of a was cleared starts a new oldest record.
    events.Subscribe<Ping>(&a, Recorder::OnEvent);
    events.Unsubscribe<Ping>(&a);
    EXPECT_EQ(records.back().object, nullptr);
    events.Send(new Ping(6, Immediate));
    // b was subscribed twice and never removed, so one event reaches it twice; the cleared records
    // are skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"b:6", "b:6"}));
}

TEST_F(EventManagerTest, RecordsAreDroppedOnlyWhenNobodyIsLeftAndNoDispatchRuns)
{
    // Unsubscribing from inside a dispatch only clears: the dispatch is still walking the records.
    a.action = [this](BaseEvent*)
    {
        // b is cleared before its turn comes, so it misses the event already under way. Both
        // cleared records are still there after the dispatch.
        events.Unsubscribe<Ping>(&a);
        events.Unsubscribe<Ping>(&b);
    };
    events.Send(new Ping(1, Immediate));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
    EXPECT_EQ(events.ListenersOf(Ping::typeId).size(), 2u);

    // Outside a dispatch, the last one leaving empties the list; new listeners start afresh.
    Recorder c{"c", &log, nullptr};
    events.Subscribe<Ping>(&c, Recorder::OnEvent);
    // c was the last listener, so its leaving also removes the two records cleared earlier.
    events.Unsubscribe<Ping>(&c);
    EXPECT_TRUE(events.ListenersOf(Ping::typeId).empty());
    events.Subscribe<Ping>(&c, Recorder::OnEvent);
    events.Send(new Ping(2, Immediate));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "c:2"}));
}

TEST_F(EventManagerTest, ListenersAddedDuringADispatchWaitForTheNextEvent)
{
    Recorder late{"late", &log, nullptr};
    a.action = [&](BaseEvent*) { events.Subscribe<Ping>(&late, Recorder::OnEvent); };
    events.Send(new Ping(1, Immediate));
    // Event 2 should only show that late is now heard, not add another record for it.
    a.action = nullptr;
    events.Send(new Ping(2, Immediate));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2", "late:2"}));
}

TEST_F(EventManagerTest, UnheardTypesAndNullEventsAreHarmless)
{
    events.Dispatch(nullptr);
    events.Send(nullptr);
    auto* pong = new Pong;
    // Unlike Send with a deleting mode, Dispatch leaves the event to its caller, hence the delete
    // that follows.
    events.Dispatch(pong);
    delete pong;
    EXPECT_TRUE(events.ListenersOf(Pong::typeId).empty());
    EXPECT_TRUE(log.empty());
}

TEST(EventPayloadTest, QueriesReadTheirOwnStateOnly)
{
    KeyEvent keys;
    keys.Add('w', Pressed);
    keys.Add('d', Held);
    EXPECT_TRUE(keys.IsPressed('w'));
    EXPECT_FALSE(keys.IsHeld('w'));
    EXPECT_TRUE(keys.IsHeld('d'));
    EXPECT_FALSE(keys.IsPressed('a'));

    MouseEvent mouse;
    mouse.SetButton(0, Pressed);
    // Setting button 5 must have no visible effect: the query below still reads it as not pressed.
    mouse.SetButton(5, Pressed);
    EXPECT_TRUE(mouse.IsPressed(0));
    EXPECT_FALSE(mouse.IsReleased(1));
    EXPECT_FALSE(mouse.IsPressed(5));

    ButtonState buttons[24] = {};
    std::int32_t axes[6] = {};
    ControllerEvent pad;
    // Before any array is attached, a button reads as Up instead of going through a null pointer.
    EXPECT_EQ(pad.GetButton(0), Up);
    EXPECT_FALSE(pad.IsPressed(0));
    // The pad reads the caller's arrays, so they must outlive its use. A zeroed entry counts as
    // Pressed, and index 24, one past the end, reads as not pressed.
    pad.buttons = buttons;
    pad.axes = axes;
    EXPECT_TRUE(pad.IsPressed(0));
    EXPECT_FALSE(pad.IsPressed(24));

    CollisionEvent contact;
    EXPECT_EQ(contact.side, 4);
    EXPECT_EQ(contact.mode, Queued);
    EXPECT_EQ(GameObjectClickedEvent().mode, Immediate);
}

} // namespace

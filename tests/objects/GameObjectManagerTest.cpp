/*
 * Checks the manager that owns the live game objects: deferred removal, the update pass, clearing,
 * delete observers and creation by archetype name. The fixture destroys and refetches the
 * singleton, so a test starts with an empty object list and an empty deletion log. Tests queue
 * objects with Remove, apply the queue through FlushDeletes or Update, then compare the names left
 * in Objects() with the ids that probes logged on dying. Spawned pointers belong to the manager,
 * so a test must not read one after its object was flushed or cleared.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ObjectFixtures.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObjectManager.h"

using namespace ObjectTests;

namespace
{

class GameObjectManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Destroy comes before the log is cleared, so that ids logged by objects dying with the
        // old manager do not leak into the test.
        GameObjectManager::Destroy();
        Probe::Destroyed().clear();
        manager = GameObjectManager::Get();
    }
    void TearDown() override
    {
        GameObjectManager::Destroy();
        // The event queue belongs to another singleton, which Destroy leaves alone; events left in
        // it could reach the next test.
        EventManager::Get().ClearQueue();
    }

    // Hands the probe to the manager, which deletes it; the returned pointer is only borrowed.
    Probe* Spawn(const std::string& name = "Probe")
    {
        auto* probe = new Probe(name);
        manager->Add(probe);
        return probe;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const GameObject* object : manager->Objects())
        {
            names.push_back(object ? object->name : "null");
        }
        return names;
    }

    GameObjectManager* manager = nullptr;
};

TEST_F(GameObjectManagerTest, AFireballRemovedTwiceNeverTakesThePlayerWithIt)
{
    Probe* fireball = Spawn("Fireball");
    // The id is copied now because the flush deletes the fireball.
    const std::int32_t fireballId = fireball->id;
    Spawn("Fox");
    manager->Remove(fireball);
    manager->Remove(fireball);
    manager->FlushDeletes();
    // Two queue entries face two live objects here, so a flush that took equal counts to mean
    // "everything is queued" would delete Fox too.
    EXPECT_EQ(Names(), std::vector<std::string>{"Fox"});
    EXPECT_EQ(Probe::Destroyed(), std::vector<std::int32_t>{fireballId});
    EXPECT_TRUE(manager->PendingDeletes().empty());
}

TEST_F(GameObjectManagerTest, FlushDeletesEachQueuedObjectOnceAndClearsOnlyWhenAllAreQueued)
{
    struct Case
    {
        const char* queue; // letters of the objects queued, '-' for null, 'x' for an object never added
        std::vector<std::string> survivors;
        std::string deletedOrder;
    };
    // A partial flush deletes in order of first queueing, so "cac" gives "ca". Once all live
    // objects are queued, deletion follows the list instead: "cabba" gives "abc", not "cab".
    const Case cases[] = {
        {"", {"a", "b", "c"}, ""},
        {"b", {"a", "c"}, "b"},
        {"bb", {"a", "c"}, "b"},
        {"cac", {"b"}, "ca"},
        {"-x-", {"a", "b", "c"}, ""}, // a null and an object the manager never
                                      // owned
        {"abc", {}, "abc"},
        {"cabba", {}, "abc"}, // all live objects queued, some twice: the whole
                              // list goes
    };
    for (const Case& c : cases)
    {
        GameObjectManager::Destroy();
        manager = GameObjectManager::Get();
        // Braced initialisers are evaluated left to right, so the manager's list is a, b, c as the
        // expectations assume.
        std::map<char, Probe*> probes{{'a', Spawn("a")}, {'b', Spawn("b")}, {'c', Spawn("c")}};
        // Lives on the stack, so the manager must ignore it when queued: deleting it would be
        // undefined behaviour.
        Probe stray("x");
        probes['x'] = &stray;
        std::map<std::int32_t, char> letterOf;
        for (const auto& [letter, probe] : probes)
        {
            // Ids are mapped to letters while the probes are alive, since the log can be decoded
            // only after they are gone.
            letterOf[probe->id] = letter;
        }
        // The previous case's survivors died in Destroy above and its stray at the end of the loop
        // body; their ids must not count for this case.
        Probe::Destroyed().clear();
        for (const char* q = c.queue; *q; ++q)
        {
            manager->Remove(*q == '-' ? nullptr : probes[*q]);
        }
        manager->FlushDeletes();
        EXPECT_EQ(Names(), c.survivors) << c.queue;
        std::string deleted;
        for (const std::int32_t id : Probe::Destroyed())
        {
            deleted += letterOf[id];
        }
        if (c.survivors.empty())
        {
            EXPECT_TRUE(manager->Cleared()) << c.queue;
        }
        EXPECT_EQ(deleted, c.deletedOrder) << c.queue;
    }
}

TEST_F(GameObjectManagerTest, UpdatePassReachesObjectsAppendedDuringItAndSkipsNullEntries)
{
    Probe* spawner = Spawn("spawner");
    Probe* spawned = nullptr;
    spawner->onUpdate = [&](Probe&)
    {
        if (!spawned)
        {
            spawned = Spawn("spawned");
        }
    };
    // The call returns null yet still appends a null entry, which is why Names() shows "null" in
    // second place.
    EXPECT_EQ(manager->AddByName("no such type"), nullptr);
    Probe* last = Spawn("last");
    manager->Update();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"spawner", "null", "last", "spawned"}));
    EXPECT_EQ(spawner->updates, 1);
    EXPECT_EQ(last->updates, 1);
    // The object was appended in the middle of the pass and still gets its update in that same
    // pass.
    EXPECT_EQ(spawned->updates, 1);
}

TEST_F(GameObjectManagerTest, ALoadBetweenFramesDoesNotCutTheNextPassShort)
{
    Spawn();
    // Clear has to end a running pass, but with no pass running it must not leave a stop mark
    // behind that ends the next Update early.
    manager->Clear(); // a state change made from an event at the end of the frame
    Probe* first = Spawn();
    Probe* second = Spawn();
    manager->Update();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 1);
}

TEST_F(GameObjectManagerTest, AClearDuringThePassStopsItRightAfterThatObject)
{
    Probe* changer = Spawn("changer");
    Spawn("old");
    std::vector<Probe*> fresh;
    changer->onUpdate = [&](Probe&)
    {
        manager->Clear(); // what a state change does: clear, then load the new state's objects
        fresh = {Spawn("new1"), Spawn("new2")};
    };
    manager->Update();
    EXPECT_EQ(Names(), (std::vector<std::string>{"new1", "new2"}));
    // The list was refilled during the pass, yet the pass ended with the changer, so the new
    // objects wait for the next Update.
    EXPECT_EQ(fresh[0]->updates, 0);
    manager->Update();
    EXPECT_EQ(fresh[0]->updates, 1);
    EXPECT_EQ(fresh[1]->updates, 1);
}

TEST_F(GameObjectManagerTest, StandardExceptionsAreReportedAndTheObjectLeavesAtTheEndOfTheFrame)
{
    struct Case
    {
        const char* message;
        const char* printed;
    };
    // An exception with an empty message is printed with a fallback text, so the line still says
    // something.
    const Case cases[] = {{"gear slipped", "gear slipped"}, {"", "Unknown exception"}};
    for (const Case& c : cases)
    {
        GameObjectManager::Destroy();
        manager = GameObjectManager::Get();
        Probe* faulty = Spawn("faulty");
        Probe* after = Spawn("after");
        const std::string message = c.message;
        faulty->onUpdate = [message](Probe&) { throw std::runtime_error(message); };
        testing::internal::CaptureStdout();
        manager->Update();
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string("GameObjectManager::Update() Exception caught: ") + c.printed + "\n");
        // The exception costs only the faulty object: the pass goes on to the next one, and the
        // removal is flushed before Update returns.
        EXPECT_EQ(after->updates, 1);
        EXPECT_EQ(Names(), std::vector<std::string>{"after"});
    }
}

TEST_F(GameObjectManagerTest, AClearForgetsQueuedRemovalsSoNewObjectsAreSafe)
{
    Probe* doomed = Spawn("doomed");
    Spawn("other");
    manager->Remove(doomed);
    manager->Clear();
    // An entry that outlived Clear would be a dangling pointer, and it could match a new object at
    // the same address.
    EXPECT_TRUE(manager->PendingDeletes().empty());
    Spawn("reborn"); // may well reuse the freed memory of `doomed`
    Spawn("another");
    manager->FlushDeletes();
    EXPECT_EQ(Names(), (std::vector<std::string>{"reborn", "another"}));
}

TEST_F(GameObjectManagerTest, ObserversHearOfEveryDeletionBeforeItHappens)
{
    // Static because the observer lambda captures nothing; it is emptied so that a repeated run
    // starts afresh.
    static std::vector<std::string> heard;
    heard.clear();
    manager->AddDeleteObserver([](GameObject* object) { heard.push_back(object->name); });
    Probe* a = Spawn("a");
    Spawn("b");
    Spawn("c");
    manager->Remove(a);
    manager->FlushDeletes();
    // Object a dies through the flush, b and c through Clear; both paths notify the observer,
    // which can still read the name.
    manager->Clear();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(GameObjectManagerTest, AddByNameClonesTheRegisteredArchetype)
{
    ArchetypeRegistry::Get()->Register(new Probe("ManagerProbe"));
    GameObject* object = manager->AddByName("ManagerProbe");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name, "ManagerProbe");
    // The archetype stays in the registry and the world gets a separate copy with the same name.
    EXPECT_NE(object, ArchetypeRegistry::Get()->Find("ManagerProbe"));
    EXPECT_EQ(manager->Objects(), std::vector<GameObject*>{object});
}

} // namespace

/*
 * Checks how game states are saved to JSON files, loaded and switched. Each test has its own
 * temporary folder and GameStateManager, while the object world, the archetype registry and the
 * event queue are shared by the process; TearDown empties the world and the queue, but registered
 * types stay. A test either writes a file and loads it, or fills the world, saves and calls Reset,
 * and then compares objects and printed messages. Failures have graded effects: a bad value is
 * skipped alone, a bad type name stops the load, an unreadable file leaves the world empty, and a
 * refused name changes nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "ObjectFixtures.h"
#include "engine/JsonFile.h"
#include "engine/Trace.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"

using namespace ObjectTests;
namespace fs = std::filesystem;

namespace
{

// Comparing parsed values instead of text makes a test independent of spacing and member order. A
// syntax error is recorded as a failure but does not end the test.
Json::Value ParseJson(const std::string& text)
{
    Json::Value value;
    std::istringstream in(text);
    std::string errors;
    Json::CharReaderBuilder builder;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << errors;
    return value;
}

/// A state manager working in a private temporary folder, with a few registered object types.
class GameStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tindra-states-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        states.SetFolder(folder);
        // The registry outlives the fixture, which is rebuilt for every test, so the types are
        // registered once per process.
        static bool registered = false;
        if (!registered)
        {
            registered = true;
            Kit marker = Parts(true, false, false);
            Kit attack;
            // Objects of this type are left out of saved files.
            attack.saved = false;
            Kit modelled = Parts(true, false, false);
            modelled.model = "NoSuchModelForStateTests";
            ArchetypeRegistry::Get()->Register(new Probe("StatePlatform"));
            ArchetypeRegistry::Get()->Register(new Probe("StateMarker", marker));
            ArchetypeRegistry::Get()->Register(new Probe("StateAttack", attack));
            ArchetypeRegistry::Get()->Register(new Probe("StateModelled", modelled));
            Kit wide;
            // Its 20 by 10 box differs from the 1 by 1 of the other types, so tests can tell a
            // type's own default from the file's usual value.
            wide.box = ColliderData(20.0f, 10.0f, SolidType);
            ArchetypeRegistry::Get()->Register(new Probe("StateWide", wide));
        }
    }
    void TearDown() override
    {
        // The world is a singleton shared with later tests, so it is emptied here and not left to
        // the fixture's destructor.
        GameObjectManager::Get()->Clear();
        EventManager::Get().ClearQueue();
        fs::remove_all(folder);
    }

    void Write(const std::string& name, const std::string& text) const
    {
        // A state name may contain a subfolder, as in "sub/Nested", and opening a file does not
        // create its folder.
        fs::create_directories(fs::path(states.PathOf(name)).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load. Writing this way leaves the manager's current state alone.
        std::ofstream(states.PathOf(name)) << text;
    }
    std::string Read(const std::string& name) const
    {
        // A missing file yields an empty string, not an error.
        std::ifstream in(states.PathOf(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Refers to the live list: the object pointers in it go stale at the next load, Reset or
    // Clear.
    static const std::vector<GameObject*>& World() { return GameObjectManager::Get()->Objects(); }
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const GameObject* object : World())
        {
            names.push_back(object ? object->name : "null");
        }
        return names;
    }
    /// Loads `name` and returns what it printed.
    std::string Load(const std::string& name)
    {
        // Captures standard output only; trace messages go to standard error and need their own
        // capture.
        testing::internal::CaptureStdout();
        states.ChangeState(name);
        return testing::internal::GetCapturedStdout();
    }

    std::string folder;
    GameStateManager states;
};

TEST_F(GameStateTest, SavedEntriesHoldOnlyWhatDiffersFromTheDefaults)
{
    GameObjectManager& world = *GameObjectManager::Get();
    GameObject* low = world.AddByName("StatePlatform");
    GetTransform(low)->SetPosition(0.0f, 5.0f);
    world.AddByName("StateAttack"); // never saved: the entries around it must follow each other
    GameObject* fancy = world.AddByName("StatePlatform");
    // The arguments are scale x, scale y, rotation, then position x and y, as the expected entry
    // shows.
    GetTransform(fancy)->Set(2.0f, 1.0f, 30.0f, -1.5f, 0.0f);
    GetCollider(fancy)->SetOffset(0.5f, 0.0f);
    GetCollider(fancy)->SetWidth(3.0f);
    GetPhysics(fancy)->SetGravity(true);
    fancy->GetFloat("speed") = 2.5f;
    fancy->GetString("label") = "hi";
    world.AddByName("StateMarker");
    GameObject* modelled = world.AddByName("StateModelled");
    // Assigns the name directly, which asks for no model to be loaded; saving reads just this
    // field.
    GetModel(modelled)->modelName = "Other";

    ASSERT_TRUE(states.Save("Written"));
    // A component's objects are written even when empty, but members at their default are left
    // out: the first entry has "position" with y alone and no "rotation". Absent components leave
    // no trace, so StateMarker has neither "Collider" nor "gravity".
    const Json::Value expected = ParseJson(R"({"GameObjects": [
        {"name": "StatePlatform", "position": {"y": 5.0}, "scale": {}, "Collider": {"offset": {}, "size": {}},
         "gravity": false},
        {"name": "StatePlatform", "position": {"x": -1.5}, "scale": {"x": 2.0}, "rotation": 30.0,
         "Collider": {"offset": {"x": 0.5}, "size": {"x": 3.0}}, "gravity": true,
         "variables": {"speed": 2.5, "label": "hi"}},
        {"name": "StateMarker", "position": {}, "scale": {}},
        {"name": "StateModelled", "position": {}, "scale": {}, "model": "Other"}
    ]})");
    EXPECT_EQ(ParseJson(Read("Written")), expected) << Read("Written");
}

TEST_F(GameStateTest, ReloadingASavedStateRebuildsTheSameObjects)
{
    GameObjectManager& world = *GameObjectManager::Get();
    GameObject* fancy = world.AddByName("StatePlatform");
    GetTransform(fancy)->Set(-2.0f, 0.5f, 45.0f, 7.0f, 5.0f);
    GetCollider(fancy)->SetOffset(0.25f, -0.75f);
    GetCollider(fancy)->SetHeight(4.0f);
    GetPhysics(fancy)->SetGravity(true);
    fancy->GetFloat("speed") = 2.5f;
    fancy->GetFloat("unset"); // created by a read: saved as 0
    fancy->GetString("label") = "hi";
    world.AddByName("StateAttack");
    world.AddByName("StateMarker");
    // Saving makes "Trip" the current state, which is why the Reset below reads this file back.
    // Reset also deletes the object behind `fancy`.
    ASSERT_TRUE(states.Save("Trip"));

    states.Reset();
    ASSERT_EQ(Names(), (std::vector<std::string>{"StatePlatform", "StateMarker"}));
    const GameObject* again = World()[0];
    // The exact comparisons here work because the numbers used, such as 0.25 and 2.5, have exact
    // binary forms and lose nothing on the way through text.
    EXPECT_EQ(GetTransform(again)->GetPosition(), Point(7.0f, 5.0f));
    EXPECT_EQ(GetTransform(again)->GetScale(), glm::vec3(-2.0f, 0.5f, 1.0f));
    EXPECT_EQ(GetTransform(again)->GetRotation(), 45.0f);
    EXPECT_EQ(GetCollider(again)->GetOffset(), Vector(0.25f, -0.75f));
    // The width was never changed, so it comes back from the type and not from the file.
    EXPECT_EQ(GetCollider(again)->GetWidth(), 1.0f);
    EXPECT_EQ(GetCollider(again)->GetHeight(), 4.0f);
    EXPECT_TRUE(GetPhysics(again)->GetGravity());
    EXPECT_EQ(again->floats, (std::map<std::string, float>{{"speed", 2.5f}, {"unset", 0.0f}}));
    EXPECT_EQ(again->strings, (std::map<std::string, std::string>{{"label", "hi"}}));
}

TEST_F(GameStateTest, MissingMembersKeepTheTypeDefaults)
{
    Write("Sparse",
          R"({"GameObjects": [{"name": "StatePlatform"}, {"name": "StatePlatform", "position": {"y": 5},
        "Collider": {"offset": {"y": 2}, "size": {"y": 3}}, "variables": {"n": 1, "s": "x", "flag": true}}]})");
    // Absent members are normal and must print nothing.
    EXPECT_EQ(Load("Sparse"), "");
    ASSERT_EQ(World().size(), 2u);
    EXPECT_EQ(GetTransform(World()[0])->GetPosition(), Point(0.0f, 0.0f));
    EXPECT_EQ(GetCollider(World()[0])->GetWidth(), 1.0f);
    const GameObject* placed = World()[1];
    // A partial "position" changes just the coordinate it names; x keeps the type's value.
    EXPECT_EQ(GetTransform(placed)->GetPosition(), Point(0.0f, 5.0f));
    EXPECT_EQ(GetCollider(placed)->GetOffset(), Vector(0.0f, 2.0f));
    EXPECT_EQ(GetCollider(placed)->GetWidth(), 1.0f);
    EXPECT_EQ(GetCollider(placed)->GetHeight(), 3.0f);
    // Numbers and booleans both become floats, with true stored as 1, while text goes to the
    // separate string map.
    EXPECT_EQ(placed->floats, (std::map<std::string, float>{{"flag", 1.0f}, {"n", 1.0f}}));
    EXPECT_EQ(placed->strings, (std::map<std::string, std::string>{{"s", "x"}}));
}

TEST_F(GameStateTest, ModelMemberLoadsIntoTheObjectsModel)
{
    Write("Looks", R"({"GameObjects": [{"name": "StateModelled", "model": "NoSuchOtherModel"}]})");
    Load("Looks");
    ASSERT_EQ(World().size(), 1u);
    // The file does not exist, so the model falls back to "Error": proof that the load was asked for.
    EXPECT_EQ(GetModel(World()[0])->modelName, "Error");
}

TEST_F(GameStateTest, ChangingToTheCurrentStateDoesNothingWhileResetReloads)
{
    Write("A", R"({"GameObjects": [{"name": "StateMarker"}]})");
    Write("B", R"({"GameObjects": [{"name": "StatePlatform"}, {"name": "StateMarker"}]})");
    Load("A");
    Load("B");
    // An id is never handed out twice in a run, so an equal id later proves that the object was
    // not rebuilt.
    const std::int32_t firstId = World()[0]->id;
    Load("B");
    EXPECT_EQ(World()[0]->id, firstId);
    states.Reset();
    EXPECT_EQ(Names(), (std::vector<std::string>{"StatePlatform", "StateMarker"}));
    EXPECT_NE(World()[0]->id, firstId); // rebuilt (ids, not addresses: the arena reuses freed blocks)
    EXPECT_EQ(states.Current(), "B");
    // Resetting B does not shift the history: the previous state is still A, not B.
    EXPECT_EQ(states.Previous(), "A");
}

TEST_F(GameStateTest, SaveUnderANewNameMakesItCurrent)
{
    Write("Start", R"({"GameObjects": [{"name": "StateMarker"}]})");
    Load("Start");
    ASSERT_TRUE(states.Save("Copy"));
    EXPECT_EQ(states.Current(), "Copy");
    EXPECT_EQ(states.Previous(), "Start");
    const std::int32_t id = World()[0]->id;
    // "Copy" is already current after the save, so this load does nothing and the object keeps its
    // id.
    Load("Copy");
    EXPECT_EQ(World()[0]->id, id);

    GameObjectManager::Get()->AddByName("StatePlatform");
    ASSERT_TRUE(states.Save()); // an empty name writes where the last save went
    // The second save went to "Copy" with both objects, while "Start" still holds its single one.
    EXPECT_EQ(ParseJson(Read("Copy"))["GameObjects"].size(), 2u);
    EXPECT_EQ(ParseJson(Read("Start"))["GameObjects"].size(), 1u);
}

TEST_F(GameStateTest, UnknownTypeStopsLoadingAndSaysSoOnTheTraceSink)
{
    static int loads = 0;
    loads = 0;
    // The hook runs after a load that reached the end of its file; the counter is static, so the
    // lambda needs no capture.
    states.SetLoadedHook([] { ++loads; });
    Write("Typo",
          R"({"GameObjects": [{"name": "StateMarker"}, {"name": "Platfrom"}, {"name": "StateMarker"}]})");
    Write("Fine", R"({"GameObjects": [{"name": "StateMarker"}]})");
    Trace::Enable(true);
    testing::internal::CaptureStderr();
    // An unknown type is reported on the trace sink, which writes to standard error, so standard
    // output stays empty.
    EXPECT_EQ(Load("Typo"), "");
    const std::string trace = testing::internal::GetCapturedStderr();
    Trace::Enable(false);
    // The failed entry leaves a null in the list, and the third entry is not loaded at all.
    EXPECT_EQ(Names(), (std::vector<std::string>{"StateMarker", "null"}));
    EXPECT_NE(trace.find("Typo.json\" entry 1: unknown type \"Platfrom\""), std::string::npos) << trace;
    EXPECT_EQ(loads, 0);
    Load("Fine");
    EXPECT_EQ(loads, 1);
}

TEST_F(GameStateTest, MissingFileLeavesTheWorldEmptyAndSaysSo)
{
    Write("Here", R"({"GameObjects": [{"name": "StateMarker"}]})");
    Load("Here");
    EXPECT_EQ(Load("Nowhere"),
              "GameStateManager: cannot open \"" + states.PathOf("Nowhere") + "\"; the world stays empty\n");
    // The old world is gone even though nothing replaced it, and the missing state still becomes
    // the current one.
    EXPECT_TRUE(World().empty());
    EXPECT_EQ(states.Current(), "Nowhere");
    EXPECT_EQ(states.Previous(), "Here");
}

TEST_F(GameStateTest, BrokenFilesSayWhatIsWrongInOneLine)
{
    struct Case
    {
        // The whole file, since these cases break its outer structure.
        const char* text;
        const char* message; // expected after the file name
        std::vector<std::string> world;
    };
    // The last case shows that a file without "GameObjects" is an empty state, not an error. An
    // entry that is no object is skipped and loading goes on, unlike an unknown type name.
    const Case cases[] = {
        {R"({"GameObjects": [{"name": "StateMarker"},)", " does not parse: Line 1, Column ", {}},
        {R"([{"name": "StateMarker"}])", " is not a JSON object; nothing loaded", {}},
        {R"({"GameObjects": {"name": "StateMarker"}})",
         ": \"GameObjects\" is not an array; nothing loaded",
         {}},
        {R"({"GameObjects": [7, {"name": "StateMarker"}]})",
         " entry 0 is not an object; skipped",
         {"StateMarker"}},
        {R"({"Other": 1})", "", {}},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const std::string name = "Broken" + std::to_string(n++);
        Write(name, c.text);
        const std::string printed = Load(name);
        const std::string expectedStart =
            std::string("GameStateManager: \"") + states.PathOf(name) + "\"" + c.message;
        if (*c.message)
        {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. It leaves the rest of a parser message open.
            EXPECT_EQ(printed.rfind(expectedStart, 0), 0u) << printed;
            // The first line break has to be the last character, which proves that exactly one
            // line was printed.
            EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
        }
        else
        {
            EXPECT_EQ(printed, "");
        }
        EXPECT_EQ(Names(), c.world) << c.text;
    }
}

TEST_F(GameStateTest, ValuesOfTheWrongTypeAreReportedAndSkipped)
{
    struct Case
    {
        const char* members; // added to {"name": "StatePlatform", ...}
        const char* key;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*check)(const GameObject&);
    };
    // Most checks look at a neighbour of the bad value, to show that just the bad member was
    // dropped: a text as position.x still lets y load as 2. A boolean is refused as a size,
    // although a variable accepts one as 1.
    const Case cases[] = {
        {R"("position": "far", "scale": {"x": 2})", "position",
         [](const GameObject& o) { EXPECT_EQ(GetTransform(&o)->GetScale().x, 2.0f); }},
        {R"("position": {"x": "1", "y": 2})", "position.x",
         [](const GameObject& o) { EXPECT_EQ(GetTransform(&o)->GetPosition(), Point(0.0f, 2.0f)); }},
        {R"("rotation": "30", "scale": {"y": 3})", "rotation",
         [](const GameObject& o)
         {
             EXPECT_EQ(GetTransform(&o)->GetRotation(), 0.0f);
             EXPECT_EQ(GetTransform(&o)->GetScale().y, 3.0f);
         }},
        {R"("scale": [2, 2])", "scale",
         [](const GameObject& o) { EXPECT_EQ(GetTransform(&o)->GetScale().x, 1.0f); }},
        {R"("Collider": {"offset": 3, "size": {"x": 5}})", "Collider.offset",
         [](const GameObject& o) { EXPECT_EQ(GetCollider(&o)->GetWidth(), 5.0f); }},
        {R"("Collider": {"size": {"x": true, "y": 4}})", "Collider.size.x",
         [](const GameObject& o) { EXPECT_EQ(GetCollider(&o)->GetHeight(), 4.0f); }},
        {R"("Collider": "big")", "Collider",
         [](const GameObject& o) { EXPECT_EQ(GetCollider(&o)->GetWidth(), 1.0f); }},
        {R"("variables": {"a": [1], "b": 2})", "variables.a",
         [](const GameObject& o) {
             EXPECT_EQ(o.floats, (std::map<std::string, float>{{"b", 2.0f}}));
         }},
        {R"("variables": 5)", "variables", [](const GameObject& o) { EXPECT_TRUE(o.floats.empty()); }},
        {R"("gravity": "yes")", "gravity",
         [](const GameObject& o) { EXPECT_FALSE(GetPhysics(&o)->GetGravity()); }},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const std::string name = "Typed" + std::to_string(n++);
        Write(name, std::string(R"({"GameObjects": [{"name": "StateMarker"}, {"name": "StatePlatform", )") +
                        c.members + R"(}, {"name": "StateMarker"}]})");
        const std::string printed = Load(name);
        const std::string prefix = std::string("GameStateManager: \"") + states.PathOf(name) +
                                   "\" entry 1: \"" + c.key + "\" is not ";
        EXPECT_EQ(printed.rfind(prefix, 0), 0u) << printed;
        // "; skipped" and its line break are 10 characters, so the first match must also be the
        // end of the output: one message, no more.
        EXPECT_EQ(printed.find("; skipped\n"), printed.size() - 10) << printed;
        // The markers around the bad entry prove that loading went on past it. This is an ASSERT
        // because the check below reads entry 1.
        ASSERT_EQ(Names(), (std::vector<std::string>{"StateMarker", "StatePlatform", "StateMarker"}))
            << c.members;
        c.check(*World()[1]);
    }
}

TEST_F(GameStateTest, NumbersThatAreNotFiniteOrNegativeSizesAreReportedAndTheDefaultKept)
{
    struct Case
    {
        const char* members; // added to {"name": "StateWide", ...}
        const char* key;
        // Completes the message "is not ...", so the text depends on the rule that was broken.
        const char* expected;
        void (*check)(const GameObject&);
    };
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, while 1e400 and 1e+9999
    // exceed a double as well. Both kinds must be refused, and so must a negative size, each with
    // the default kept.
    const Case cases[] = {
        {R"("position": {"x": 1e39, "y": 2})", "position.x", "a finite number",
         [](const GameObject& o) { EXPECT_EQ(GetTransform(&o)->GetPosition(), Point(0.0f, 2.0f)); }},
        {R"("position": {"x": 3, "y": -1e400})", "position.y", "a finite number",
         [](const GameObject& o) { EXPECT_EQ(GetTransform(&o)->GetPosition(), Point(3.0f, 0.0f)); }},
        {R"("rotation": -1e39)", "rotation", "a finite number",
         [](const GameObject& o) { EXPECT_EQ(GetTransform(&o)->GetRotation(), 0.0f); }},
        {R"("scale": {"x": 1e+9999, "y": 2})", "scale.x", "a finite number",
         [](const GameObject& o) { EXPECT_EQ(GetTransform(&o)->GetScale(), glm::vec3(1.0f, 2.0f, 1.0f)); }},
        {R"("Collider": {"size": {"x": 3, "y": 1e39}})", "Collider.size.y", "a finite number",
         [](const GameObject& o)
         {
             EXPECT_EQ(GetCollider(&o)->GetWidth(), 3.0f);
             EXPECT_EQ(GetCollider(&o)->GetHeight(), 10.0f);
         }},
        {R"("Collider": {"offset": {"x": -1e400}})", "Collider.offset.x", "a finite number",
         [](const GameObject& o) { EXPECT_EQ(GetCollider(&o)->GetOffset(), Vector(0.0f, 0.0f)); }},
        {R"("Collider": {"size": {"x": -5, "y": 4}})", "Collider.size.x", "zero or more",
         [](const GameObject& o)
         {
             // The refused width falls back to the type's 20, not to the file's usual 1, while the
             // height beside it still loads as 4.
             EXPECT_EQ(GetCollider(&o)->GetWidth(), 20.0f);
             EXPECT_EQ(GetCollider(&o)->GetHeight(), 4.0f);
         }},
        {R"("variables": {"speed": 1e39, "n": 2})", "variables.speed", "a finite number",
         [](const GameObject& o) {
             EXPECT_EQ(o.floats, (std::map<std::string, float>{{"n", 2.0f}}));
         }},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.members);
        const std::string name = "Huge" + std::to_string(n++);
        Write(name, std::string(R"({"GameObjects": [{"name": "StateMarker"}, {"name": "StateWide", )") +
                        c.members + R"(}, {"name": "StateMarker"}]})");
        const std::string printed = Load(name);
        // Compares the whole output, so a second message or different wording fails.
        EXPECT_EQ(printed, std::string("GameStateManager: \"") + states.PathOf(name) + "\" entry 1: \"" +
                               c.key + "\" is not " + c.expected + "; skipped\n");
        ASSERT_EQ(Names(), (std::vector<std::string>{"StateMarker", "StateWide", "StateMarker"}));
        c.check(*World()[1]);
        const glm::vec3 position = GetTransform(World()[1])->GetPosition();
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y));
    }
}

TEST_F(GameStateTest, AStateNestedTooDeeplySaysSoAndLeavesTheWorldEmpty)
{
    Write("Before", R"({"GameObjects": [{"name": "StateMarker"}]})");
    // 100000 open brackets go far past the limit of 1000. JsonCpp throws when its nesting limit is
    // passed, instead of returning false, so the loader has to turn that into a message.
    Write("Deep", std::string(100000, '['));
    Load("Before");
    // Declared outside the macro because the statement inside it runs in a block of its own.
    std::string printed;
    ASSERT_NO_THROW(printed = Load("Deep"));
    EXPECT_EQ(printed, "GameStateManager: \"" + states.PathOf("Deep") +
                           "\" does not parse: arrays or objects are nested more than 1000 deep\n");
    EXPECT_TRUE(World().empty());
    EXPECT_EQ(states.Current(), "Deep");
    // The unreadable state is current, so Reset reads it again and must survive the same failure.
    // Loading "Before" then works because it is no longer the current state.
    ASSERT_NO_THROW(states.Reset());
    Load("Before");
    EXPECT_EQ(Names(), std::vector<std::string>{"StateMarker"});
}

TEST_F(GameStateTest, ValuesAtTheFilesUsualButNotTheTypesDefaultSurviveASave)
{
    GameObject* wide = GameObjectManager::Get()->AddByName("StateWide");
    // Leaving out a width of 1 as "usual" would make the reload give 20, so the save has to write
    // it for this type.
    GetCollider(wide)->SetWidth(1.0f); // the type's is 20, the file's usual 1
    GetCollider(wide)->SetHeight(7.0f);
    GameObjectManager::Get()->AddByName("StateWide"); // at the type's defaults
    ASSERT_TRUE(states.Save("Usual"));
    states.Reset();
    ASSERT_EQ(Names(), (std::vector<std::string>{"StateWide", "StateWide"}));
    EXPECT_EQ(GetCollider(World()[0])->GetWidth(), 1.0f) << Read("Usual");
    EXPECT_EQ(GetCollider(World()[0])->GetHeight(), 7.0f);
    // The untouched object must come back at 20 by 10, whichever members the save wrote for it.
    EXPECT_EQ(GetCollider(World()[1])->GetWidth(), 20.0f);
    EXPECT_EQ(GetCollider(World()[1])->GetHeight(), 10.0f);
}

TEST_F(GameStateTest, ObjectsHoldingNumbersThatAreNotFiniteSaveAFileThatLoads)
{
    GameObject* lost = GameObjectManager::Get()->AddByName("StateWide");
    // JSON has no way to write infinity or NaN, so the save has to leave such values out and name
    // them on standard error.
    GetTransform(lost)->SetPosition(std::numeric_limits<float>::infinity(), 4.0f);
    lost->GetFloat("speed") = std::nanf("");
    lost->GetFloat("kept") = 2.0f;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(states.Save("Lost"));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("position.x"), std::string::npos) << printed;
    EXPECT_NE(printed.find("variables.speed"), std::string::npos) << printed;

    testing::internal::CaptureStdout();
    states.Reset();
    // The saved file must load without a complaint, which it could not do if the bad numbers had
    // been written in some form.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << Read("Lost");
    ASSERT_EQ(Names(), std::vector<std::string>{"StateWide"});
    EXPECT_EQ(GetTransform(World()[0])->GetPosition(), Point(0.0f, 4.0f));
    // "speed" is missing altogether, not stored as 0, while its neighbour "kept" survives.
    EXPECT_EQ(World()[0]->floats, (std::map<std::string, float>{{"kept", 2.0f}}));
}

TEST_F(GameStateTest, ANameThatIsNotAStringStopsLoadingThere)
{
    Write("Numbered", R"({"GameObjects": [{"name": "StateMarker"}, {"name": 5}, {"name": "StateMarker"}]})");
    const std::string printed = Load("Numbered");
    EXPECT_NE(printed.find("entry 1: \"name\" is not a string"), std::string::npos) << printed;
    // Same outcome as an unknown type: a null entry, and nothing loaded after it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"StateMarker", "null"}));
}

TEST_F(GameStateTest, NamesLeavingTheStateFolderAreRefusedAndChangeNothing)
{
    Write("Home", R"({"GameObjects": [{"name": "StateMarker"}]})");
    Write("sub/Nested", R"({"GameObjects": [{"name": "StatePlatform"}]})");
    // This file exists inside the folder, so refusing its absolute path below is due to the form
    // of the name and not to a missing file.
    Write("Outside", R"({"GameObjects": [{"name": "StatePlatform"}]})");
    Load("Home");
    const std::int32_t homeId = World()[0]->id;
    const std::string outside = folder + "/Outside";
    // Covers an absolute path, climbing out at the start and from within a subfolder, a bare "..",
    // backslashes as separators and a drive letter.
    for (const std::string& bad :
         {outside, std::string("../Escape"), std::string("sub/../../Escape"), std::string(".."),
          std::string("sub\\..\\x"), std::string("C:\\Levels\\A")})
    {
        EXPECT_EQ(Load(bad), "GameStateManager: refused game state \"" + bad +
                                 "\": " + GameStateManager::NameProblem(bad) + "\n");
        EXPECT_FALSE(GameStateManager::NameProblem(bad).empty()) << bad;
        ASSERT_EQ(World().size(), 1u) << bad;
        // The same id shows that the world was neither cleared nor reloaded; the name is refused
        // before anything is touched.
        EXPECT_EQ(World()[0]->id, homeId) << bad;
        EXPECT_EQ(states.Current(), "Home") << bad;
        // Captured just to keep the expected complaint out of the test output.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(states.Save(bad)) << bad;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(states.Current(), "Home") << bad;
    }
    EXPECT_FALSE(fs::exists(fs::path(folder).parent_path() / "Escape.json"));
    EXPECT_EQ(Load("sub/Nested"), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"StatePlatform"});
    // Only a whole path part equal to ".." is a problem; dots inside a longer name, as in
    // "..hidden" or "a..b", are allowed.
    EXPECT_EQ(GameStateManager::NameProblem("..hidden/a..b"), "");
}

TEST_F(GameStateTest, AFailedSaveSaysSoAndLeavesTheOldFileIntact)
{
    Write("Keep", R"({"GameObjects": [{"name": "StateMarker"}]})");
    Load("Keep");
    for (int i = 0; i < 200; ++i)
    {
        // An entry needs at least the 24 characters of {"name":"StatePlatform"}, so 200 of them
        // pass 4800 bytes and are sure to exceed the limit of 4096 set below.
        GetTransform(GameObjectManager::Get()->AddByName("StatePlatform"))->SetPosition(i + 0.5f, 1.5f);
    }
    const std::string old = Read("Keep");
    // A file size limit makes the write fail part-way, as a full disk would.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process when a write passes the limit; ignoring it makes the
    // write return an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit alone, since an unprivileged process could not raise a lowered hard
    // limit again.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    testing::internal::CaptureStdout();
    const bool written = states.Save();
    const bool writtenElsewhere = states.Save("Elsewhere");
    const std::string printed = testing::internal::GetCapturedStdout();
    // The limit and the handler apply to the whole process, so they are restored before the checks
    // and later tests write anything.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(writtenElsewhere);
    EXPECT_EQ(printed, "GameStateManager: could not save \"" + states.PathOf("Keep") +
                           "\"; the old file is unchanged\n" + "GameStateManager: could not save \"" +
                           states.PathOf("Elsewhere") + "\"; the old file is unchanged\n");
    // The old content must survive byte for byte, so a failing save may not have begun to
    // overwrite it.
    EXPECT_EQ(Read("Keep"), old);
    // Unlike a successful save under a new name, the failed one to "Elsewhere" does not become
    // current, and the next line shows that the target file did not move either.
    EXPECT_EQ(states.Current(), "Keep");
    EXPECT_EQ(states.File().Path(), states.PathOf("Keep"));
    EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "Keep.json"); // no temporary left behind
}

} // namespace

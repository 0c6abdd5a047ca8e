/*
 * Checks how game objects hold and look up their components, variables and ids, how an update
 * survives a component's string error, and how screen pixels become world points and clicks. The
 * tests build probes from the shared fixtures and own them through a smart pointer, so each leaves
 * the world when its test ends. The click tests share one path: a fixed view is installed, a mouse
 * event is sent through the global event manager, and a subscribed log records the objects
 * reported. The draw function and the view source are global too, so whoever sets one puts it back
 * to null for the tests that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ObjectFixtures.h"
#include "engine/ScreenView.h"

using namespace ObjectTests;

namespace
{

/// Counts its updates; can throw a string error instead.
class Counter : public Component<Counter>
{
public:
    // The counter is borrowed, so the integer behind `updates_` has to outlive the component. With
    // a null `error_` the component counts; otherwise its update throws.
    Counter(GameObject* owner_, int* updates_, const char* error_ = nullptr)
        : Component(owner_, "Counter"), updates(updates_), error(error_)
    {
    }
    void Update() override
    {
        // Tested before the increment, so an update that throws is never counted.
        if (error)
        {
            throw error;
        }
        ++*updates;
    }
    int* updates;
    const char* error;
};

// Throws a bare string literal, which arrives as `const char*` and not as a `std::exception`; a
// handler for standard exceptions alone would let it through.
class Thrower : public Component<Thrower>
{
public:
    explicit Thrower(GameObject* owner_) : Component(owner_, "Thrower") {}
    void Update() override { throw "jammed"; }
};

struct ObjectDeleter
{
    void operator()(GameObject* object) const { delete object; }
};
using ObjectPtr = std::unique_ptr<GameObject, ObjectDeleter>;

TEST(GameObjectLookup, NullAndBareObjectsYieldNull)
{
    const ObjectPtr bare(new Probe("Bare", Parts(false, false, false)));
    // The element type is spelled out because `nullptr` and the probe's pointer have no common
    // type that a bare braced list could deduce.
    for (const GameObject* object : std::vector<const GameObject*>{nullptr, bare.get()})
    {
        EXPECT_EQ(GetTransform(object), nullptr);
        EXPECT_EQ(GetPhysics(object), nullptr);
        EXPECT_EQ(GetCollider(object), nullptr);
        EXPECT_EQ(FindComponentOf<Counter>(object), nullptr);
    }
    EXPECT_EQ(GetName(nullptr), "");
    EXPECT_EQ(GetName(bare.get()), "Bare");
}

TEST(GameObjectLookup, FindsEachComponentByItsType)
{
    const ObjectPtr probe(new Probe());
    Transform* transform = GetTransform(probe.get());
    Physics* physics = GetPhysics(probe.get());
    Collider* collider = GetCollider(probe.get());
    ASSERT_NE(transform, nullptr);
    ASSERT_NE(physics, nullptr);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(transform->name, "Transform");
    EXPECT_EQ(physics->name, "Physics");
    EXPECT_EQ(collider->name, "Collider");
    EXPECT_EQ(transform->owner, probe.get());
    EXPECT_NE(Transform::typeId, Physics::typeId);
    EXPECT_NE(Physics::typeId, Collider::typeId);
    EXPECT_LT(Collider::typeId, ComponentTypeCount());
    // The qualified call bypasses virtual dispatch, so this reads the base class's own answer and
    // not the id the transform reports.
    EXPECT_EQ(transform->BaseComponent::GetTypeId(), BaseComponent::noTypeId);
}

TEST(GameObjectComponents, SecondComponentOfATypeReplacesTheFirst)
{
    const ObjectPtr probe(new Probe("Probe", Parts(true, false, false)));
    // Moves the first transform off its default place, so that the (0, 0, 1) read below can only
    // come from a fresh component.
    GetTransform(probe.get())->SetPosition(3.0f, 4.0f);
    Transform* replacement = probe->AddComponent<Transform>();
    EXPECT_EQ(GetTransform(probe.get()), replacement);
    EXPECT_EQ(probe->GetComponents().size(), 1u);
    EXPECT_EQ(replacement->GetPosition(), glm::vec3(0.0f, 0.0f, 1.0f));
    // An empty pointer is refused: the call returns null and the count stays at one.
    EXPECT_EQ(probe->AddComponent(std::unique_ptr<BaseComponent>()), nullptr);
    EXPECT_EQ(probe->GetComponents().size(), 1u);
}

/// Enough component types of the tests' own that some ids lie past the few every object keeps at hand.
template <int N> class Numbered : public Component<Numbered<N>>
{
public:
    explicit Numbered(GameObject* owner_) : Component<Numbered<N>>(owner_, "Numbered") {}
};

/// One of each numbered type added to `object`, in the order of their numbers.
std::vector<BaseComponent*> AddNumbered(GameObject& object)
{
    // A braced list evaluates its elements from left to right, which guarantees the order of
    // adding; function arguments would not.
    return {object.AddComponent<Numbered<0>>(), object.AddComponent<Numbered<1>>(),
            object.AddComponent<Numbered<2>>(), object.AddComponent<Numbered<3>>(),
            object.AddComponent<Numbered<4>>(), object.AddComponent<Numbered<5>>(),
            object.AddComponent<Numbered<6>>(), object.AddComponent<Numbered<7>>(),
            object.AddComponent<Numbered<8>>()};
}

TEST(GameObjectComponents, EveryTypeIsFoundAndReplacedWhateverItsId)
{
    const ObjectPtr probe(new Probe("Probe", Parts(true, false, false)));
    const std::vector<BaseComponent*> first = AddNumbered(*probe);
    // Ids are handed out as the program starts, in no set order; some must lie past those kept at hand.
    const auto highest =
        std::max_element(first.begin(), first.end(),
                         [](const auto* a, const auto* b) { return a->GetTypeId() < b->GetTypeId(); });
    // Nine distinct ids counted from 0 must reach at least 8, whatever other types took ids in
    // between. Without this guard the test could pass while covering low ids alone.
    ASSERT_GE((*highest)->GetTypeId(), 8);
    for (BaseComponent* component : first)
    {
        EXPECT_EQ(probe->FindComponent(component->GetTypeId()), component) << component->GetTypeId();
    }
    // Two kinds of miss: a real type this probe lacks, and a number past the ids given to types.
    EXPECT_EQ(probe->FindComponent(Physics::typeId), nullptr);
    EXPECT_EQ(probe->FindComponent(ComponentTypeCount()), nullptr);

    // Replacements are what every later lookup finds, kept at hand or not.
    const std::vector<BaseComponent*> second = AddNumbered(*probe);
    for (BaseComponent* component : second)
    {
        EXPECT_EQ(probe->FindComponent(component->GetTypeId()), component) << component->GetTypeId();
    }
    // One transform and nine numbered components: the second round replaced its nine and added
    // none.
    EXPECT_EQ(probe->GetComponents().size(), 10u);
    EXPECT_NE(GetTransform(probe.get()), nullptr);
}

TEST(GameObjectVariables, MissingKeysAreCreatedWithEmptyValues)
{
    const ObjectPtr probe(new Probe());
    // Reading is enough to create the entry, as the counts below show. The getter returns a
    // reference, so assigning through it changes the stored value.
    EXPECT_EQ(probe->GetFloat("speed"), 0.0f);
    EXPECT_EQ(probe->GetString("label"), "");
    EXPECT_EQ(probe->floats.count("speed"), 1u);
    EXPECT_EQ(probe->strings.count("label"), 1u);
    probe->GetFloat("speed") = 2.5f;
    EXPECT_EQ(probe->floats.at("speed"), 2.5f);
}

// Holds only while nothing else constructs a game object between these lines. The clone goes
// through the ordinary constructor, so it takes an id of its own and copies just the name and kit.
TEST(GameObjectIdentity, EveryConstructionTakesTheNextId)
{
    const ObjectPtr first(new Probe());
    const ObjectPtr clone(first->Clone());
    const ObjectPtr third(new Probe());
    EXPECT_EQ(clone->id, first->id + 1);
    EXPECT_EQ(third->id, first->id + 2);
    EXPECT_EQ(clone->name, first->name);
}

TEST(GameObjectUpdate, StringErrorStopsOnlyItsComponentAndTheObjectDraws)
{
    const ObjectPtr probe(new Probe("Probe", Parts(false, false, false)));
    int updates = 0;
    probe->AddComponent<Counter>(&updates);
    probe->AddComponent<Thrower>();
    // Static because the draw function is a lambda without captures, which cannot reach a local
    // variable. It is set to 0 separately so that a repeated run in the same process starts
    // afresh.
    static int draws = 0;
    draws = 0;
    SetDrawFunction([](GameObject&) { ++draws; });
    // The caught error is reported on standard output, so the capture has to surround the update
    // and nothing else.
    testing::internal::CaptureStdout();
    probe->Update();
    const std::string out = testing::internal::GetCapturedStdout();
    SetDrawFunction(nullptr);
    EXPECT_EQ(out, "GameObject::Update() Exception caught: jammed\n");
    // The counter ran once although its neighbour threw, and the draw still followed.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(draws, 1);
}

TEST(ScreenToWorld, MapsPixelsThroughTheCameraFrame)
{
    struct Case
    {
        float x, y;
        ScreenView view;
        glm::vec3 expected;
    };
    ScreenView moved;
    moved.cameraPosition = {10.0f, -20.0f, 1.0f};
    ScreenView zoomed;
    zoomed.viewWidth = 640.0f;
    zoomed.viewHeight = 360.0f;
    // Worked for the moved camera at pixel (0, 720): x is (0 - 640) / 1280 * 256 + 10 = -118, and
    // y is (360 - 720) / 720 * 144 - 20 = -92. Pixel y grows downwards and world y upwards, hence
    // the swapped order in the second.
    const Case cases[] = {
        {640, 360, ScreenView(), {0, 0, 1}},      {0, 0, ScreenView(), {-128, 72, 1}},
        {1280, 720, ScreenView(), {128, -72, 1}}, {640, 360, moved, {10, -20, 1}},
        {0, 720, moved, {-118, -92, 1}},          {1280, 0, zoomed, {320, 180, 1}},
    };
    for (const Case& c : cases)
    {
        const glm::vec3 world = ScreenToWorld(c.x, c.y, c.view);
        EXPECT_NEAR(world.x, c.expected.x, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(world.y, c.expected.y, 1e-4f) << c.x << "," << c.y;
        EXPECT_EQ(world.z, 1.0f);
    }
    // With no view source installed the default view applies, so this depends on other tests
    // having reset theirs.
    EXPECT_EQ(CurrentScreenView().windowWidth, 1280.0f);
    EXPECT_EQ(CurrentScreenView().viewWidth, 256.0f);
}

/// Records the objects clicked, in order.
struct ClickLog
{
    // The log's own address is both the subscription key and the `self` handed to the handler. It
    // must stay at that address until the destructor unsubscribes it, or the manager would call
    // into a dead object.
    ClickLog() { EventManager::Get().Subscribe<GameObjectClickedEvent>(this, &ClickLog::OnClick); }
    ~ClickLog() { EventManager::Get().Unsubscribe<GameObjectClickedEvent>(this); }
    static void OnClick(void* self, BaseEvent* event)
    {
        if (const auto* click = dynamic_cast<GameObjectClickedEvent*>(event))
        {
            static_cast<ClickLog*>(self)->clicked.push_back(click->object);
        }
    }
    std::vector<GameObject*> clicked;
};

// Immediate mode runs the handlers inside `Send`, so the log can be read as soon as this returns.
// The event is handed over as a raw pointer and not touched afterwards.
void Click(float px, float py, ButtonState left = Pressed)
{
    auto* mouse = new MouseEvent();
    // The cast drops fractions, so callers should pass whole pixels: world x 7.75 gives exactly
    // 671.
    mouse->x = static_cast<std::int32_t>(px);
    mouse->y = static_cast<std::int32_t>(py);
    mouse->SetButton(0, left);
    mouse->mode = Immediate;
    EventManager::Get().Send(mouse);
}

class ClickTest : public testing::Test
{
protected:
    // One world unit is four pixels, so every edge falls on a whole pixel.
    static ScreenView FourPixelsPerUnit()
    {
        ScreenView view;
        view.viewWidth = 320.0f;
        view.viewHeight = 180.0f;
        return view;
    }
    void SetUp() override { SetScreenViewSource(&FourPixelsPerUnit); }
    void TearDown() override { SetScreenViewSource(nullptr); }

    // The inverse of the screen mapping for a camera at the origin: (640, 360) is the window's
    // centre, and y is subtracted because pixels count downwards.
    static float PixelX(float worldX) { return 640.0f + worldX * 4.0f; }
    static float PixelY(float worldY) { return 360.0f - worldY * 4.0f; }
};

TEST_F(ClickTest, BoxEdgesCountAsInsideAndScaleAppliesToOffsetAndSize)
{
    // Mirrored scale: the box still spans |scale| times the collider, offset included.
    Kit kit;
    // The offset 1 becomes 2 and the width 4 becomes 8 under |-2|, so the centre is 10 + 2 = 12. A
    // signed scale would put it at 8 and the box from 4 to 12, which the hit at x 16 rules out.
    kit.box = ColliderData(4.0f, 2.0f, SolidType, glm::vec3(1.0f, 0.0f, 0.0f));
    const ObjectPtr probe(new Probe("Probe", kit));
    GetTransform(probe.get())->SetPosition(10.0f, 5.0f);
    GetTransform(probe.get())->SetScale(-2.0f, 1.0f); // box x from 8 to 16, y from 4 to 6

    struct Case
    {
        float x, y;
        bool hit;
    };
    // Four hits on corners and centre, then four misses a single pixel outside each edge.
    const Case cases[] = {
        {8, 4, true},      {16, 6, true},      {12, 5, true},      {8, 6, true},
        {7.75f, 5, false}, {16.25f, 5, false}, {12, 3.75f, false}, {12, 6.25f, false},
    };
    for (const Case& c : cases)
    {
        // A new log for each case, so the size counts this click alone.
        ClickLog log;
        Click(PixelX(c.x), PixelY(c.y));
        EXPECT_EQ(log.clicked.size(), c.hit ? 1u : 0u) << c.x << "," << c.y;
    }
}

TEST_F(ClickTest, OnlyAPressedLeftButtonOnACollidedObjectClicks)
{
    const ObjectPtr withBox(new Probe());
    // Stands at the same spot as the boxed probe, so a click that ignored colliders would report
    // two objects.
    const ObjectPtr withoutBox(new Probe("Probe", Parts(true, true, false)));
    ClickLog log;
    for (const ButtonState state : {Held, Released, Up})
    {
        Click(PixelX(0), PixelY(0), state);
    }
    EXPECT_TRUE(log.clicked.empty());
    Click(PixelX(0), PixelY(0));
    ASSERT_EQ(log.clicked.size(), 1u);
    EXPECT_EQ(log.clicked[0], withBox.get());
}

TEST_F(ClickTest, OverlappingObjectsClickInConstructionOrderAndStopWhenDestroyed)
{
    ObjectPtr first(new Probe());
    const ObjectPtr second(new Probe());
    ClickLog log;
    Click(PixelX(0), PixelY(0));
    EXPECT_EQ(log.clicked, (std::vector<GameObject*>{first.get(), second.get()}));
    first.reset();
    // Drops the pointer to the destroyed probe, so the next comparison sees the new click alone.
    log.clicked.clear();
    Click(PixelX(0), PixelY(0));
    EXPECT_EQ(log.clicked, (std::vector<GameObject*>{second.get()}));
}

} // namespace

/*
 * Checks that the registry keeps one prototype under each object name and makes new objects by
 * cloning it. Objects from Create belong to the test, which deletes them; registered ones stay
 * with the registry. The last test sends a real mouse click to show that clones listen for input
 * while prototypes do not.
 */
#include <gtest/gtest.h>

#include "ObjectFixtures.h"
#include "objects/ArchetypeRegistry.h"

using namespace ObjectTests;

namespace
{

TEST(ArchetypeRegistry, CreatesFreshObjectsByExactTypeName)
{
    ArchetypeRegistry& registry = *ArchetypeRegistry::Get();
    EXPECT_EQ(registry.Register(nullptr), nullptr);
    auto* health = new Probe("HUD Registry Health");
    EXPECT_EQ(registry.Register(health), health);

    GameObject* first = registry.Create("HUD Registry Health");
    GameObject* second = registry.Create("HUD Registry Health");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, health);
    EXPECT_NE(first->id, second->id);
    EXPECT_EQ(first->name, "HUD Registry Health");
    EXPECT_NE(dynamic_cast<Probe*>(first), nullptr);
    // The near misses cover a change of case, the class name, an empty name and a trailing blank.
    for (const char* unknown : {"hud registry health", "Probe", "", "HUD Registry Health "})
    {
        EXPECT_EQ(registry.Create(unknown), nullptr) << unknown;
    }
    delete first;
    delete second;
}

TEST(ArchetypeRegistry, ALaterInstanceUnderTheSameNameReplacesTheFirst)
{
    ArchetypeRegistry& registry = *ArchetypeRegistry::Get();
    Kit wide;
    wide.box = ColliderData(8.0f, 1.0f, SolidType);
    registry.Register(new Probe("RegistryTwin"));
    registry.Register(new Probe("RegistryTwin", wide));
    GameObject* made = registry.Create("RegistryTwin");
    // Only the second twin was given a width of 8, so the width tells which of them was cloned.
    EXPECT_EQ(GetCollider(made)->GetWidth(), 8.0f);
    delete made;
}

TEST(ArchetypeRegistry, RegisteredInstancesNeverAnswerClicksButTheirClonesDo)
{
    struct ClickLog
    {
        // The handler is a plain function, so the list to fill comes in through the untyped self
        // pointer given to Subscribe.
        static void OnClick(void* self, BaseEvent* event)
        {
            if (const auto* click = dynamic_cast<GameObjectClickedEvent*>(event))
            {
                static_cast<std::vector<GameObject*>*>(self)->push_back(click->object);
            }
        }
    };
    std::vector<GameObject*> clicked;
    EventManager::Get().Subscribe<GameObjectClickedEvent>(&clicked, &ClickLog::OnClick);
    GameObject* archetype = ArchetypeRegistry::Get()->Register(new Probe("RegistryButton"));
    GameObject* live = ArchetypeRegistry::Get()->Create("RegistryButton");

    auto* mouse = new MouseEvent(); // the window centre: world (0, 0), where both boxes sit
    mouse->x = 640;
    mouse->y = 360;
    mouse->SetButton(0, Pressed);
    // Immediate delivery runs the handlers inside Send, so the list is filled before the test
    // unsubscribes.
    mouse->mode = Immediate;
    EventManager::Get().Send(mouse);
    // The subscription points at a local vector and must end before that goes out of scope.
    EventManager::Get().Unsubscribe<GameObjectClickedEvent>(&clicked);

    EXPECT_EQ(clicked, std::vector<GameObject*>{live});
    EXPECT_NE(live, archetype);
    delete live;
}

} // namespace

#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include "editor/Editor.h"
#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/FrameRateController.h"
#include "graphics/Model.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/Collider.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/Transform.h"
#include "player/Fox.h"
#include "player/PlayerValues.h"
#include "player/TransformationGraph.h"

namespace PlayerTests
{

using namespace Vantri;
using namespace Vantri::Objects;
using namespace Vantri::Objects::Components;

/// Runs with the repository's assets, a fixed 1/60 s frame and an empty world; objects made with
/// `Spawn` belong to the game object manager.
class World : public ::testing::Test
{
protected:
    static constexpr float dt = 1.0f / 60.0f;

    void SetUp() override
    {
        ASSERT_EQ(chdir(TINDRA_SOURCE_DIR), 0);
        FrameRateController::Get()->SetFixedDt(dt);
        FrameRateController::Get()->EndFrame();
        FrameRateController::Get()->paused = false;
        if (ArchetypeRegistry::Get()->Archetypes().empty())
        {
            ArchetypeRegistry::Get()->RegisterAll();
        }
        Editor::Get()->godMode = false;
        Editor::Get()->pauseMenuOpen = false;
        playerHealth = 5;
    }
    void TearDown() override
    {
        GameObjectManager::Get()->Clear();
        EventManager::Get().ClearQueue();
    }

    /// A new object of archetype `name` at (x, y), owned by the game object manager.
    GameObject* Spawn(const std::string& name, float x, float y)
    {
        GameObject* object = GameObjectManager::Get()->AddByName(name);
        EXPECT_NE(object, nullptr) << name;
        if (object && GetTransform(object))
        {
            GetTransform(object)->SetPosition(x, y);
        }
        return object;
    }
    Fox* SpawnFox(float x = 0.0f, float y = 0.0f) { return static_cast<Fox*>(Spawn("Fox", x, y)); }

    static glm::vec3 Position(GameObject* object) { return GetTransform(object)->GetPosition(); }
    static glm::vec3 Velocity(GameObject* object) { return GetPhysics(object)->GetVelocity(); }

    /// Delivers a contact as the physics world would: seen from `object`, touching `other` on `side`.
    static void Touch(GameObject* object, GameObject* other, int side, glm::vec3 impact = {0, 0, 1})
    {
        auto* contact = new CollisionEvent();
        contact->mode = Immediate;
        contact->object = object;
        contact->other = other;
        contact->side = side;
        contact->objectPoint = impact;
        EventManager::Get().Send(contact);
    }

    /// Delivers one key event listing `keys` with `state`.
    static void Keys(std::initializer_list<SDL_Keycode> keys, ButtonState state)
    {
        auto* event = new KeyEvent();
        event->mode = Immediate;
        for (SDL_Keycode key : keys)
        {
            event->Add(key, state);
        }
        EventManager::Get().Send(event);
    }

    /// Runs the object update pass `frames` times.
    static void Frames(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            GameObjectManager::Get()->Update();
        }
    }
};

} // namespace PlayerTests

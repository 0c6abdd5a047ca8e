#pragma once
#include <gtest/gtest.h>

#include <functional>

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>
#include <unistd.h>

#include "audio/AudioManager.h"
#include "audio/Effects.h"
#include "editor/Editor.h"
#include "engine/EventManager.h"
#include "engine/Events.h"
#include "engine/FrameRateController.h"
#include "game/GameTypes.h"
#include "graphics/Model.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/Collider.h"
#include "objects/GameObjectManager.h"
#include "objects/Physics.h"
#include "objects/PhysicsWorld.h"
#include "objects/PlayerValues.h"
#include "objects/Transform.h"
#include "player/Fox.h"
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
            RegisterGameTypes();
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

    /// Runs `frames` whole frames as the engine does: deletions, the physics step, the update pass and the
    /// end-of-frame delivery of the contacts. `afterFrame` (if given) looks at the world after each one.
    static void Simulate(int frames, const std::function<void()>& afterFrame = nullptr)
    {
        for (int i = 0; i < frames; ++i)
        {
            GameObjectManager::Get()->FlushDeletes();
            PhysicsWorld::Get()->Step(GameObjectManager::Get()->Objects(), dt);
            GameObjectManager::Get()->Update();
            EventManager::Get().EndFrame();
            if (afterFrame)
            {
                afterFrame();
            }
        }
    }
};

/// The game's sound effects played on SDL's dummy driver, so a test can ask which of them a step started.
/// Open one only for the duration of a test.
class EffectLog
{
public:
    EffectLog()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioManager::Init();
        AudioManager::LoadAll();
    }
    ~EffectLog() { AudioManager::Shutdown(); }
    EffectLog(const EffectLog&) = delete;
    EffectLog& operator=(const EffectLog&) = delete;

    /// True when the device is open, so that `Played` can tell.
    bool Listening() const { return !AudioManager::IsSilent(); }
    /// Forgets every effect played so far: a sound the game never plays takes over every effect channel,
    /// so no earlier effect still owns one, and then every channel is stopped.
    void Clear()
    {
        for (int i = 0; i < channelsToCover; ++i)
        {
            AudioManager::PlayEffect(Effects::GuzhengC4);
        }
        Mix_HaltChannel(-1);
    }
    /// True when one of the effects first..last (inclusive) was played since the last `Clear`.
    bool Played(int first, int last) const
    {
        for (int i = first; i <= last; ++i)
        {
            if (AudioManager::GetEffectChannel(i) != AudioManager::NoChannel)
            {
                return true;
            }
        }
        return false;
    }

private:
    static constexpr int channelsToCover = 64; // more than the effects group has
};

} // namespace PlayerTests

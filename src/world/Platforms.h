#pragma once
#include <glm/vec3.hpp>

#include "objects/GameObject.h"

namespace Vantri
{
class BaseEvent;
class CollisionEvent;
} // namespace Vantri

namespace Vantri::Objects
{

/// Solid ground and walls: the player and boxes stop against anything named "...Platform...".
class Platform : public GameObject
{
public:
    Platform(float x = 0.0f, float y = 0.0f);
    GameObject* Clone() const override;
};

/// A ledge that falls away once the player stands on it, and is gone 150 frames after the last time.
class DroppingPlatform : public GameObject
{
public:
    DroppingPlatform(float x = 0.0f, float y = 0.0f);
    ~DroppingPlatform() override;
    GameObject* Clone() const override;
    void Update() override;
    void OnCollision(const CollisionEvent& event);

    bool dropping = false;
    int frameCount = 0;
};

/// A crate the player pushes sideways; it stops as soon as nobody pushes it.
class Box : public GameObject
{
public:
    Box(float x = 0.0f, float y = 0.0f);
    ~Box() override;
    GameObject* Clone() const override;
    void Update() override;
    void OnCollision(const CollisionEvent& event);

    bool pushed = false;
};

/// A cloud that can only be landed on from above: it sinks a while later and returns to its place.
class Cloud : public GameObject
{
public:
    Cloud(float x = 0.0f, float y = 0.0f);
    ~Cloud() override;
    GameObject* Clone() const override;
    void Update() override;
    void OnCollision(const CollisionEvent& event);

    bool triggered = false;
    bool falling = false;
    int frameCount = 0;
    glm::vec3 restPosition{0.0f, 0.0f, 1.0f};
};

/// The far parallax backdrop, tiled eleven times side by side on the farthest layer.
class BackgroundMiddle : public GameObject
{
public:
    BackgroundMiddle(float x = 0.0f, float y = 0.0f);
    GameObject* Clone() const override;
    void Update() override;
};

/// The main menu's picture; it pins the camera to the menu's view every frame.
class MainMenuBackground : public GameObject
{
public:
    MainMenuBackground(float x = 0.0f, float y = 0.0f);
    GameObject* Clone() const override;
    void Update() override;
};

/// An empty placeholder object with only a position.
class Blank : public GameObject
{
public:
    Blank(float x = 0.0f, float y = 0.0f);
    GameObject* Clone() const override;
};

} // namespace Vantri::Objects

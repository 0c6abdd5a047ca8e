#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Event.h"
#include "objects/GameObject.h"
#include "player/ControlBindings.h"
#include "world/PlayerBody.h"

namespace Vantri
{
class Camera;
class CollisionEvent;
} // namespace Vantri

namespace Vantri
{
class Progress;
}

namespace Vantri::Objects
{

class CameraBox;
class Enemy;

/// The player: runs, jumps, attacks and dashes by form, reacts to what it touches, steers the camera and
/// respawns at its last checkpoint.
class Fox : public GameObject, public PlayerBody
{
public:
    /// A fox at (x, y) that becomes the player of the transformation graph and the editor, and centres the
    /// camera on itself. It listens to nothing until `Listen` (which `Clone` calls).
    Fox(float x, float y);
    /// Stops listening and stops being the registered player.
    ~Fox() override;

    /// A listening fox at this one's position with its variables; owned by the caller.
    GameObject* Clone() const override;
    /// Subscribes the collision, key and controller listeners.
    void Listen();
    void Update() override;
    /// The level's placement is also where the fox respawns.
    void PlacedByState(float x, float y) override;

    void SetMaxSpeed(float speed) { maxSpeed = speed; }
    void SetJumpSpeed(float speed) { jumpSpeed = speed; }
    /// Changes the form; leaving the bear form removes the live punch.
    void SetTransformation(int form);
    int GetTransformation() const { return transformation; }
    bool IsDashing() const override { return dashing; }
    /// The body's lean in the air, in degrees: back on the way up, forward on the way down, at most 45.
    static float AirTilt(float vy, float jumpSpeed);

    /// Reacts to one input code (a key code or a controller slot) compared with `column` of the bindings.
    void HandleInput(std::int32_t code, ButtonState state, BindingColumn column);
    /// Reacts to a contact the physics world reported for this fox.
    void OnCollision(const CollisionEvent& event);

    bool collided = false;
    /// Something under the fox carried it since the last update; only this keeps it `grounded`.
    bool landed = false;
    bool grounded = false;
    bool rightHeld = false;
    bool leftHeld = false;
    bool upHeld = false;
    bool downHeld = false;
    bool recoiling = false;
    bool dashUsed = false;
    bool abilityHeld = false;
    bool dashing = false;
    bool facingLeft = false;
    float maxSpeed = 70.0f;
    float jumpSpeed = 120.0f;
    float dashSpeed = 122.5f;
    float dashDuration = 0.3f;
    float dashMinimum = 0.15f;
    float actionTimer = 0.0f;
    float groundFriction = 0.8f;
    float airFriction = 0.95f;
    bool doubleJumpReady = false;
    glm::vec3 checkpoint{0.0f, 0.0f, 1.0f};
    bool dead = false;
    bool totalsCounted = false;
    bool hurtPending = false;
    GameObject* punch = nullptr;
    std::int32_t punchId = -1;
    int transformation = 1;
    float moveTimer = 0.0f;
    float checkpointEffectDuration = 2.0f;
    float checkpointEffectTimer = 2.0f;
    GameObject* cameraBox = nullptr;
    /// Checkpoints (by object id) touched since the last update, and those touched the frame before: only
    /// a checkpoint the fox was not already inside can become its respawn point.
    std::vector<std::int32_t> checkpointsTouching;
    std::vector<std::int32_t> checkpointsTouched;

    /// Walking-bob clock shared by every fox, advancing 2 per second.
    static inline float bobClock = 0.0f;

private:
    // Fox.cpp: listening, and the steps of an update that are neither movement nor ability.
    static void OnCollisionEvent(void* self, BaseEvent* event);
    static void OnKeyEvent(void* self, BaseEvent* event);
    static void OnControllerEvent(void* self, BaseEvent* event);
    void DrawCheckpointLabel();
    void SyncCounts();
    void RespawnIfDead();

    // FoxMovement.cpp
    void Move(float dt);
    void Fly();
    void Turn(bool left);
    void JumpIfAble();
    void SteerCamera();
    /// The camera box touched since the last update, if it still exists.
    CameraBox* TouchedCameraBox() const;
    void KeepInView(Camera& camera, const glm::vec3& p) const;
    void Draw() override;
    void AnimateTurn(float dt);

    // FoxAbilities.cpp
    void DashMove();
    /// The bunny's second jump in the air; landing or a mushroom readies it again.
    void DoubleJump(Components::Physics& physics);
    void Attack();
    void PlacePunch();
    void RemovePunch();

    // FoxContacts.cpp
    bool Recoil(const CollisionEvent& event, glm::vec3& velocity, glm::vec3& position);
    void Land(glm::vec3& velocity, glm::vec3& position, const glm::vec3& impact);
    void StopAgainst(int side, glm::vec3& velocity, glm::vec3& position, const glm::vec3& impact,
                     bool stopSideways);
    /// An enemy touched: a dash hurts it, otherwise it hurts the player by form; either way the fox recoils.
    /// A fox placed by a level starts a new game there, unless "Continue" asked to resume the kept one.
    void StartGameUnlessResuming(float x, float y);
    /// On the first update after "Continue": back to the kept checkpoint with the kept counts.
    void ResumeIfAsked();
    /// Counts the cranes and stars the level holds once, for the last screen.
    void CountLevelTotals();
    /// The time played, the counts and the falls count only for the player of the level.
    void KeepCountsLive(float dt);
    void CountFall();
    /// Takes out of the level the pick-ups and enemies the continued game had already taken.
    void RemoveWhatTheGameTook(const Progress& progress);
    /// Copies the checkpoint and the counts into the game in progress and saves it.
    void KeepProgress();
    /// The held punch, or null once it has gone (the editor may delete it).
    GameObject* LivePunch();
    /// One heart less, unless the "No damage" assist is on.
    void LoseHeart();
    void TakeEnemyHit(Enemy& enemy, const CollisionEvent& event, glm::vec3& velocity, glm::vec3& position);
};

} // namespace Vantri::Objects

#pragma once
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "objects/GameObject.h"

namespace Vantri
{
class CollisionEvent;
}

namespace Vantri::Objects
{

/// What every enemy shares: it patrols around its home, bounces off solids, hurts the player on contact,
/// takes damage from attacks and dies with a knock-away tumble. Destroying one counts a crane.
class Enemy : public GameObject
{
public:
    /// The numbers one enemy type is built from.
    struct Shape
    {
        const char* model;
        float scaleX;
        float scaleY;
        bool gravity;
        float width;
        float height;
        int health;
        float patrolRangeX;
        float patrolRangeY;
        glm::vec3 startVelocity;
    };

    /// An enemy whose patrol centre is (x, y), listening for contacts; concrete types add the components.
    Enemy(float x, float y);
    /// Stops listening and adds one to the crane count, whatever the reason for the destruction.
    ~Enemy() override;

    /// Generic update, then the death tumble or the patrol.
    void Update() override;
    /// The level's placement becomes the patrol centre.
    void PlacedByState(float x, float y) override;

    /// True while a touch cooldown keeps this enemy from hurting the player through `event`. A cooldown that
    /// `event` itself started does not count, so the hit does not depend on who hears the contact first.
    bool CoolingDownFor(const CollisionEvent& event) const;
    /// Sends a contact to the reaction it calls for; does nothing once the enemy is dying.
    void OnCollision(const CollisionEvent& event);
    /// The player touched this enemy (the player is the event's first object).
    virtual void OnPlayerContact(const CollisionEvent& event);
    /// This enemy touched a platform or a breakable (this enemy is the event's first object).
    virtual void OnSolidContact(const CollisionEvent& event);
    /// An active attack touched this enemy (the attack is the event's first object).
    virtual void OnAttacked(const CollisionEvent& event);

    /// Leaves the level without earning a crane: a continued game had beaten this enemy already.
    void RemoveAsBeatenBefore();

    int health = 0;
    bool earnsCrane = true;
    bool touchCooldown = false;
    int cooldownFrames = 0;
    /// The contact (`CollisionEvent::contact`) that started the cooldown: the player, hearing that same
    /// contact after this enemy did, is still hurt by it.
    std::uint64_t cooldownContact = 0;
    bool alive = true;
    glm::vec3 home{0.0f, 0.0f, 1.0f};
    glm::vec3 startVelocity{0.0f, 0.0f, 0.0f};
    float patrolRangeX = 100000.0f;
    float patrolRangeY = 100000.0f;
    float deathTimer = 0.0f;
    bool knockedRight = false;
    bool movingPositive = false;

protected:
    /// Gives the enemy its transform at the origin, model, physics and enemy-type box, and its numbers.
    void TakeShape(const Shape& shape);
    /// Reverses the patrol at the edges of the band; `toggle` flips the direction flag instead of reading
    /// it from the velocity (the boss stands still, so its velocity says nothing).
    void Patrol(bool toggle, bool evenWithoutBand);
    /// Counts the frames of a touch cooldown and ends it after a second.
    void CountCooldown();
    /// Turns the first mesh instance towards `target` (+1 or -1) along the affine element `element`.
    void MirrorToward(int element, float target);
    /// The health an attack takes, and from which side it came.
    void TakeHit(const GameObject& attacker, int damage);
    /// Takes one health when the player touching it is dashing.
    void HurtByDash(const CollisionEvent& event);

private:
    void StartDying();
    void Tumble();
};

} // namespace Vantri::Objects

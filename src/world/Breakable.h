#pragma once
#include <glm/vec3.hpp>

#include "objects/GameObject.h"

namespace Vantri
{
class CollisionEvent;
}

namespace Vantri::Objects
{

class Attack;

/// A solid wall that blocks the player and enemies until the right attack breaks it: the game's form gates.
/// Every kind shares the "BreakableWall" model, tinted so the player can tell which form gets through.
class Breakable : public GameObject
{
public:
    /// What one column of the hit table does: the sound it plays, whether the wall breaks and whether the
    /// attack is taken away.
    struct HitRule
    {
        enum Sound
        {
            Silent,
            Success,
            Failure
        };
        Sound sound;
        bool breaks;
        bool removesAttack;
    };
    /// The hit table of one kind, in column order: fireball, punch, dash, any other attack.
    struct HitTable
    {
        HitRule fireball;
        HitRule punch;
        HitRule dash;
        HitRule otherAttack;
    };

    /// Stops listening for hits.
    ~Breakable() override;

    /// Reacts to a hit; only events whose second object is this wall count, and the first is the hitter.
    virtual void OnBreakableHit(const CollisionEvent& event);
    /// Queues the wall for removal.
    void Break();
    /// Retints a model that was loaded again (by a level or the editor) before drawing it.
    void Update() override;

    /// The colour each kind multiplies the paper with.
    const glm::vec3& Tint() const { return tint; }

protected:
    /// A wall named `typeName` at (x, y), tinted `paperTint`, listening for hits.
    Breakable(const char* typeName, float x, float y, const glm::vec3& paperTint);
    /// Applies the row of `table` that the hitting attack falls under.
    void React(const CollisionEvent& event, const HitTable& table);

private:
    void ApplyTint();
    static const HitRule& RuleFor(const Attack& attack, const HitTable& table);

    glm::vec3 tint{1.0f, 1.0f, 1.0f};
    const void* tinted = nullptr; // the mesh instance the tint was last applied to
};

} // namespace Vantri::Objects

/*
 * Builds a solid, tinted wall and works out what a hit does to it. The callback subscribed in the
 * constructor passes each collision to the virtual OnBreakableHit, from which a derived kind calls
 * React with its own table. RuleFor picks the entry by the attack's class, and React then plays
 * the sound and queues the removals. The tint is multiplied into the model's own colours, so
 * ApplyTint remembers which mesh instance it has already treated.
 */
#include "world/Breakable.h"

#include <algorithm>

#include "audio/Effects.h"
#include "engine/EventManager.h"
#include "engine/Events.h"
#include "graphics/Model.h"
#include "objects/GameObjectManager.h"
#include "world/Attack.h"
#include "world/CloseAttack.h"
#include "world/Dash.h"
#include "world/Fireball.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace Components;
using namespace SceneryParts;

namespace
{
constexpr float wallWidth = 5.0f;
constexpr float wallHeight = 20.0f;
} // namespace

Breakable::Breakable(const char* typeName, float x, float y, const glm::vec3& paperTint) : tint(paperTint)
{
    name = typeName;
    Place(*this, x, y, wallWidth, wallHeight);
    AddComponent<Model>("BreakableWall");
    StillBody(*this, false);
    AddComponent<Collider>(
        Outlined(1.0f, 1.0f, SolidType, {{0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}}));
    ApplyTint();
    // The lambda captures nothing, so the wall comes back as self. The virtual call then reaches
    // the derived kind's override.
    EventManager::Get().Subscribe<CollisionEvent>(this,
                                                  [](void* self, BaseEvent* event)
                                                  {
                                                      if (const auto* hit =
                                                              dynamic_cast<CollisionEvent*>(event))
                                                      {
                                                          static_cast<Breakable*>(self)->OnBreakableHit(*hit);
                                                      }
                                                  });
}

Breakable::~Breakable()
{
    // The subscription was made with this wall's address, so it must end before the wall is gone.
    EventManager::Get().Unsubscribe<CollisionEvent>(this);
}

void Breakable::OnBreakableHit(const CollisionEvent& /*event*/) {}

void Breakable::Break()
{
    GameObjectManager::Get()->Remove(this);
}

void Breakable::Update()
{
    ApplyTint();
    GameObject::Update();
}

void Breakable::ApplyTint()
{
    const Model* model = GetModel(this);
    MeshInstance* first = model ? model->GetInstance(0) : nullptr;
    // The same first instance means the colours already carry the tint; a second pass would turn a
    // factor of 0.66 into about 0.44. A model with no instances leaves tinted unchanged, so the
    // next update tries again.
    if (!first || first == tinted)
    {
        return;
    }
    for (const auto& instance : model->GetInstances())
    {
        const std::vector<Colour>& colours = instance->GetColours();
        for (std::size_t i = 0; i < colours.size(); ++i)
        {
            // A red of 0.5 under a tint of 0.66 becomes 0.33. The cap holds each product at 1.0,
            // and alpha is kept.
            const Colour& c = colours[i];
            instance->SetColour(i, Colour(std::min(c.r * tint.r, 1.0f), std::min(c.g * tint.g, 1.0f),
                                          std::min(c.b * tint.b, 1.0f), c.a));
        }
    }
    tinted = first;
}

const Breakable::HitRule& Breakable::RuleFor(const Attack& attack, const HitTable& table)
{
    // The reference returned points into the caller's table, so the table must outlive its use.
    if (dynamic_cast<const Fireball*>(&attack))
    {
        return table.fireball;
    }
    if (dynamic_cast<const CloseAttack*>(&attack))
    {
        return table.punch;
    }
    if (dynamic_cast<const Dash*>(&attack))
    {
        return table.dash;
    }
    return table.otherAttack;
}

void Breakable::React(const CollisionEvent& event, const HitTable& table)
{
    auto* attack = dynamic_cast<Attack*>(event.object);
    if (event.other != this || !attack)
    {
        return; // the player, enemies and boxes leave the wall standing
    }
    const HitRule& rule = RuleFor(*attack, table);
    if (rule.sound == HitRule::Success)
    {
        Effects::PlayOneOf(Effects::BreakSuccess1, Effects::BreakSuccess1 + 1);
    }
    else if (rule.sound == HitRule::Failure)
    {
        Effects::PlayOneOf(Effects::BreakFail1, Effects::BreakFail1 + 4);
    }
    // Breaking and removing the attack are decided separately, so one hit can do both: an entry of
    // Success, true, true queues the wall and, unless it outlives its lifetime, the attack.
    if (rule.breaks)
    {
        Break();
    }
    // The punch belongs to the player, who removes it; a wall never does.
    if (rule.removesAttack && !attack->OutlivesLifetime())
    {
        GameObjectManager::Get()->Remove(attack);
    }
}

} // namespace Vantri::Objects

/*
 * Builds and updates an item that is drawn only while the editor is open. Its clone carries over
 * the position alone, so a trigger built from a shape clones into a bare one.
 */
#include "world/Trigger.h"

#include "objects/GameSession.h"
#include "world/SceneryParts.h"

namespace Vantri::Objects
{

using namespace SceneryParts;

Trigger::Trigger(float x, float y)
{
    name = "Trigger";
    Place(*this, x, y);
}

Trigger::Trigger(const Shape& shape, float x, float y)
{
    TakeShape(shape, x, y);
}

GameObject* Trigger::Clone() const
{
    const glm::vec3 p = PositionOf(this);
    return new Trigger(p.x, p.y);
}

void Trigger::Update()
{
    UpdateComponents();
    // A designer places triggers; a player must never see them.
    if (GameSession::Current().editorOpen)
    {
        Draw();
    }
    AdvanceCooldown();
}

} // namespace Vantri::Objects

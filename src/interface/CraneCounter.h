#pragma once
#include "interface/Counter.h"

namespace Vantri::Objects
{

/// Shows how many cranes the player has (`CraneCount`) beside a small Crane icon.
class CraneCounter : public Counter
{
public:
    CraneCounter(float x = 0.0f, float y = 0.0f);

    /// A counter at this one's position with its alignment; owned by the caller.
    GameObject* Clone() const override;

protected:
    int Count() const override;
    glm::vec2 IconScale() const override;
};

} // namespace Vantri::Objects

#pragma once
#include "interface/Counter.h"

namespace Vantri::Objects
{

/// Shows how many gold stars the player has (`StarCount`) beside a small Gold icon.
class StarCounter : public Counter
{
public:
    StarCounter(float x = 0.0f, float y = 0.0f);

    /// A counter at this one's position with its alignment; owned by the caller.
    GameObject* Clone() const override;

protected:
    int Count() const override;
    glm::vec2 IconScale() const override;
};

} // namespace Vantri::Objects

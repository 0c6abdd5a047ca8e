#pragma once
#include <vector>

#include "graphics/DrawTarget.h"
#include "objects/GameObject.h"

namespace Vantri
{
class GraphicsManager;
}

namespace Vantri::Objects::HUD
{

/// The colours of a lost heart: three dark greys, filled by the first health display built.
inline std::vector<Colour> EmptyHeartColours;

/// The player's hearts in screen space: five copies of the "Heart" model in a row from the object's
/// position, as many in colour as the player has health and the rest grey, on a paper panel that keeps them
/// and the counters below readable over any background. Building one gives the player full health.
class Health : public GameObject
{
public:
    /// A display at (x, y); sets the player's health to 5.
    Health(float x = 0.0f, float y = 0.0f);

    /// A display at the origin (which also restores full health); owned by the caller.
    GameObject* Clone() const override;
    /// Clamps the health to at most 5 (a count taken below 0 counts as above 5) and draws the hearts.
    void Update() override;

    static constexpr int heartCount = 5;
    /// Distance between two hearts, in heart widths.
    static constexpr float spacing = 2.2f;

private:
    /// The paper panel behind the hearts and counters, from the display's corner at (x, y) in screen units,
    /// "panel width" by "panel height" (0 for none); marks it so world texts keep clear of it.
    void DrawPanel(GraphicsManager& graphics, float x, float y);
};

} // namespace Vantri::Objects::HUD

#pragma once
#include <glm/vec3.hpp>

#include "interface/Button.h"

namespace Vantri
{
class MouseEvent;
}

namespace Vantri::Objects
{

/// A horizontal volume slider bound to the audio group named by "setting" ("music", "ambience", "sfx"):
/// a click on it grabs the handle, which follows the mouse until the left button is released. The volume
/// "max value" * "current percent" is applied every frame.
class Slider : public Button
{
public:
    /// Where the handle's centre can go: `low` at 0 %, `high` at 100 %.
    struct Travel
    {
        float low = 0.0f;
        float high = 0.0f;
    };

    /// A slider at (x, y) with the model "Slider" and a 1 x 1 collider that never collides.
    Slider(float x = 0.0f, float y = 0.0f);
    /// Stops listening for the release.
    ~Slider() override;

    /// A slider at this one's position with its percent, maximum and setting, listening for the release;
    /// owned by the caller.
    GameObject* Clone() const override;
    /// First frame: the percent from the group's volume. Then the handle follows a grab, the four pieces
    /// are drawn and the volume is applied.
    void Update() override;
    /// A click on this slider grabs the handle.
    void OnClicked(GameObjectClickedEvent& event) override;
    /// A released left button lets the handle go.
    void OnMouse(const MouseEvent& event);
    /// One step of the handle to the left (`direction` < 0) or right (> 0), from the keyboard or a pad.
    void Nudge(int direction);

    /// The handle's travel for a box from `left` to `right` (world x, already scaled) and height `height`.
    static Travel TravelOf(float left, float right, float height);
    /// The percent (0 to 1) the handle shows at world x `mx`: clamped into the travel.
    static float PercentAt(float mx, const Travel& travel);
    /// The volume of the group `setting`, or a negative value when it names none.
    static float VolumeOf(const std::string& setting);
    /// Sets the volume of the group `setting` (a negative volume is not applied).
    static void ApplyVolume(const std::string& setting, float volume);

    bool grabbed = false;
    bool initialised = false;

private:
    void DrawPieces(const glm::vec3& position, const glm::vec3& scale, float left, float right);
};

} // namespace Vantri::Objects

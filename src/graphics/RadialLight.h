#pragma once
#include "graphics/LightSource.h"

namespace Vantri::Objects
{

/// A point light shining in all directions. In the game it does nothing at all; while the editor is open
/// it shows its model and a fan of green rays as long as its reach, "deltaangle" radians apart.
class RadialLight : public LightSource
{
public:
    RadialLight(float x = 0.0f, float y = 0.0f, const Colour& lightColour = Colour(1.0f),
                float deltaAngle = 0.3926991f);

    /// A light at this one's position with its colour and "deltaangle", and every entry of its falloff
    /// table written over the new light's own; owned by the caller.
    GameObject* Clone() const override;
    /// Nothing while the editor is closed; otherwise the model and the rays.
    void Update() override;

    /// The colour at `point`, from its distance and direction from the light.
    Colour LightAtPoint(const glm::vec3& point) override;
    /// The light's colour with the falloff table's intensity at `distance` as its alpha.
    Colour LightAtDistance(float distance, float angle) override;

    /// The length of the drawn rays: the table's largest distance, or 10 for an empty table.
    float Reach() const;
    /// The angle between two drawn rays: "deltaangle", but never below 0.031415902 (at most 200 rays).
    float RayStep();
    /// How many rays the editor draws: one at 0 and one every `RayStep` below a full turn.
    int RayCount();
};

} // namespace Vantri::Objects

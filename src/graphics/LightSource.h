#pragma once
#include <map>

#include <glm/vec3.hpp>

#include "graphics/DrawTarget.h"
#include "objects/GameObject.h"

namespace Vantri::Objects
{

/// A game object that stands for a light: a colour and a falloff table from distance to intensity. The
/// renderer draws flat colours and does not shade with lights; they are placed for the editor's sake.
class LightSource : public GameObject
{
public:
    /// A light of `lightColour` whose intensity falls from 1 at distance 0 to 0 at distance 20.
    explicit LightSource(const Colour& lightColour);

    /// The light's colour at the world point `point`.
    virtual Colour LightAtPoint(const glm::vec3& point) = 0;
    /// The light's colour `distance` away from it in the direction `angle` (radians).
    virtual Colour LightAtDistance(float distance, float angle) = 0;

    /// The falloff table's intensity at `distance`: linear between entries, the end entries' values
    /// beyond them, 0 for an empty table or a distance that is not a number.
    float IntensityAt(float distance) const;

    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::map<float, float> falloff;
};

} // namespace Vantri::Objects

#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "graphics/DrawTarget.h"
#include "objects/Component.h"

namespace Vantri::Objects::Components
{

/// One particle as drawing sees it: a position and two angles (radians), the first for the cosine entries
/// and the second for the sine entries of its rotation.
struct Particle
{
    float x = 0.0f;
    float y = 0.0f;
    float angle1 = 0.0f;
    float angle2 = 0.0f;
};

/// Draws a list of particles around its owner, each the triangle of the first three shape points, placed
/// by the particle and then by the owner's transform, on layer 2.
class ParticleEmitter : public Component<ParticleEmitter>
{
public:
    /// An emitter with no particles, no shape and a transparent colour.
    explicit ParticleEmitter(GameObject* owner);

    /// Draws every particle in order (nothing without a graphics manager or with fewer than 3 shape points).
    void Update() override;

    std::string emitterName;
    std::vector<Particle> particles;
    std::vector<glm::vec2> shape;
    Colour colour{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Vantri::Objects::Components

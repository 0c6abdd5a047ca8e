/*
 * Draws the emitter's particles as copies of one triangle in one colour. Update builds a matrix
 * per particle and combines it with the owner's, which is fetched once since all particles share
 * it.
 */
#include "graphics/ParticleEmitter.h"

#include <cmath>

#include "graphics/GraphicsManager.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace Vantri::Objects::Components
{

namespace
{
constexpr std::int32_t particleLayer = 2;
const Colour outlineRed{1.0f, 0.0f, 0.0f, 1.0f};
} // namespace

ParticleEmitter::ParticleEmitter(GameObject* owner_) : Component(owner_, "ParticleEmitter") {}

void ParticleEmitter::Update()
{
    GraphicsManager* graphics = GraphicsManager::Find();
    if (!graphics || particles.empty() || shape.size() < 3)
    {
        return;
    }
    Transform* transform = GetTransform(owner);
    const Matrix4 ownerMatrix = transform ? Expand(transform->GetMatrix()) : Matrix4();
    for (const Particle& particle : particles)
    {
        Matrix4 r;
        // A pure rotation only when both angles agree: angle1 = 0 with angle2 = pi/2 gives 1, 1,
        // -1, 1, which also enlarges by the square root of 2.
        r[0] = std::cos(particle.angle1);
        r[1] = std::sin(particle.angle2);
        r[3] = particle.x;
        r[4] = -std::sin(particle.angle2);
        r[5] = std::cos(particle.angle1);
        r[7] = particle.y;
        graphics->DrawPolygonTriangle(shape, colour, Multiply(ownerMatrix, r), particleLayer, false, false,
                                      outlineRed);
    }
}

} // namespace Vantri::Objects::Components

#include "graphics/RadialLight.h"

#include <cmath>

#include "graphics/EditorLink.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Model.h"
#include "objects/Transform.h"

namespace Vantri::Objects
{

using namespace Components;

namespace
{
const char* const stepKey = "deltaangle";
constexpr float smallestStep = 0.031415902f; // a finer fan would only be a green disc
constexpr float fullTurn = 6.28318f;
constexpr float emptyTableReach = 10.0f;
const Colour rayGreen{0.0f, 1.0f, 0.0f, 1.0f};
} // namespace

RadialLight::RadialLight(float x, float y, const Colour& lightColour, float deltaAngle)
    : LightSource(lightColour)
{
    name = "RadialLight";
    TransformData placement;
    placement.SetPosition(x, y);
    AddComponent<Transform>(placement);
    AddComponent<Model>("Light");
    GetFloat(stepKey) = deltaAngle;
}

GameObject* RadialLight::Clone() const
{
    const Transform* transform = GetTransform(this);
    const glm::vec3 p = transform ? transform->GetPosition() : glm::vec3(0.0f);
    const auto step = floats.find(stepKey);
    auto* copy = new RadialLight(p.x, p.y, colour, step == floats.end() ? 0.0f : step->second);
    if (copy)
    {
        for (const auto& [distance, intensity] : falloff)
        {
            copy->falloff[distance] = intensity;
        }
    }
    return copy;
}

float RadialLight::Reach() const
{
    return falloff.empty() ? emptyTableReach : falloff.rbegin()->first;
}

float RadialLight::RayStep()
{
    const float step = GetFloat(stepKey);
    return step > smallestStep ? step : smallestStep; // not a number takes the floor too
}

int RadialLight::RayCount()
{
    const float step = RayStep();
    int count = 0;
    // Each angle is a multiple of the step, never a running sum, so rounding cannot add a ray.
    while (static_cast<float>(count) * step < fullTurn)
    {
        ++count;
    }
    return count;
}

void RadialLight::Update()
{
    // The renderer does not shade with lights: in the game this light is nothing at all.
    if (!EditorLink::EditorOpen())
    {
        return;
    }
    Draw();
    GraphicsManager* graphics = GraphicsManager::Find();
    const Transform* transform = GetTransform(this);
    if (!graphics || !transform)
    {
        return;
    }
    const glm::vec3 p = transform->GetPosition();
    const float reach = Reach();
    const float step = RayStep();
    const int count = RayCount();
    for (int i = 0; i < count; ++i)
    {
        graphics->DrawRay(p.x, p.y, reach, static_cast<float>(i) * step, rayGreen);
    }
}

Colour RadialLight::LightAtPoint(const glm::vec3& point)
{
    const Transform* transform = GetTransform(this);
    const glm::vec3 p = transform ? transform->GetPosition() : glm::vec3(0.0f);
    const float dx = point.x - p.x;
    const float dy = point.y - p.y;
    return LightAtDistance(std::hypot(dx, dy), std::atan2(dy, dx));
}

Colour RadialLight::LightAtDistance(float distance, float /*angle*/)
{
    Colour light = colour;
    light.a = IntensityAt(distance); // a radial light is the same in every direction
    return light;
}

} // namespace Vantri::Objects

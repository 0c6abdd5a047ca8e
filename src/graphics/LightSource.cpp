/*
 * Gives a light a distance-to-intensity table and reads it by linear interpolation.
 */
#include "graphics/LightSource.h"

#include <cmath>

namespace Vantri::Objects
{

LightSource::LightSource(const Colour& lightColour) : colour(lightColour)
{
    falloff[0.0f] = 1.0f;
    falloff[20.0f] = 0.0f;
}

float LightSource::IntensityAt(float distance) const
{
    if (falloff.empty() || std::isnan(distance))
    {
        return 0.0f;
    }
    // Finds the first entry at or beyond the distance: with the constructor's table, 5 lies
    // between 0 and 20, so t is 0.25 and the result 0.75.
    const auto above = falloff.lower_bound(distance);
    if (above == falloff.begin())
    {
        return above->second;
    }
    if (above == falloff.end())
    {
        return falloff.rbegin()->second;
    }
    const auto below = std::prev(above);
    const float t = (distance - below->first) / (above->first - below->first);
    return below->second + t * (above->second - below->second);
}

} // namespace Vantri::Objects

/*
 * Scales 16-bit samples by a gain, one value at a time or over a whole buffer, which is
 * overwritten with the result.
 */
#include "SampleGain.h"

#include <cmath>
#include <limits>

namespace Vantri::AudioManager
{

std::int16_t ScaleSample(std::int16_t sample, float gain)
{
    constexpr float top = std::numeric_limits<std::int16_t>::max();
    constexpr float bottom = std::numeric_limits<std::int16_t>::min();
    const float scaled = static_cast<float>(sample) * gain;
    // Zero times an infinite gain is NaN too; NaN fails both comparisons below, so it must be
    // caught first.
    if (std::isnan(scaled))
    {
        return 0;
    }
    if (scaled >= top)
    {
        return std::numeric_limits<std::int16_t>::max();
    }
    if (scaled <= bottom)
    {
        return std::numeric_limits<std::int16_t>::min();
    }
    return static_cast<std::int16_t>(std::lrint(scaled));
}

void ScaleSamples(std::int16_t* samples, std::size_t count, float gain)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        samples[i] = ScaleSample(samples[i], gain);
    }
}

} // namespace Vantri::AudioManager

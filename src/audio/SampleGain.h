#pragma once

#include <cstddef>
#include <cstdint>

// Gain for signed 16-bit samples. The mixer's own channel volume cannot
// go above unity, and the game's volumes do (sliders reach 10), so the
// audio layer scales samples itself and clips at full scale.
namespace Vantri::AudioManager
{

/// Returns sample * gain rounded to nearest and clipped to [-32768, 32767]; a NaN gain gives 0.
std::int16_t ScaleSample(std::int16_t sample, float gain);
/// Applies ScaleSample to each of the count samples in place.
void ScaleSamples(std::int16_t* samples, std::size_t count, float gain);

} // namespace Vantri::AudioManager

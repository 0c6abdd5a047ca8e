#pragma once

namespace Vantri
{

/// Seeds the C generator with the calendar time in seconds; called once at start-up.
void SeedRandom();
/// Seeds the C generator with `seed`, so the same run draws the same numbers.
void SeedRandom(unsigned seed);
/// Uniform over [min, max] inclusive for min <= max.
int RandomInt(int min, int max);
/// In [min, max] inclusive.
float RandomFloat(float min, float max);

} // namespace Vantri

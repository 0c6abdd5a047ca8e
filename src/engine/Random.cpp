#include "engine/Random.h"

#include <cstdlib>
#include <ctime>

namespace Vantri
{

// The game's formulas assume a 15-bit generator; glibc's rand() is 31 bits, so keep its low 15 bits.
static int Rand15()
{
    return std::rand() & 0x7FFF;
}

void SeedRandom()
{
    SeedRandom(static_cast<unsigned>(std::time(nullptr)));
}

void SeedRandom(unsigned seed)
{
    std::srand(seed);
}

int RandomInt(int min, int max)
{
    if (max < min)
    {
        return min; // an empty range would divide by zero
    }
    return min + Rand15() % (max - min + 1);
}

float RandomFloat(float min, float max)
{
    return static_cast<float>(Rand15()) / 32767.0f * (max - min) + min;
}

} // namespace Vantri

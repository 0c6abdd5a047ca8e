#include "audio/SampleGain.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace
{

using Vantri::AudioManager::ScaleSample;
using Vantri::AudioManager::ScaleSamples;

struct GainCase
{
    std::int16_t sample;
    float gain;
    std::int16_t expected;
};

TEST(SampleGain, ScalesRoundsAndClipsAtFullScale)
{
    const GainCase cases[] = {
        {1000, 1.0f, 1000},     // unity leaves the sample alone
        {1000, 0.0f, 0},        // muted
        {1000, 0.5f, 500},      // attenuated
        {-1000, 1.1f, -1100},   // the start-up ambience gain amplifies
        {100, 10.0f, 1000},     // slider maximum
        {16000, 2.0f, 32000},   // amplified, still in range
        {30000, 2.0f, 32767},   // clips at the top
        {-30000, 2.0f, -32768}, // clips at the bottom
        {32767, 1.1f, 32767},   // full scale stays full scale
        {-32768, 1.0f, -32768},
        {999, 0.3f, 300}, // 299.7 rounds, not truncates
        {-999, 0.3f, -300},
        {-1000, -1.0f, 1000},   // a negative track volume inverts
        {-32768, -1.0f, 32767}, // and clips when inverting the bottom
        {1000, std::numeric_limits<float>::infinity(), 32767},
        {1000, std::numeric_limits<float>::quiet_NaN(), 0},
        {0, std::numeric_limits<float>::infinity(), 0},
    };
    for (const GainCase& c : cases)
    {
        EXPECT_EQ(ScaleSample(c.sample, c.gain), c.expected) << "sample " << c.sample << " gain " << c.gain;
    }
}

TEST(SampleGain, BufferScalesEachSampleAndStopsAtCount)
{
    std::array<std::int16_t, 5> buffer{20000, -20000, 100, 0, 7};
    ScaleSamples(buffer.data(), 4, 2.0f);
    const std::array<std::int16_t, 5> expected{32767, -32768, 200, 0, 7};
    EXPECT_EQ(buffer, expected);

    ScaleSamples(buffer.data(), 0, 0.0f);
    EXPECT_EQ(buffer, expected);
}

} // namespace

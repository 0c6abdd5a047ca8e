#include "audio/OggStream.h"
#include "audio/AudioManager.h"
#include "engine/AssetRoot.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

namespace Audio = Vantri::AudioManager;
using Audio::OggStream;

constexpr int rate = 44100;
constexpr int channels = 2;
constexpr std::size_t frameBytes = channels * sizeof(std::int16_t);

class OggStreamTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Vantri::ChangeToAssetRoot(); }

    /// Reads `bytes` bytes from `stream` in reads of `block` bytes; the byte count that was sound goes to
    /// `sound`.
    static std::vector<std::uint8_t> ReadIn(OggStream& stream, std::size_t bytes, std::size_t block,
                                            std::size_t* sound = nullptr)
    {
        std::vector<std::uint8_t> out(bytes);
        std::size_t total = 0;
        for (std::size_t at = 0; at < bytes; at += block)
        {
            total += stream.Read(out.data() + at, std::min(block, bytes - at));
        }
        if (sound != nullptr)
        {
            *sound = total;
        }
        return out;
    }

    /// The number of sample frames in the file, as the reference decoder counts them.
    static long SourceFrames(const std::string& path)
    {
        OggVorbis_File file;
        if (ov_fopen(path.c_str(), &file) != 0)
        {
            return -1;
        }
        const long frames = static_cast<long>(ov_pcm_total(&file, -1));
        ov_clear(&file);
        return frames;
    }
};

struct FormatCase
{
    int rate;
    int channels;
};

TEST_F(OggStreamTest, DecodesAWholeFileToTheAskedRateAndChannels)
{
    const std::string path = Audio::EffectPath(51);
    const long source = SourceFrames(path);
    ASSERT_GT(source, 0) << path;
    const FormatCase cases[] = {{44100, 2}, {22050, 1}, {48000, 2}, {44100, 1}};
    for (const FormatCase& c : cases)
    {
        const std::vector<std::uint8_t> samples = OggStream::DecodeFile(path, c.rate, c.channels);
        const double expected = static_cast<double>(source) * c.rate / 22050.0;
        const double frames = static_cast<double>(samples.size()) / (c.channels * sizeof(std::int16_t));
        EXPECT_EQ(samples.size() % (c.channels * sizeof(std::int16_t)), 0u) << c.rate << "/" << c.channels;
        // SDL's converter drops the fraction of a frame at each block it resamples by an uneven ratio
        // (about a frame in a thousand); whole ratios come out exact but for the filter's last frames.
        const double slack = std::max(8.0, expected * 0.001);
        EXPECT_NEAR(frames, expected, slack) << c.rate << "/" << c.channels;
    }
}

TEST_F(OggStreamTest, TheSamplesDoNotDependOnHowTheyAreRead)
{
    // Two tracks that loop in step must give the same samples whatever blocks the mixer asks for.
    const Audio::EncodedFile file = OggStream::ReadFile(Audio::MusicPath(0));
    ASSERT_TRUE(file);
    const auto big = OggStream::Open(file, rate, channels, true);
    const auto small = OggStream::Open(file, rate, channels, true);
    ASSERT_TRUE(big && small);
    const std::size_t bytes = 3 * rate * frameBytes;
    const std::vector<std::uint8_t> inBig = ReadIn(*big, bytes, 4096);
    const std::vector<std::uint8_t> inSmall = ReadIn(*small, bytes, 1000);
    EXPECT_TRUE(inBig == inSmall);
    EXPECT_TRUE(std::any_of(inBig.begin(), inBig.end(), [](std::uint8_t b) { return b != 0; }));
}

TEST_F(OggStreamTest, ALoopingStreamRunsOnFromItsFirstSampleAndAPlainOneEnds)
{
    const Audio::EncodedFile file = OggStream::ReadFile(Audio::AmbiencePath(0));
    ASSERT_TRUE(file);
    const auto once = OggStream::Open(file, rate, channels, false);
    ASSERT_TRUE(once);
    std::size_t length = 0;
    const std::size_t room = 20 * rate * frameBytes; // the file is 12 s long
    ReadIn(*once, room, 4096, &length);
    EXPECT_TRUE(once->Finished());
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, room);

    const auto looping = OggStream::Open(file, rate, channels, true);
    std::size_t sound = 0;
    const std::vector<std::uint8_t> twice = ReadIn(*looping, 2 * length, 4096, &sound);
    EXPECT_EQ(sound, 2 * length);
    EXPECT_FALSE(looping->Finished());
    // Away from the seam, where the converter's filter sees only one pass, the second pass repeats the
    // first exactly: the loop neither drops nor repeats a sample.
    const std::size_t from = 8192;
    const std::size_t span = 65536;
    EXPECT_TRUE(std::equal(twice.begin() + from, twice.begin() + from + span, twice.begin() + length + from));
}

TEST_F(OggStreamTest, WhatIsNotOggVorbisDoesNotOpenAndATruncatedFileGivesWhatItHolds)
{
    const auto bytes = [](std::string text)
    { return std::make_shared<const std::vector<unsigned char>>(text.begin(), text.end()); };
    EXPECT_FALSE(OggStream::Open(nullptr, rate, channels, true));
    EXPECT_FALSE(OggStream::Open(bytes(""), rate, channels, true));
    EXPECT_FALSE(OggStream::Open(bytes("OggS but not really a vorbis stream"), rate, channels, true));
    EXPECT_TRUE(OggStream::DecodeFile("./Assets/Audio/no_such_file.ogg", rate, channels).empty());

    const Audio::EncodedFile whole = OggStream::ReadFile(Audio::MusicPath(2));
    ASSERT_TRUE(whole);
    const auto half = std::make_shared<const std::vector<unsigned char>>(whole->begin(),
                                                                         whole->begin() + whole->size() / 2);
    const std::size_t full = OggStream::DecodeFile(Audio::MusicPath(2), rate, channels).size();
    const auto once = OggStream::Open(half, rate, channels, false);
    ASSERT_TRUE(once);
    std::size_t part = 0;
    ReadIn(*once, full, 4096, &part);
    EXPECT_TRUE(once->Finished());
    EXPECT_GT(part, full / 4);
    EXPECT_LT(part, full);

    // Looping, the truncated file runs from what it holds straight back to its start.
    const auto looping = OggStream::Open(half, rate, channels, true);
    ASSERT_TRUE(looping);
    std::size_t sound = 0;
    ReadIn(*looping, 3 * part, 4096, &sound);
    EXPECT_EQ(sound, 3 * part);
    EXPECT_FALSE(looping->Finished());
}

} // namespace

namespace
{

TEST(OggStreamFiles, ReadingGivesTheFileByteForByteAndNothingForWhatIsNoFile)
{
    Vantri::ChangeToAssetRoot();
    const std::string path = Audio::MusicPath(0);
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> expected((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    const Audio::EncodedFile read = OggStream::ReadFile(path);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == expected);

    EXPECT_FALSE(OggStream::ReadFile("./Assets/Audio/no_such_file.ogg"));
    const std::string empty = testing::TempDir() + "empty.ogg";
    std::ofstream(empty, std::ios::binary).flush();
    const Audio::EncodedFile nothing = OggStream::ReadFile(empty);
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->empty());
    std::remove(empty.c_str());
}

} // namespace

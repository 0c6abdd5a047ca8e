#include "audio/AudioManager.h"
#include "audio/OggStream.h"
#include "engine/AssetRoot.h"
#include "support/TempFolder.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace
{

namespace Audio = Vantri::AudioManager;
namespace fs = std::filesystem;

using Samples = std::vector<std::int16_t>;
using PassRecord = std::map<std::uint64_t, Samples>; // pass number -> what one channel played in it

// Runs on SDL's dummy driver: a real mixer with a real mixing thread, no speakers.
class AudioLoadingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { root = Vantri::ChangeToAssetRoot(); }

    void SetUp() override
    {
        ASSERT_EQ(chdir(root.c_str()), 0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio::Init();
        ASSERT_FALSE(Audio::IsSilent()) << SDL_GetError();
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    }

    void TearDown() override
    {
        Audio::Shutdown();
        ASSERT_EQ(chdir(root.c_str()), 0);
    }

    Samples Decoded(const std::string& path) const
    {
        const std::vector<std::uint8_t> bytes = Audio::OggStream::DecodeFile(path, rate, channels);
        Samples samples(bytes.size() / sizeof(std::int16_t));
        std::copy(bytes.begin(), bytes.begin() + static_cast<long>(samples.size() * sizeof(std::int16_t)),
                  reinterpret_cast<std::uint8_t*>(samples.data()));
        return samples;
    }

    static std::string root;
    int rate = 0;
    int channels = 0;
};

std::string AudioLoadingTest::root;

TEST_F(AudioLoadingTest, AnEffectAskedForBeforeItIsDecodedSoundsOnItsChannelOnceReady)
{
    Audio::LoadAll();
    Audio::ToggleEffectsPause(); // paused channels stay busy, so nothing ends mid-test
    const std::size_t decodedBytes = Decoded(Audio::EffectPath(51)).size() * sizeof(std::int16_t);
    ASSERT_GT(decodedBytes, 0u);

    Audio::PlayEffect(51);
    const int channel = Audio::GetEffectChannel(51);
    ASSERT_NE(channel, Audio::NoChannel);
    EXPECT_TRUE(Audio::IsChannelPlaying(channel)); // the channel is taken at once...
    ASSERT_NE(Mix_GetChunk(channel), nullptr);
    EXPECT_NE(Mix_GetChunk(channel)->alen, decodedBytes); // ...and holds silence meanwhile

    EXPECT_TRUE(Audio::IsEffectLoaded(51)); // waits for the loader
    Audio::Update();
    EXPECT_EQ(Audio::GetEffectChannel(51), channel);
    ASSERT_NE(Mix_GetChunk(channel), nullptr);
    EXPECT_EQ(Mix_GetChunk(channel)->alen, decodedBytes);
    EXPECT_NE(Mix_Paused(channel), 0) << "the group's pause carries over to the real sound";

    // Once decoded, a play starts the sound itself.
    Audio::PlayEffect(51);
    const int second = Audio::GetEffectChannel(51);
    ASSERT_NE(second, Audio::NoChannel);
    EXPECT_NE(second, channel);
    EXPECT_EQ(Mix_GetChunk(second), Mix_GetChunk(channel));
}

TEST_F(AudioLoadingTest, MissingOrBrokenFilesStaySilentAndBrokenOnesAreNamed)
{
    TestSupport::TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    folder.Write("Assets/Audio/Sounds/sfx_collectable_crane1.ogg", "this is not a sound");
    folder.Write("Assets/Audio/Music/mus_pause.ogg", "OggS and then nothing useful");
    fs::copy_file(Audio::MusicPath(0), folder / "Assets/Audio/Music/mus_full.ogg");
    ASSERT_EQ(chdir(folder.path.c_str()), 0);

    testing::internal::CaptureStderr();
    Audio::LoadAll();
    Audio::PlayEffect(1); // missing: nothing at all
    EXPECT_EQ(Audio::GetEffectChannel(1), Audio::NoChannel);
    EXPECT_FALSE(Audio::IsEffectLoaded(1));

    Audio::PlayEffect(0); // broken: known only once decoded, then its channel stops
    const int channel = Audio::GetEffectChannel(0);
    ASSERT_NE(channel, Audio::NoChannel);
    EXPECT_FALSE(Audio::IsEffectLoaded(0));
    Audio::Update();
    EXPECT_FALSE(Audio::IsChannelPlaying(channel));
    Audio::PlayEffect(0);
    EXPECT_EQ(Mix_Playing(-1), 0);

    Audio::PlayMusic(1);
    EXPECT_FALSE(Audio::IsMusicPlaying(1));
    EXPECT_FALSE(Audio::IsMusicLoaded(1));
    EXPECT_FALSE(Audio::IsMusicLoaded(2));
    EXPECT_TRUE(Audio::IsMusicLoaded(0));
    Audio::PlayMusic(0);
    EXPECT_TRUE(Audio::IsMusicPlaying(0));
    const std::string said = testing::internal::GetCapturedStderr();

    for (const char* name : {"sfx_collectable_crane1.ogg", "mus_pause.ogg"})
    {
        const auto first = said.find(name);
        EXPECT_NE(first, std::string::npos) << name << " in: " << said;
        EXPECT_EQ(said.find(name, first + 1), std::string::npos) << name << " said once, in: " << said;
    }
    EXPECT_EQ(said.find("crane2"), std::string::npos) << "a missing file is not an error: " << said;
}

/// Records what the mixer plays on chosen channels, pass by pass: a post-mix hook numbers the passes, and
/// an effect registered after the manager's own copies each channel's buffer as it will be mixed.
class MixRecorder
{
public:
    MixRecorder() { Mix_SetPostMix(&MixRecorder::CountPass, this); }
    ~MixRecorder() { Mix_SetPostMix(nullptr, nullptr); }
    MixRecorder(const MixRecorder&) = delete;
    MixRecorder& operator=(const MixRecorder&) = delete;

    void Listen(int channel) { Mix_RegisterEffect(channel, &MixRecorder::Record, nullptr, this); }

    /// Waits until `count` more passes were mixed; false if the mixer stalls for seconds.
    bool WaitPasses(std::uint64_t count)
    {
        std::unique_lock<std::mutex> guard(lock);
        const std::uint64_t until = passes + count;
        return mixed.wait_for(guard, std::chrono::seconds(10), [&] { return passes >= until; });
    }

    std::map<int, PassRecord> Take()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return played;
    }

private:
    static void CountPass(void* self, Uint8* /*stream*/, int /*length*/)
    {
        auto& recorder = *static_cast<MixRecorder*>(self);
        {
            const std::lock_guard<std::mutex> guard(recorder.lock);
            ++recorder.passes;
        }
        recorder.mixed.notify_all();
    }

    static void Record(int channel, void* stream, int length, void* self)
    {
        auto& recorder = *static_cast<MixRecorder*>(self);
        const auto* samples = static_cast<const std::int16_t*>(stream);
        const std::lock_guard<std::mutex> guard(recorder.lock);
        Samples& pass = recorder.played[channel][recorder.passes];
        pass.insert(pass.end(), samples, samples + static_cast<std::size_t>(length) / sizeof(std::int16_t));
    }

    std::mutex lock;
    std::condition_variable mixed;
    std::uint64_t passes = 0;
    std::map<int, PassRecord> played;
};

/// Follows one channel's recording through its track: a silent pass holds the track's place, any other
/// pass must carry on exactly where the track left off. Returns the track position (in samples) at the
/// start of each recorded pass.
std::map<std::uint64_t, std::size_t> FollowTrack(const PassRecord& record, const Samples& track)
{
    std::map<std::uint64_t, std::size_t> positions;
    std::size_t position = 0;
    for (const auto& [pass, samples] : record)
    {
        positions[pass] = position;
        const bool silent =
            std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
        if (silent)
        {
            continue;
        }
        const bool continues =
            position + samples.size() <= track.size() &&
            std::equal(samples.begin(), samples.end(), track.begin() + static_cast<long>(position));
        EXPECT_TRUE(continues) << "pass " << pass << " does not carry on from sample " << position;
        if (!continues)
        {
            break;
        }
        position += samples.size();
    }
    return positions;
}

TEST_F(AudioLoadingTest, MusicTracksStartedInOneFrameBeginOnTheSameSampleAndPauseTogether)
{
    Audio::LoadAll();
    MixRecorder recorder;
    Audio::PlayMusic(0);
    const int full = Audio::GetMusicChannel(0);
    ASSERT_NE(full, Audio::NoChannel);
    recorder.Listen(full);
    // A mixing pass runs between the two starts, as it may in the game: they must still begin together.
    ASSERT_TRUE(recorder.WaitPasses(2));
    Audio::PlayMusic(1);
    const int pause = Audio::GetMusicChannel(1);
    ASSERT_NE(pause, Audio::NoChannel);
    recorder.Listen(pause);
    ASSERT_TRUE(recorder.WaitPasses(2));
    Audio::Update();
    ASSERT_TRUE(recorder.WaitPasses(6));
    Audio::ToggleMusicPause();
    ASSERT_TRUE(recorder.WaitPasses(3));
    Audio::ToggleMusicPause();
    ASSERT_TRUE(recorder.WaitPasses(6));
    const std::map<int, PassRecord> played = recorder.Take();

    const auto fullAt = FollowTrack(played.at(full), Decoded(Audio::MusicPath(0)));
    const auto pauseAt = FollowTrack(played.at(pause), Decoded(Audio::MusicPath(1)));
    ASSERT_FALSE(pauseAt.empty());
    for (const auto& [pass, position] : pauseAt)
    {
        ASSERT_EQ(fullAt.count(pass), 1u) << "pass " << pass;
        EXPECT_EQ(fullAt.at(pass), position) << "pass " << pass;
    }
    // Both held silent before the update, and both played on for several passes after it.
    EXPECT_EQ(pauseAt.begin()->second, 0u);
    EXPECT_GE(pauseAt.rbegin()->second, static_cast<std::size_t>(8 * 1024 * channels));
}

} // namespace

/*
 * Drives the mixer's free functions through SDL_mixer's dummy output and checks volumes, fades,
 * channel allocation, pausing and loading, then repeats many calls with no device at all. The
 * functions share one process-wide state, so a test that needs sound has to run between Init and
 * Shutdown, which the main fixture does around its body. LoadAll must come before a play that
 * should be heard, and fades advance only when Update is called. The driver is chosen through an
 * environment variable that Init depends on, so it is set first. The last test runs in a child
 * process, because its exit path leaves the device open.
 */
#include "audio/AudioManager.h"
#include "engine/AssetRoot.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace
{

namespace Audio = Vantri::AudioManager;
namespace fs = std::filesystem;

// One row per volume group, holding plain function pointers, so a single loop can put the same
// checks to all three groups.
struct GroupApi
{
    const char* name;
    float (*getVolume)();
    void (*setVolume)(float);
    void (*togglePause)();
    bool (*isPaused)();
};

const GroupApi groups[] = {
    {"ambience", Audio::GetAmbienceVolume, Audio::SetAmbienceVolume, Audio::ToggleAmbiencePause,
     Audio::IsAmbiencePaused},
    {"music", Audio::GetMusicVolume, Audio::SetMusicVolume, Audio::ToggleMusicPause, Audio::IsMusicPaused},
    {"effects", Audio::GetEffectsVolume, Audio::SetEffectsVolume, Audio::ToggleEffectsPause,
     Audio::IsEffectsPaused},
};

// Runs on SDL's dummy driver: a real mixer with a real mixing thread, no speakers.
class AudioManagerTest : public ::testing::Test
{
protected:
    // Sound paths are relative to the game's folder, and tests start in the build folder.
    static void SetUpTestSuite() { Vantri::ChangeToAssetRoot(); }

    void SetUp() override
    {
        // SDL looks the driver name up when audio is initialised, so this must precede Init. The
        // last argument overwrites a value inherited from the shell.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio::Init();
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_FALSE(Audio::IsSilent()) << SDL_GetError();
    }

    void TearDown() override { Audio::Shutdown(); }
};

TEST_F(AudioManagerTest, GroupVolumesStartAtOneAndIgnoreNegatives)
{
    for (const GroupApi& group : groups)
    {
        SCOPED_TRACE(group.name);
        EXPECT_FLOAT_EQ(group.getVolume(), 1.0f);
        // Values above unity are kept as they are: 1.1 reads back as 1.1, and 10 is not clamped
        // either. The call with -1 must leave the earlier 1.1 in place, whereas 0 is an accepted
        // volume.
        group.setVolume(1.1f);
        EXPECT_FLOAT_EQ(group.getVolume(), 1.1f);
        group.setVolume(-1.0f);
        EXPECT_FLOAT_EQ(group.getVolume(), 1.1f);
        group.setVolume(10.0f);
        EXPECT_FLOAT_EQ(group.getVolume(), 10.0f);
        group.setVolume(0.0f);
        EXPECT_FLOAT_EQ(group.getVolume(), 0.0f);
    }
}

TEST_F(AudioManagerTest, FadeToZeroTakesApproachStepsThenStops)
{
    Audio::SetMusicVolume(1.0f);
    // A value other than the default shows at the end that fading the music left another group
    // alone.
    Audio::SetAmbienceVolume(0.6f);
    Audio::FadeMusicTo(0.0f);

    // Each step keeps 85%; the first step from at most 1/15 lands on 0.
    float expected = 1.0f;
    int updates = 0;
    // The cap of 100 keeps a fade that never reaches zero from hanging the run; the count check
    // below then fails instead.
    while (Audio::GetMusicVolume() > 0.0f && updates < 100)
    {
        Audio::Update();
        ++updates;
        // From 1.0, 17 steps of 0.85 give about 0.063, the first value under 1/15 (about 0.067),
        // so the 18th update lands on exactly 0. After 16 steps the volume is still about 0.074.
        expected = expected <= 1.0f / 15.0f ? 0.0f : expected * 0.85f;
        ASSERT_NEAR(Audio::GetMusicVolume(), expected, 1e-5f) << "update " << updates;
    }
    EXPECT_EQ(Audio::GetMusicVolume(), 0.0f);
    EXPECT_EQ(updates, 18);
    EXPECT_FLOAT_EQ(Audio::GetAmbienceVolume(), 0.6f);

    // The fade is over: a volume set now stays put.
    Audio::SetMusicVolume(0.5f);
    Audio::Update();
    EXPECT_FLOAT_EQ(Audio::GetMusicVolume(), 0.5f);
}

TEST_F(AudioManagerTest, FadeUpFromZeroSnapsAtNextUpdateThenStops)
{
    Audio::SetMusicVolume(0.0f);
    Audio::FadeMusicTo(1.0f);
    // Asking for a fade changes nothing by itself; the volume moves at the following Update.
    EXPECT_EQ(Audio::GetMusicVolume(), 0.0f);
    Audio::Update();
    EXPECT_EQ(Audio::GetMusicVolume(), 1.0f);

    // If the fade were still active, the next Update would pull 0.3 back towards 1.0.
    Audio::SetMusicVolume(0.3f);
    Audio::Update();
    EXPECT_FLOAT_EQ(Audio::GetMusicVolume(), 0.3f);
}

TEST_F(AudioManagerTest, EveryAssetFileExistsAndLoads)
{
    Audio::LoadAll();
    struct Table
    {
        std::string (*path)(int);
        bool (*isLoaded)(int);
        int count;
    };
    const Table tables[] = {
        {Audio::MusicPath, Audio::IsMusicLoaded, Audio::MusicCount},
        {Audio::AmbiencePath, Audio::IsAmbienceLoaded, Audio::AmbienceCount},
        {Audio::EffectPath, Audio::IsEffectLoaded, Audio::EffectCount},
    };
    for (const Table& table : tables)
    {
        for (int i = 0; i < table.count; ++i)
        {
            EXPECT_TRUE(fs::is_regular_file(table.path(i)))
                << table.path(i) << " from " << fs::current_path();
            EXPECT_TRUE(table.isLoaded(i)) << table.path(i);
        }
        // The count is the first index past the end, so it must read as not loaded rather than
        // reach outside the table.
        EXPECT_FALSE(table.isLoaded(table.count)) << table.path(table.count);
    }
}

TEST_F(AudioManagerTest, FullAndPauseMusicDecodeToTheSameLength)
{
    // The pause menu cross-fades between them, so they must loop in step.
    struct FreeChunk
    {
        // The chunks are released when the test body ends, before TearDown shuts the mixer down.
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    // Mix_LoadWAV converts to the opened device's format, so both lengths are byte counts in the
    // same format and can be compared directly. It needs the device that SetUp opened.
    const std::unique_ptr<Mix_Chunk, FreeChunk> full(Mix_LoadWAV(Audio::MusicPath(0).c_str()));
    const std::unique_ptr<Mix_Chunk, FreeChunk> pause(Mix_LoadWAV(Audio::MusicPath(1).c_str()));
    ASSERT_TRUE(full && pause) << Mix_GetError();
    EXPECT_GT(full->alen, 0u);
    EXPECT_EQ(full->alen, pause->alen);
}

TEST_F(AudioManagerTest, MusicLoopsOnItsOwnChannelsUntilStopped)
{
    Audio::LoadAll();
    Audio::PlayMusic(0);
    Audio::PlayMusic(1);
    const int full = Audio::GetMusicChannel(0);
    const int pause = Audio::GetMusicChannel(1);
    ASSERT_NE(full, Audio::NoChannel);
    ASSERT_NE(pause, Audio::NoChannel);
    EXPECT_NE(full, pause);
    EXPECT_TRUE(Audio::IsMusicPlaying(0));
    EXPECT_TRUE(Audio::IsMusicPlaying(1));
    // Index 2 was not started, while -1 and the count lie outside the table; all three must simply
    // report false.
    EXPECT_FALSE(Audio::IsMusicPlaying(2));
    EXPECT_FALSE(Audio::IsMusicPlaying(-1));
    EXPECT_FALSE(Audio::IsMusicPlaying(Audio::MusicCount));

    Audio::PlayAmbience(0);
    Audio::StopMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying(0));
    EXPECT_FALSE(Audio::IsMusicPlaying(1));
    EXPECT_FALSE(Audio::IsChannelPlaying(full));
    int ambienceStillPlaying = 0;
    // The ambience channel's number is not known here, so the playing channels are counted. With
    // both music tracks stopped, one must remain.
    for (int ch = 0; ch < 64; ++ch)
    {
        ambienceStillPlaying += Audio::IsChannelPlaying(ch) ? 1 : 0;
    }
    EXPECT_EQ(ambienceStillPlaying, 1);
}

TEST_F(AudioManagerTest, ChannelGainIsGroupVolumeTimesTrackVolume)
{
    Audio::LoadAll();
    Audio::SetAmbienceVolume(1.1f);
    Audio::PlayAmbience(3);
    Audio::PlayMusic(0);
    Audio::PlayMusic(1);
    // Track volumes are set after the plays because a play resets its channel to unity. The group
    // volume comes last, so the gain has to follow a later group change: 3.0 * 0.5 = 1.5 for track
    // 0, and 3.0 * 0 = 0 for track 1.
    Audio::SetMusicTrackVolume(1, 0.0f);
    Audio::SetMusicTrackVolume(0, 0.5f);
    Audio::SetMusicVolume(3.0f);

    EXPECT_FLOAT_EQ(Audio::GetChannelGain(Audio::GetMusicChannel(0)), 1.5f);
    EXPECT_FLOAT_EQ(Audio::GetChannelGain(Audio::GetMusicChannel(1)), 0.0f);

    // A new play starts its channel at unity again.
    Audio::StopMusic();
    Audio::PlayMusic(0);
    EXPECT_FLOAT_EQ(Audio::GetChannelGain(Audio::GetMusicChannel(0)), 3.0f);

    int ambience = Audio::NoChannel;
    // Ambience is found by elimination: track 1 was stopped and track 0 is excluded, so the one
    // other playing channel belongs to it.
    for (int ch = 0; ch < 64; ++ch)
    {
        if (Audio::IsChannelPlaying(ch) && ch != Audio::GetMusicChannel(0))
        {
            ambience = ch;
        }
    }
    EXPECT_FLOAT_EQ(Audio::GetChannelGain(ambience), 1.1f);
    EXPECT_EQ(Audio::GetChannelGain(-1), 0.0f);
}

// Replaying an effect must not cut off the first play. Both channels stay busy, and the lookup
// reports the newer one.
TEST_F(AudioManagerTest, EffectPlayedTwiceOverlapsAndKeepsTheSecondChannel)
{
    Audio::LoadAll();
    Audio::ToggleEffectsPause(); // paused channels stay busy, so nothing ends mid-test
    Audio::PlayEffect(51);
    const int first = Audio::GetEffectChannel(51);
    Audio::PlayEffect(51);
    const int second = Audio::GetEffectChannel(51);

    ASSERT_NE(first, Audio::NoChannel);
    ASSERT_NE(second, Audio::NoChannel);
    EXPECT_NE(first, second);
    EXPECT_TRUE(Audio::IsChannelPlaying(first));
    EXPECT_TRUE(Audio::IsChannelPlaying(second));
}

TEST_F(AudioManagerTest, BusyGroupGivesTheOldestChannelToTheNewPlay)
{
    Audio::LoadAll();
    // Pausing first stops short effects from finishing and freeing their channels, which would let
    // a reused channel be one that is not the oldest.
    Audio::ToggleEffectsPause();
    Audio::PlayEffect(0);
    const int oldest = Audio::GetEffectChannel(0);
    ASSERT_NE(oldest, Audio::NoChannel);

    // Fill the group until a channel comes round again: it must be the oldest.
    std::set<int> used{oldest};
    int effect = 1;
    for (; effect < Audio::EffectCount; ++effect)
    {
        Audio::PlayEffect(effect);
        // The insert reports false when the channel is already in the set. In a group of N
        // channels, effects 0 to N-1 fill it and effect N ends the loop.
        if (!used.insert(Audio::GetEffectChannel(effect)).second)
        {
            break;
        }
    }
    // Without a repeat the loop runs off the end and effect equals EffectCount, which would be a
    // bad index for the checks below.
    ASSERT_LT(effect, Audio::EffectCount) << "the effects group never filled up";
    EXPECT_EQ(Audio::GetEffectChannel(effect), oldest);
    // Effect 0 lost its channel to the new play, so its lookup must no longer name it; effect 1,
    // the next oldest, keeps its own.
    EXPECT_EQ(Audio::GetEffectChannel(0), Audio::NoChannel);
    EXPECT_NE(Audio::GetEffectChannel(1), Audio::NoChannel);
}

TEST_F(AudioManagerTest, PauseTogglesOneGroupAtATime)
{
    for (const GroupApi& group : groups)
    {
        SCOPED_TRACE(group.name);
        group.togglePause();
        for (const GroupApi& other : groups)
        {
            // Comparing addresses tells whether both loops are on the same row, so exactly the
            // toggled group must read as paused.
            EXPECT_EQ(other.isPaused(), &other == &group) << other.name;
        }
        // The second toggle restores the group, so the next pass again starts with nothing paused.
        group.togglePause();
        EXPECT_FALSE(group.isPaused());
    }
}

TEST_F(AudioManagerTest, PausedGroupHoldsOldAndNewChannelsUntilResumed)
{
    Audio::LoadAll();
    Audio::PlayMusic(0);
    const int music = Audio::GetMusicChannel(0);
    Audio::ToggleEffectsPause();
    // This effect starts after its group was paused and must begin held, while the music below is
    // already running when its pause arrives.
    Audio::PlayEffect(52);
    const int effect = Audio::GetEffectChannel(52);
    ASSERT_NE(effect, Audio::NoChannel);
    EXPECT_NE(Mix_Paused(effect), 0);
    EXPECT_EQ(Mix_Paused(music), 0);

    Audio::ToggleMusicPause();
    EXPECT_NE(Mix_Paused(music), 0);
    EXPECT_TRUE(Audio::IsMusicPlaying(0)); // paused still counts as playing

    Audio::ToggleEffectsPause();
    Audio::ToggleMusicPause();
    EXPECT_EQ(Mix_Paused(effect), 0);
    EXPECT_EQ(Mix_Paused(music), 0);
}

TEST_F(AudioManagerTest, UnloadedOrOutOfRangeEntriesPlayNothing)
{
    Audio::PlayEffect(0); // before LoadAll: every entry is still empty
    Audio::PlayMusic(0);
    EXPECT_EQ(Audio::GetEffectChannel(0), Audio::NoChannel);
    EXPECT_FALSE(Audio::IsMusicPlaying(0));

    Audio::LoadAll();
    // The same two indices go to all three groups. The setter returns nothing to check, so for it
    // the test is that the call comes back.
    for (const int bad : {-1, Audio::EffectCount})
    {
        Audio::PlayEffect(bad);
        Audio::PlayMusic(bad);
        Audio::PlayAmbience(bad);
        Audio::SetMusicTrackVolume(bad, 2.0f);
        EXPECT_EQ(Audio::GetEffectChannel(bad), Audio::NoChannel);
    }
    // No rejected play may have taken a channel, in whichever group it was asked for.
    for (int ch = 0; ch < 64; ++ch)
    {
        EXPECT_FALSE(Audio::IsChannelPlaying(ch)) << "channel " << ch;
    }
}

// Forces the no-device path by naming an audio driver that does not exist.
class SilentAudioTest : public ::testing::Test
{
protected:
    // Init is left to the tests, since one of them also makes calls before it.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "tindra_no_such_driver", 1); }

    void TearDown() override
    {
        Audio::Shutdown();
        // The variable belongs to the whole process, so the working driver is put back for tests
        // that run later.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

// Without a device, loading must leave the tables empty and plays must claim no channel. The list
// mixes valid and invalid indices: 0 is an entry in each table, -1 in none. The same numbers also
// serve as channel numbers in the last check.
void CallEverything()
{
    Audio::LoadAll();
    Audio::Update();
    for (const int i : {-1, 0, 1, 3, 10, 93, 94})
    {
        Audio::PlayMusic(i);
        Audio::PlayAmbience(i);
        Audio::PlayEffect(i);
        Audio::SetMusicTrackVolume(i, 0.5f);
        EXPECT_FALSE(Audio::IsMusicPlaying(i));
        EXPECT_EQ(Audio::GetEffectChannel(i), Audio::NoChannel);
        EXPECT_EQ(Audio::GetMusicChannel(i), Audio::NoChannel);
        EXPECT_FALSE(Audio::IsMusicLoaded(i));
        EXPECT_FALSE(Audio::IsAmbienceLoaded(i));
        EXPECT_FALSE(Audio::IsEffectLoaded(i));
        EXPECT_FALSE(Audio::IsChannelPlaying(i));
    }
    Audio::StopMusic();
    Audio::Update();
}

TEST_F(SilentAudioTest, EveryCallIsHarmlessBeforeInitAndWithoutADevice)
{
    CallEverything();

    Audio::Init();
    EXPECT_TRUE(Audio::IsSilent());
    CallEverything();

    // Menus still read back what they set, and the fade still runs.
    Audio::SetEffectsVolume(2.0f);
    EXPECT_FLOAT_EQ(Audio::GetEffectsVolume(), 2.0f);
    Audio::SetMusicVolume(0.0f);
    Audio::FadeMusicTo(1.0f);
    Audio::Update();
    EXPECT_EQ(Audio::GetMusicVolume(), 1.0f);
    for (const GroupApi& group : groups)
    {
        group.togglePause();
        EXPECT_TRUE(group.isPaused()) << group.name;
    }

    // A repeated Shutdown must do no harm, and the effects volume set to 2.0 above must be back at
    // its default of 1.0.
    Audio::Shutdown();
    Audio::Shutdown();
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_FLOAT_EQ(Audio::GetEffectsVolume(), 1.0f);
}

// Being silent must not stick: once Shutdown has run, the next Init tries for a device again and
// finds the driver named just before it.
TEST_F(SilentAudioTest, DeviceComesBackAfterShutdownAndInitAgain)
{
    Audio::Init();
    EXPECT_TRUE(Audio::IsSilent());
    Audio::Shutdown();

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Init();
    EXPECT_FALSE(Audio::IsSilent());
}

} // namespace

namespace
{

// At the end of the process the device is paused and left open, so this runs in a child of its own: the
// rest of the suite could not open a device again after it.
TEST(AudioAtProcessExit, TheLeftDeviceReachesNothingFreedAndTheProcessEndsCleanly)
{
    // Earlier tests leave SDL's threads behind; the child starts afresh rather than as a fork of them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child has no fixture, so it does its own folder, driver and Init steps. Playback is
    // sampled before ShutdownForExit, since a mixer that had played nothing would pass the quiet
    // check trivially. std::exit runs static destructors while the device is still open, so a
    // crash there also fails the expected exit code of 0.
    EXPECT_EXIT(
        {
            Vantri::ChangeToAssetRoot();
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            Audio::Init();
            Audio::LoadAll();
            Audio::PlayMusic(0);
            Audio::PlayAmbience(1);
            Audio::PlayEffect(3);
            Audio::Update();
            SDL_Delay(60); // a few buffers mixed, the streams feeding their channels
            const bool wasPlaying = Audio::IsMusicPlaying(0);
            Audio::ShutdownForExit();
            // The device's thread runs on; under the sanitizers a call into a freed stream would end here.
            SDL_Delay(60);
            const bool quiet = Audio::IsSilent() && !Audio::IsMusicPlaying(0) && !Audio::IsMusicLoaded(0);
            std::exit(wasPlaying && quiet ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace

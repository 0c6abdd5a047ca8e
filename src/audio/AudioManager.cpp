#include "AudioManager.h"

#include "SampleGain.h"
#include "engine/MathTools.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vantri::AudioManager
{
namespace
{

// ---------------------------------------------------------------- tables

constexpr std::array<const char*, MusicCount> musicNames{"full", "pause", "sample1", "sample2"};

constexpr std::array<const char*, AmbienceCount> ambienceNames{
    "birds1", "birds2", "birds3", "crickets1",  "crickets2", "crickets3",
    "night1", "night2", "night3", "riverbirds", "waterfall"};

// Effects come in numbered runs ("whack1" ... "whack11"); a run of 0 is a
// single name used as written.
struct NameRun
{
    const char* stem;
    int count;
};

constexpr NameRun effectRuns[] = {{"collectable_crane", 21},
                                  {"collectable_flower", 3},
                                  {"collectable_heart", 0},
                                  {"foxdamaged", 3},
                                  {"beardamaged", 3},
                                  {"bunnydamaged", 6},
                                  {"bookclose", 4},
                                  {"bookopen", 3},
                                  {"breakfail", 5},
                                  {"breaksuccess", 2},
                                  {"guzheng_c4", 0},
                                  {"guzheng_g4", 0},
                                  {"hit", 5},
                                  {"paper", 3},
                                  {"papercrumple", 0},
                                  {"paperflip", 4},
                                  {"paperhit", 2},
                                  {"papertear", 0},
                                  {"paperslide", 3},
                                  {"rustleDirt1", 0},
                                  {"shovelDirt1", 0},
                                  {"thump", 2},
                                  {"thumpDirt1", 0},
                                  {"title_onclick", 0},
                                  {"title_onhover", 0},
                                  {"transformbear", 0},
                                  {"transformbunny", 0},
                                  {"transformfox", 0},
                                  {"transSwish1", 0},
                                  {"whack", 11}};

constexpr int RunTotal()
{
    int total = 0;
    for (const NameRun& run : effectRuns)
    {
        total += run.count == 0 ? 1 : run.count;
    }
    return total;
}

static_assert(RunTotal() == EffectCount, "effect runs must name every effect");

const std::array<std::string, EffectCount>& EffectNames()
{
    static const std::array<std::string, EffectCount> names = []
    {
        std::array<std::string, EffectCount> built;
        std::size_t next = 0;
        for (const NameRun& run : effectRuns)
        {
            if (run.count == 0)
            {
                built[next++] = run.stem;
            }
            for (int n = 1; n <= run.count; ++n)
            {
                built[next++] = run.stem + std::to_string(n);
            }
        }
        return built;
    }();
    return names;
}

constexpr const char* invalidName = "invalid";

template <std::size_t N> const char* NameIn(const std::array<const char*, N>& names, int i)
{
    return i >= 0 && i < static_cast<int>(N) ? names[static_cast<std::size_t>(i)] : invalidName;
}

// ---------------------------------------------------------------- state

// 44.1 kHz stereo S16: the gain effect works on S16 samples, so the format
// is never allowed to change when the device opens.
constexpr int deviceRate = 44100;
constexpr int deviceChannels = 2;
constexpr int deviceBufferFrames = 1024;

enum GroupId
{
    Ambience,
    Music,
    Effects,
    GroupCount
};

// Each group owns a fixed block of mixer channels.
struct ChannelBlock
{
    int first;
    int count;
};
constexpr std::array<ChannelBlock, GroupCount> blocks{{{0, 8}, {8, 8}, {16, 16}}};
constexpr int channelCount = 32;
static_assert(blocks[Effects].first + blocks[Effects].count == channelCount,
              "blocks must cover the channels");

struct Fade
{
    bool active = false;
    float target = 0.0f;
};

struct Group
{
    std::atomic<float> volume{1.0f}; // read by the mixing thread
    bool paused = false;
    Fade fade;
};

struct Channel
{
    std::atomic<float> volume{1.0f}; // read by the mixing thread
    std::uint64_t play = 0;          // serial of the play on it; 0 = never used
};

struct ChunkDeleter
{
    void operator()(Mix_Chunk* chunk) const noexcept { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// A table entry remembers which play it started last, so a channel taken
// over by a later sound no longer counts as the entry's channel.
struct AudioEntry
{
    ChunkPtr sound; // null when the file failed to load
    int channel = NoChannel;
    std::uint64_t play = 0;
};
using Table = std::vector<AudioEntry>;

struct State
{
    bool audioSubsystem = false; // we hold a reference on SDL's audio subsystem
    bool mixerLibraries = false; // Mix_Init succeeded and needs Mix_Quit
    bool deviceOpen = false;
    std::array<Group, GroupCount> groups;
    std::array<Channel, channelCount> channels;
    Table music;
    Table ambience;
    Table effects;
    std::uint64_t plays = 0;
};

State& S()
{
    static State state;
    return state;
}

GroupId GroupOf(int ch)
{
    for (int g = 0; g < GroupCount; ++g)
    {
        if (ch < blocks[g].first + blocks[g].count)
        {
            return static_cast<GroupId>(g);
        }
    }
    return Effects;
}

bool ValidChannel(int ch)
{
    return ch >= 0 && ch < channelCount;
}

void ResetState()
{
    State& s = S();
    for (Group& group : s.groups)
    {
        group.volume = 1.0f;
        group.paused = false;
        group.fade = Fade{};
    }
    for (Channel& channel : s.channels)
    {
        channel.volume = 1.0f;
        channel.play = 0;
    }
    s.music.clear();
    s.ambience.clear();
    s.effects.clear();
    s.plays = 0;
}

// ---------------------------------------------------------------- mixing

// Group and channel volumes multiply; the result may exceed 1.
float ChannelGain(int ch)
{
    const State& s = S();
    return s.channels[static_cast<std::size_t>(ch)].volume * s.groups[GroupOf(ch)].volume;
}

// Runs on the mixing thread for every channel buffer before it is mixed.
void GainEffect(int ch, void* stream, int length, void* /*userData*/)
{
    const float gain = ChannelGain(ch);
    if (gain != 1.0f)
    {
        ScaleSamples(static_cast<std::int16_t*>(stream),
                     static_cast<std::size_t>(length) / sizeof(std::int16_t), gain);
    }
}

const AudioEntry* EntryAt(const Table& table, int i)
{
    return i >= 0 && i < static_cast<int>(table.size()) ? &table[static_cast<std::size_t>(i)] : nullptr;
}

// The entry's channel, if no later play has taken it over.
int LiveChannel(const AudioEntry* entry)
{
    if (entry == nullptr || !ValidChannel(entry->channel))
    {
        return NoChannel;
    }
    return S().channels[static_cast<std::size_t>(entry->channel)].play == entry->play ? entry->channel
                                                                                      : NoChannel;
}

// A free channel of the group, else the one whose sound started first.
int PickChannel(GroupId g)
{
    const ChannelBlock block = blocks[g];
    int oldest = block.first;
    for (int ch = block.first; ch < block.first + block.count; ++ch)
    {
        if (Mix_Playing(ch) == 0)
        {
            return ch;
        }
        if (S().channels[static_cast<std::size_t>(ch)].play <
            S().channels[static_cast<std::size_t>(oldest)].play)
        {
            oldest = ch;
        }
    }
    return oldest;
}

// Starts chunk on channel ch; returns the play's serial, or 0 if it failed.
std::uint64_t Start(int ch, Mix_Chunk& chunk, int loops, GroupId g)
{
    State& s = S();
    Channel& channel = s.channels[static_cast<std::size_t>(ch)];
    // Clear out the old sound and its effects, so the gain is registered once.
    Mix_HaltChannel(ch);
    Mix_UnregisterAllEffects(ch);
    channel.volume = 1.0f;
    channel.play = ++s.plays;
    Mix_RegisterEffect(ch, GainEffect, nullptr, nullptr);
    if (Mix_PlayChannel(ch, &chunk, loops) < 0)
    {
        return 0;
    }
    if (s.groups[g].paused)
    {
        Mix_Pause(ch);
    }
    return channel.play;
}

void Play(GroupId g, Table& table, int i, bool loop)
{
    if (i < 0 || i >= static_cast<int>(table.size()))
    {
        return;
    }
    AudioEntry& entry = table[static_cast<std::size_t>(i)];
    if (!S().deviceOpen || !entry.sound)
    {
        return;
    }
    const int ch = PickChannel(g);
    entry.play = Start(ch, *entry.sound, loop ? -1 : 0, g);
    entry.channel = entry.play != 0 ? ch : NoChannel;
}

void TogglePause(GroupId g)
{
    Group& group = S().groups[g];
    group.paused = !group.paused;
    if (!S().deviceOpen)
    {
        return;
    }
    const ChannelBlock block = blocks[g];
    for (int ch = block.first; ch < block.first + block.count; ++ch)
    {
        if (group.paused)
        {
            Mix_Pause(ch);
        }
        else
        {
            Mix_Resume(ch);
        }
    }
}

void SetGroupVolume(GroupId g, float v)
{
    if (v >= 0.0f)
    {
        S().groups[g].volume = v;
    }
}

void StepFade(Group& group)
{
    if (group.fade.active)
    {
        group.volume = Approach(group.volume, group.fade.target, 0.85f, &group.fade.active);
    }
}

// ---------------------------------------------------------------- loading

ChunkPtr LoadSound(const std::string& path)
{
    return ChunkPtr(S().deviceOpen ? Mix_LoadWAV(path.c_str()) : nullptr);
}

void LoadTable(Table& table, int count, std::string (*pathOf)(int))
{
    if (!table.empty())
    {
        return;
    }
    table.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        table[static_cast<std::size_t>(i)].sound = LoadSound(pathOf(i));
    }
}

bool IsLoaded(const Table& table, int i)
{
    const AudioEntry* entry = EntryAt(table, i);
    return entry != nullptr && entry->sound != nullptr;
}

bool OpenDevice()
{
    const int allowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    const int failed =
        Mix_OpenAudioDevice(deviceRate, AUDIO_S16SYS, deviceChannels, deviceBufferFrames, nullptr, allowed);
    if (failed != 0)
    {
        return false;
    }
    if (Mix_AllocateChannels(channelCount) != channelCount)
    {
        Mix_CloseAudio();
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- lifecycle

void Init()
{
    State& s = S();
    if (s.audioSubsystem)
    {
        return;
    }
    // No driver or no device: stay silent, the game runs without sound.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        return;
    }
    s.audioSubsystem = true;
    s.mixerLibraries = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    s.deviceOpen = OpenDevice();
}

void LoadAll()
{
    State& s = S();
    LoadTable(s.ambience, AmbienceCount, AmbiencePath);
    LoadTable(s.music, MusicCount, MusicPath);
    LoadTable(s.effects, EffectCount, EffectPath);
}

void Update()
{
    // Same order as the groups were made: ambience, music, effects.
    for (Group& group : S().groups)
    {
        StepFade(group);
    }
}

void Shutdown()
{
    State& s = S();
    if (s.deviceOpen)
    {
        Mix_HaltChannel(-1);
    }
    ResetState(); // frees the sounds while the mixer still knows its channels
    if (s.deviceOpen)
    {
        Mix_CloseAudio();
    }
    if (s.mixerLibraries)
    {
        Mix_Quit();
    }
    if (s.audioSubsystem)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.deviceOpen = false;
    s.mixerLibraries = false;
    s.audioSubsystem = false;
}

// ---------------------------------------------------------------- playback

void PlayMusic(int i)
{
    Play(Music, S().music, i, true);
}

void PlayAmbience(int i)
{
    Play(Ambience, S().ambience, i, true);
}

void PlayEffect(int i)
{
    Play(Effects, S().effects, i, false);
}

void StopMusic()
{
    if (!S().deviceOpen)
    {
        return;
    }
    const ChannelBlock block = blocks[Music];
    for (int ch = block.first; ch < block.first + block.count; ++ch)
    {
        Mix_HaltChannel(ch);
    }
}

void ToggleMusicPause()
{
    TogglePause(Music);
}

void ToggleAmbiencePause()
{
    TogglePause(Ambience);
}

void ToggleEffectsPause()
{
    TogglePause(Effects);
}

// ---------------------------------------------------------------- volumes

float GetMusicVolume()
{
    return S().groups[Music].volume;
}

float GetAmbienceVolume()
{
    return S().groups[Ambience].volume;
}

float GetEffectsVolume()
{
    return S().groups[Effects].volume;
}

void SetMusicVolume(float v)
{
    SetGroupVolume(Music, v);
}

void SetAmbienceVolume(float v)
{
    SetGroupVolume(Ambience, v);
}

void SetEffectsVolume(float v)
{
    SetGroupVolume(Effects, v);
}

void SetMusicTrackVolume(int i, float v)
{
    const int ch = LiveChannel(EntryAt(S().music, i));
    if (ch != NoChannel)
    {
        S().channels[static_cast<std::size_t>(ch)].volume = v;
    }
}

void FadeMusicTo(float v)
{
    S().groups[Music].fade = Fade{true, v};
}

// ---------------------------------------------------------------- queries

bool IsMusicPlaying(int i)
{
    const int ch = LiveChannel(EntryAt(S().music, i));
    return ch != NoChannel && IsChannelPlaying(ch);
}

int GetEffectChannel(int i)
{
    return LiveChannel(EntryAt(S().effects, i));
}

// ---------------------------------------------------------------- tables

const char* MusicName(int i)
{
    return NameIn(musicNames, i);
}

const char* AmbienceName(int i)
{
    return NameIn(ambienceNames, i);
}

const char* EffectName(int i)
{
    return i >= 0 && i < EffectCount ? EffectNames()[static_cast<std::size_t>(i)].c_str() : invalidName;
}

std::string MusicPath(int i)
{
    return std::string("./Assets/Audio/Music/mus_") + MusicName(i) + ".ogg";
}

std::string AmbiencePath(int i)
{
    return std::string("./Assets/Audio/Ambience/amb_") + AmbienceName(i) + ".ogg";
}

std::string EffectPath(int i)
{
    return std::string("./Assets/Audio/Sounds/sfx_") + EffectName(i) + ".ogg";
}

// ---------------------------------------------------------------- inspection

bool IsSilent()
{
    return !S().deviceOpen;
}

bool IsMusicPaused()
{
    return S().groups[Music].paused;
}

bool IsAmbiencePaused()
{
    return S().groups[Ambience].paused;
}

bool IsEffectsPaused()
{
    return S().groups[Effects].paused;
}

bool IsMusicLoaded(int i)
{
    return IsLoaded(S().music, i);
}

bool IsAmbienceLoaded(int i)
{
    return IsLoaded(S().ambience, i);
}

bool IsEffectLoaded(int i)
{
    return IsLoaded(S().effects, i);
}

int GetMusicChannel(int i)
{
    return LiveChannel(EntryAt(S().music, i));
}

bool IsChannelPlaying(int ch)
{
    return S().deviceOpen && ValidChannel(ch) && Mix_Playing(ch) != 0;
}

float GetChannelGain(int ch)
{
    return ValidChannel(ch) ? ChannelGain(ch) : 0.0f;
}

} // namespace Vantri::AudioManager

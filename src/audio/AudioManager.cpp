#include "AudioManager.h"

#include "EffectLoader.h"
#include "OggStream.h"
#include "SampleGain.h"
#include "engine/MathTools.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Music and ambience are streamed: each play decodes its file a block at a time on the mixing thread, so
// a track costs its encoded bytes and a decoder, never the whole decoded track. Effects are short and
// played often, so they are decoded whole, but only when first asked for and on a loader thread: a
// play asked for before its effect is ready holds its channel in silence and sounds once it is ready.
namespace Vantri::AudioManager
{
namespace
{

// ---------------------------------------------------------------- state

// 44.1 kHz stereo S16: the gain effect works on S16 samples, so the format
// is never allowed to change when the device opens.
constexpr int deviceRate = 44100;
constexpr int deviceChannels = 2;
constexpr int deviceBufferFrames = 1024;
// The silent chunk under streams and waiting effects; its length only sets how often it loops.
constexpr int carrierFrames = 1024;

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
    // Read by the mixing thread: while set, the group's streams stand still. One flag stops every
    // stream of the group in the same mixing pass, which pausing channel by channel cannot promise.
    std::atomic<bool> holding{false};
    Fade fade;
};

// A streamed play: its decoder, and the release from which it sounds. Plays started between two
// updates share a release, so the two music tracks started together begin on the same sample.
struct StreamPlay
{
    std::unique_ptr<OggStream> decoder;
    std::uint64_t release = 0;
    const Group* group = nullptr;
};

struct ChunkDeleter
{
    void operator()(Mix_Chunk* chunk) const noexcept { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

struct Channel
{
    std::atomic<float> volume{1.0f}; // read by the mixing thread
    std::uint64_t play = 0;          // serial of the play on it; 0 = never used
    int waitingFor = -1;             // the effect it holds silence for until it is decoded
    // Replaced only while the channel is halted, so the mixing thread never sees it change.
    std::unique_ptr<StreamPlay> stream;
};

// A table entry remembers which play it started last, so a channel taken
// over by a later sound no longer counts as the entry's channel.
struct AudioEntry
{
    bool present = false;              // the file was there when the table was loaded (and a device is open)
    bool failed = false;               // it could not be read or decoded
    EncodedFile file;                  // streams: the encoded bytes, read at the first use
    std::unique_ptr<OggStream> spare;  // streams: a decoder opened by a check, kept for the next play
    std::vector<std::uint8_t> samples; // effects: the decoded samples, under `sound`
    ChunkPtr sound;                    // effects: null until decoded
    bool requested = false;            // effects: handed to the loader
    int channel = NoChannel;
    std::uint64_t play = 0;
};
using Table = std::vector<AudioEntry>;

struct State
{
    bool audioSubsystem = false; // we hold a reference on SDL's audio subsystem
    bool mixerLibraries = false; // Mix_Init succeeded and needs Mix_Quit
    bool deviceOpen = false;
    int rate = deviceRate;
    int channelsPerFrame = deviceChannels;
    std::array<Group, GroupCount> groups;
    std::array<Channel, channelCount> channels;
    Table music;
    Table ambience;
    Table effects;
    std::uint64_t plays = 0;
    std::atomic<std::uint64_t> releases{0}; // read by the mixing thread
    std::vector<std::uint8_t> silence;
    ChunkPtr carrier;
    std::unique_ptr<EffectLoader> loader; // started at the first effect request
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

Channel& ChannelAt(int ch)
{
    return S().channels[static_cast<std::size_t>(ch)];
}

void ResetState()
{
    State& s = S();
    s.loader.reset();
    for (Group& group : s.groups)
    {
        group.volume = 1.0f;
        group.paused = false;
        group.holding = false;
        group.fade = Fade{};
    }
    for (Channel& channel : s.channels)
    {
        channel.volume = 1.0f;
        channel.play = 0;
        channel.waitingFor = -1;
        channel.stream.reset();
    }
    s.music.clear();
    s.ambience.clear();
    s.effects.clear();
    s.plays = 0;
    s.carrier.reset();
    s.silence.clear();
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

// Runs on the mixing thread before the gain: replaces the carrier's silence with the stream's next
// samples, unless the stream is not released yet or its group is held.
void StreamEffect(int /*ch*/, void* stream, int length, void* userData)
{
    StreamPlay& play = *static_cast<StreamPlay*>(userData);
    const bool sounding = S().releases.load() >= play.release && !play.group->holding.load();
    if (sounding)
    {
        play.decoder->Read(static_cast<std::uint8_t*>(stream), static_cast<std::size_t>(length));
    }
    else
    {
        std::memset(stream, 0, static_cast<std::size_t>(length));
    }
}

AudioEntry* EntryAt(Table& table, int i)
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
    return ChannelAt(entry->channel).play == entry->play ? entry->channel : NoChannel;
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
        if (ChannelAt(ch).play < ChannelAt(oldest).play)
        {
            oldest = ch;
        }
    }
    return oldest;
}

// Puts chunk on channel ch (fed by stream, if any), keeping the channel's play serial; false if it failed.
bool Launch(int ch, Mix_Chunk& chunk, int loops, GroupId g, std::unique_ptr<StreamPlay> stream)
{
    Channel& channel = ChannelAt(ch);
    // Clear out the old sound and its effects, so the gain is registered once. Once halted, the
    // mixing thread no longer reads the old stream, so it can go.
    Mix_HaltChannel(ch);
    Mix_UnregisterAllEffects(ch);
    channel.stream = std::move(stream);
    channel.waitingFor = -1;
    if (channel.stream)
    {
        Mix_RegisterEffect(ch, StreamEffect, nullptr, channel.stream.get());
    }
    Mix_RegisterEffect(ch, GainEffect, nullptr, nullptr);
    if (Mix_PlayChannel(ch, &chunk, loops) < 0)
    {
        return false;
    }
    if (S().groups[g].paused)
    {
        Mix_Pause(ch);
    }
    return true;
}

// Starts a new play on channel ch; returns its serial, or 0 if it failed.
std::uint64_t Start(int ch, Mix_Chunk& chunk, int loops, GroupId g,
                    std::unique_ptr<StreamPlay> stream = nullptr)
{
    Channel& channel = ChannelAt(ch);
    channel.volume = 1.0f;
    channel.play = ++S().plays;
    return Launch(ch, chunk, loops, g, std::move(stream)) ? channel.play : 0;
}

void Remember(AudioEntry& entry, int ch, std::uint64_t play)
{
    entry.play = play;
    entry.channel = play != 0 ? ch : NoChannel;
}

// A file that is there but cannot be decoded silences its entry, said once.
void ReportUnplayable(AudioEntry& entry, const std::string& path)
{
    entry.failed = true;
    std::fprintf(stderr, "Tindra: cannot play %s: it is not a readable Ogg Vorbis file\n", path.c_str());
}

// ---------------------------------------------------------------- streams

// The decoder for the entry's next play: the one a check left, else a new one; null if the file is bad.
std::unique_ptr<OggStream> OpenStream(AudioEntry& entry, const std::string& path)
{
    if (!entry.present || entry.failed)
    {
        return nullptr;
    }
    if (entry.spare)
    {
        return std::move(entry.spare);
    }
    if (!entry.file)
    {
        entry.file = OggStream::ReadFile(path);
    }
    std::unique_ptr<OggStream> decoder = OggStream::Open(entry.file, S().rate, S().channelsPerFrame, true);
    if (!decoder)
    {
        ReportUnplayable(entry, path);
    }
    return decoder;
}

void PlayStream(GroupId g, Table& table, int i, const std::string& path)
{
    AudioEntry* entry = EntryAt(table, i);
    if (!S().deviceOpen || entry == nullptr)
    {
        return;
    }
    std::unique_ptr<OggStream> decoder = OpenStream(*entry, path);
    if (!decoder)
    {
        return;
    }
    auto stream = std::make_unique<StreamPlay>();
    stream->decoder = std::move(decoder);
    stream->release = S().releases.load() + 1;
    stream->group = &S().groups[g];
    const int ch = PickChannel(g);
    Remember(*entry, ch, Start(ch, *S().carrier, -1, g, std::move(stream)));
}

bool IsStreamLoaded(Table& table, int i, const std::string& path)
{
    AudioEntry* entry = EntryAt(table, i);
    if (entry == nullptr)
    {
        return false;
    }
    if (!entry->spare)
    {
        entry->spare = OpenStream(*entry, path);
    }
    return entry->spare != nullptr;
}

// ---------------------------------------------------------------- effects

// Gives a decoded effect its chunk, and starts it on every channel still holding silence for it.
void Adopt(DecodedEffect& decoded)
{
    State& s = S();
    AudioEntry* entry = EntryAt(s.effects, decoded.index);
    if (entry == nullptr || entry->sound)
    {
        return;
    }
    entry->samples = std::move(decoded.samples);
    if (!entry->samples.empty())
    {
        entry->sound.reset(
            Mix_QuickLoad_RAW(entry->samples.data(), static_cast<Uint32>(entry->samples.size())));
    }
    if (!entry->sound)
    {
        ReportUnplayable(*entry, EffectPath(decoded.index));
    }
    for (int ch = blocks[Effects].first; ch < blocks[Effects].first + blocks[Effects].count; ++ch)
    {
        Channel& channel = ChannelAt(ch);
        if (channel.waitingFor != decoded.index)
        {
            continue;
        }
        channel.waitingFor = -1;
        if (!entry->sound || !Launch(ch, *entry->sound, 0, Effects, nullptr))
        {
            Mix_HaltChannel(ch);
        }
    }
}

void AdoptAll(std::vector<DecodedEffect> decoded)
{
    for (DecodedEffect& effect : decoded)
    {
        Adopt(effect);
    }
}

void AdoptFinishedEffects()
{
    if (S().loader)
    {
        AdoptAll(S().loader->TakeFinished());
    }
}

// Hands the effect to the loader once; false when there is nothing to load.
bool RequestEffect(AudioEntry& entry, int i)
{
    State& s = S();
    if (!entry.present || entry.failed)
    {
        return false;
    }
    if (!entry.requested)
    {
        if (!s.loader)
        {
            s.loader = std::make_unique<EffectLoader>(s.rate, s.channelsPerFrame);
        }
        s.loader->Request(i, EffectPath(i));
        entry.requested = true;
    }
    return true;
}

void PlayDecodedOrWait(int i)
{
    State& s = S();
    AudioEntry* entry = EntryAt(s.effects, i);
    if (!s.deviceOpen || entry == nullptr)
    {
        return;
    }
    AdoptFinishedEffects();
    if (entry->sound)
    {
        const int ch = PickChannel(Effects);
        Remember(*entry, ch, Start(ch, *entry->sound, 0, Effects));
        return;
    }
    if (!RequestEffect(*entry, i))
    {
        return;
    }
    // Silence on the channel until the samples arrive; Adopt then starts them in its place.
    const int ch = PickChannel(Effects);
    const std::uint64_t play = Start(ch, *s.carrier, -1, Effects);
    Remember(*entry, ch, play);
    if (play != 0)
    {
        ChannelAt(ch).waitingFor = i;
    }
}

bool IsEffectReady(int i)
{
    State& s = S();
    AudioEntry* entry = EntryAt(s.effects, i);
    if (entry == nullptr || !RequestEffect(*entry, i))
    {
        return false;
    }
    if (!entry->sound)
    {
        AdoptAll(s.loader->WaitFor(i));
    }
    return entry->sound != nullptr;
}

// ---------------------------------------------------------------- groups

void TogglePause(GroupId g)
{
    Group& group = S().groups[g];
    group.paused = !group.paused;
    if (!S().deviceOpen)
    {
        return;
    }
    // Streams stop before their channels pause, and start again only after every channel resumed.
    if (group.paused)
    {
        group.holding = true;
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
    group.holding = group.paused;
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
        group.volume = Approach(group.volume.load(), group.fade.target, 0.85f, &group.fade.active);
    }
}

// ---------------------------------------------------------------- loading

// Only the files' presence is checked here; reading and decoding wait until a sound is first used.
void LoadTable(Table& table, int count, std::string (*pathOf)(int))
{
    if (!table.empty())
    {
        return;
    }
    table.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        std::error_code error;
        table[static_cast<std::size_t>(i)].present =
            S().deviceOpen && std::filesystem::is_regular_file(pathOf(i), error);
    }
}

bool OpenDevice()
{
    State& s = S();
    const int allowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    const int failed =
        Mix_OpenAudioDevice(deviceRate, AUDIO_S16SYS, deviceChannels, deviceBufferFrames, nullptr, allowed);
    if (failed != 0)
    {
        return false;
    }
    Uint16 format = 0;
    if (Mix_AllocateChannels(channelCount) != channelCount ||
        Mix_QuerySpec(&s.rate, &format, &s.channelsPerFrame) == 0)
    {
        Mix_CloseAudio();
        return false;
    }
    s.silence.assign(static_cast<std::size_t>(carrierFrames * s.channelsPerFrame) * sizeof(std::int16_t), 0);
    s.carrier.reset(Mix_QuickLoad_RAW(s.silence.data(), static_cast<Uint32>(s.silence.size())));
    if (!s.carrier)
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
    // The mixer marks a paused channel with the tick count, so a pause within SDL's first millisecond
    // would not hold: let that millisecond pass (SDL starts counting at its first initialisation).
    while (SDL_GetTicks() == 0)
    {
        SDL_Delay(1);
    }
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
    State& s = S();
    // Streams started since the last update begin together, on the next mixing pass.
    s.releases.fetch_add(1);
    AdoptFinishedEffects();
    // Same order as the groups were made: ambience, music, effects.
    for (Group& group : s.groups)
    {
        StepFade(group);
    }
}

namespace
{
enum class DeviceAtEnd
{
    Close,
    LeaveToProcessExit
};

void StopEverything(DeviceAtEnd device)
{
    State& s = S();
    s.loader.reset(); // no decoded effect arrives after this
    if (s.deviceOpen)
    {
        Mix_HaltChannel(-1);
    }
    ResetState(); // frees the sounds and streams while the mixer still knows its channels
    if (s.deviceOpen && device == DeviceAtEnd::LeaveToProcessExit)
    {
        // Once paused, SDL calls the mixer (and so our effects) no more: nothing it could reach is freed
        // under it while the process ends.
        SDL_PauseAudio(1);
    }
    else
    {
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
    }
    s.deviceOpen = false;
    s.mixerLibraries = false;
    s.audioSubsystem = false;
}
} // namespace

void Shutdown()
{
    StopEverything(DeviceAtEnd::Close);
}

void ShutdownForExit()
{
    StopEverything(DeviceAtEnd::LeaveToProcessExit);
}

// ---------------------------------------------------------------- playback

void PlayMusic(int i)
{
    PlayStream(Music, S().music, i, MusicPath(i));
}

void PlayAmbience(int i)
{
    PlayStream(Ambience, S().ambience, i, AmbiencePath(i));
}

void PlayEffect(int i)
{
    PlayDecodedOrWait(i);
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
        ChannelAt(ch).stream.reset(); // halted: the mixing thread is done with it
    }
}

void StopAmbience(int i)
{
    const int ch = S().deviceOpen ? LiveChannel(EntryAt(S().ambience, i)) : NoChannel;
    if (ch == NoChannel)
    {
        return;
    }
    Mix_HaltChannel(ch);
    ChannelAt(ch).stream.reset(); // halted: the mixing thread is done with it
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
        ChannelAt(ch).volume = v;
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

bool IsAmbiencePlaying(int i)
{
    const int ch = LiveChannel(EntryAt(S().ambience, i));
    return ch != NoChannel && IsChannelPlaying(ch);
}

int GetEffectChannel(int i)
{
    return LiveChannel(EntryAt(S().effects, i));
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
    return IsStreamLoaded(S().music, i, MusicPath(i));
}

bool IsAmbienceLoaded(int i)
{
    return IsStreamLoaded(S().ambience, i, AmbiencePath(i));
}

bool IsEffectLoaded(int i)
{
    return IsEffectReady(i);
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

/*
 * Turns sound indices into names and file paths for music, ambience and effects. Music and
 * ambience names are written out one by one, while effect names are expanded from numbered runs
 * into a list built on first use. The path functions go through the name functions, so an index
 * out of range gives a path such as "mus_invalid.ogg" instead of failing. An entry's position is
 * the index callers use, so reordering a table changes which sound they get.
 */
#include "AudioManager.h"

#include <array>
#include <string>

// The three tables: which file each index plays.
namespace Vantri::AudioManager
{
namespace
{

// Fewer names than MusicCount would still compile and leave null pointers at the end, so change
// the two together.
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

// The order fixes the indices that the constants in Effects.h rely on. With 21 cranes and 3
// flowers ahead of it, collectable_heart lands on 24; whack1 lands on 83 and whack11 on 93, the
// last index.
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

// EffectNames writes RunTotal() entries into an array of EffectCount, so the two must match. This
// catches a wrong total but not a changed order.
static_assert(RunTotal() == EffectCount, "effect runs must name every effect");

const std::array<std::string, EffectCount>& EffectNames()
{
    // Built once, on the first call, and not modified afterwards, so the c_str() pointers that
    // EffectName returns stay valid while the program runs.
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
            // Skipped when count is 0, so a single name is added just once; {"hit", 5} gives
            // "hit1" to "hit5".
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

} // namespace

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

} // namespace Vantri::AudioManager

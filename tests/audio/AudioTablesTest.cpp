/*
 * Checks how the audio manager turns an index into a sound's name and file path. The lookups are
 * called without Init or LoadAll, so these tests need neither an audio device nor the sound files.
 * Fixed cases tie chosen indexes to exact names, while loops over each table check its limits, its
 * duplicates and the way paths are built from names. Since callers play sounds by bare number, a
 * shifted entry would play the wrong sound without any error.
 */
#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace
{

namespace Audio = Vantri::AudioManager;

// One expected answer: calling `lookup` with `index` has to give the text in `expected`.
struct NameCase
{
    const char* (*lookup)(int);
    int index;
    const char* expected;
};

TEST(AudioTables, NamesByIndexIncludingEveryRunBoundary)
{
    // Numbered names come in runs, and a run's first and last entries are enough to catch a shift.
    // The number is the index less the run's first index, plus 1: bunnydamaged starts at 31, so 36
    // gives 36 - 31 + 1 = 6. An entry added or lost in the middle moves the names after it and
    // breaks these cases.
    const NameCase cases[] = {
        {Audio::MusicName, 0, "full"},
        {Audio::MusicName, 1, "pause"},
        {Audio::MusicName, 2, "sample1"},
        {Audio::MusicName, 3, "sample2"},
        {Audio::AmbienceName, 0, "birds1"},
        {Audio::AmbienceName, 2, "birds3"},
        {Audio::AmbienceName, 3, "crickets1"},
        {Audio::AmbienceName, 5, "crickets3"},
        {Audio::AmbienceName, 6, "night1"},
        {Audio::AmbienceName, 8, "night3"},
        {Audio::AmbienceName, 9, "riverbirds"},
        {Audio::AmbienceName, 10, "waterfall"},
        {Audio::EffectName, 0, "collectable_crane1"},
        {Audio::EffectName, 20, "collectable_crane21"},
        {Audio::EffectName, 21, "collectable_flower1"},
        {Audio::EffectName, 23, "collectable_flower3"},
        {Audio::EffectName, 24, "collectable_heart"},
        {Audio::EffectName, 25, "foxdamaged1"},
        {Audio::EffectName, 27, "foxdamaged3"},
        {Audio::EffectName, 28, "beardamaged1"},
        {Audio::EffectName, 30, "beardamaged3"},
        {Audio::EffectName, 31, "bunnydamaged1"},
        {Audio::EffectName, 36, "bunnydamaged6"},
        {Audio::EffectName, 37, "bookclose1"},
        {Audio::EffectName, 40, "bookclose4"},
        {Audio::EffectName, 41, "bookopen1"},
        {Audio::EffectName, 43, "bookopen3"},
        {Audio::EffectName, 44, "breakfail1"},
        {Audio::EffectName, 48, "breakfail5"},
        {Audio::EffectName, 49, "breaksuccess1"},
        {Audio::EffectName, 50, "breaksuccess2"},
        {Audio::EffectName, 51, "guzheng_c4"},
        {Audio::EffectName, 52, "guzheng_g4"},
        {Audio::EffectName, 53, "hit1"},
        {Audio::EffectName, 57, "hit5"},
        {Audio::EffectName, 58, "paper1"},
        {Audio::EffectName, 60, "paper3"},
        {Audio::EffectName, 61, "papercrumple"},
        {Audio::EffectName, 62, "paperflip1"},
        {Audio::EffectName, 65, "paperflip4"},
        {Audio::EffectName, 66, "paperhit1"},
        {Audio::EffectName, 67, "paperhit2"},
        {Audio::EffectName, 68, "papertear"},
        {Audio::EffectName, 69, "paperslide1"},
        {Audio::EffectName, 71, "paperslide3"},
        {Audio::EffectName, 72, "rustleDirt1"},
        {Audio::EffectName, 73, "shovelDirt1"},
        {Audio::EffectName, 74, "thump1"},
        {Audio::EffectName, 75, "thump2"},
        {Audio::EffectName, 76, "thumpDirt1"},
        {Audio::EffectName, 77, "title_onclick"},
        {Audio::EffectName, 78, "title_onhover"},
        {Audio::EffectName, 79, "transformbear"},
        {Audio::EffectName, 80, "transformbunny"},
        {Audio::EffectName, 81, "transformfox"},
        {Audio::EffectName, 82, "transSwish1"},
        {Audio::EffectName, 83, "whack1"},
        {Audio::EffectName, 93, "whack11"},
    };
    for (const NameCase& c : cases)
    {
        // Compares the text, not the pointers, and a null result fails the check instead of
        // crashing it.
        EXPECT_STREQ(c.lookup(c.index), c.expected) << "index " << c.index;
    }
}

// One kind of sound: its two lookups, its size, and the folder and file name start that its paths
// share.
struct Table
{
    const char* (*name)(int);
    std::string (*path)(int);
    int count;
    const char* prefix;
};

const Table tables[] = {
    {Audio::MusicName, Audio::MusicPath, Audio::MusicCount, "./Assets/Audio/Music/mus_"},
    {Audio::AmbienceName, Audio::AmbiencePath, Audio::AmbienceCount, "./Assets/Audio/Ambience/amb_"},
    {Audio::EffectName, Audio::EffectPath, Audio::EffectCount, "./Assets/Audio/Sounds/sfx_"},
};

TEST(AudioTables, IndexesOutsideEachTableAreInvalid)
{
    for (const Table& table : tables)
    {
        // Besides the nearest bad indexes, the extreme int values catch a range check that
        // overflows when it does sums on the index.
        for (const int index : {-1, table.count, table.count + 1, INT_MIN, INT_MAX})
        {
            EXPECT_STREQ(table.name(index), "invalid") << table.prefix << " index " << index;
        }
        // The last index has to be a real entry; otherwise a count that is too large would pass
        // the checks above.
        EXPECT_STRNE(table.name(table.count - 1), "invalid") << table.prefix;
    }
}

TEST(AudioTables, NamesAreDistinctAndPathsArePrefixNameOgg)
{
    for (const Table& table : tables)
    {
        std::set<std::string> seen;
        for (int i = 0; i < table.count; ++i)
        {
            // Held as a std::string so that the sum below joins text; adding two plain char
            // pointers would not compile.
            const std::string name = table.name(i);
            EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
            EXPECT_EQ(table.path(i), table.prefix + name + ".ogg");
        }
    }
    // The loop builds its expected paths from the table's own names, so these literal paths check
    // the complete result independently.
    EXPECT_EQ(Audio::MusicPath(0), "./Assets/Audio/Music/mus_full.ogg");
    EXPECT_EQ(Audio::AmbiencePath(10), "./Assets/Audio/Ambience/amb_waterfall.ogg");
    EXPECT_EQ(Audio::EffectPath(51), "./Assets/Audio/Sounds/sfx_guzheng_c4.ogg");
}

TEST(AudioTables, CraneIndexIPlaysCraneIPlusOne)
{
    // File numbers start at 1 and indexes at 0: index 0 is crane1 and index 20 is crane21, the
    // last of the run.
    for (int i = 0; i < 21; ++i)
    {
        EXPECT_EQ(Audio::EffectName(i), "collectable_crane" + std::to_string(i + 1));
    }
}

} // namespace

// The player's settings file: read as the game reads it at start; what it kept must survive a save and a
// second read.
#include <cstdio>
#include <cstdlib>

#include "engine/VideoSettings.h"
#include "support/ScratchData.h"

using namespace Vantri;

namespace
{

struct Kept
{
    bool fullscreen;
    float music;
    float ambience;
    float effects;
    int speed;
    bool noDamage;

    // The volumes are compared exactly, so one rounded by the save counts as a difference, and so
    // does a NaN, which never equals itself.
    bool operator==(const Kept& other) const
    {
        return fullscreen == other.fullscreen && music == other.music && ambience == other.ambience &&
               effects == other.effects && speed == other.speed && noDamage == other.noDamage;
    }
};

Kept Read()
{
    // The values fill Kept by position: the three volumes are all floats, so swapping two of these
    // lines would still compile.
    return {VideoSettings::Fullscreen(),
            VideoSettings::Volume("music", -1.0f),
            VideoSettings::Volume("ambience", -1.0f),
            VideoSettings::Volume("sfx", -1.0f),
            VideoSettings::GameSpeed(),
            VideoSettings::NoDamage()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::ScratchData& scratch = Fuzz::ScratchData::Get();
    scratch.ClearUserFolder();
    scratch.Write("user/VideoSettings.json", data, size);
    VideoSettings::Load(scratch.UserFolder());
    // Held by value, so the second Load cannot alter it.
    const Kept first = Read();
    // A nonzero result from Save skips the second read and the comparison.
    if (!VideoSettings::Save())
    {
        VideoSettings::Load(scratch.UserFolder());
        if (!(Read() == first))
        {
            std::fprintf(stderr, "fuzz_video_settings: the saved settings read back different\n");
            std::abort();
        }
    }
    return 0;
}

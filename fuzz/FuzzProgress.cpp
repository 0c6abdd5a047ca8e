// The game in progress ("Progress.json"): read as "Continue" reads it; a game read must survive a save
// and a second read.
#include <cstdio>
#include <cstdlib>

#include "objects/Progress.h"
#include "support/ScratchData.h"

using namespace Vantri;

namespace
{

// The sizes of taken are compared before the loop, so indexing b.taken with a's positions stays in
// range; the first difference ends the loop.
bool Same(const ProgressState& a, const ProgressState& b)
{
    bool same = a.level == b.level && a.checkpoint == b.checkpoint && a.health == b.health &&
                a.cranes == b.cranes && a.stars == b.stars && a.checkpointsTaken == b.checkpointsTaken &&
                a.secondsPlayed == b.secondsPlayed && a.falls == b.falls && a.taken.size() == b.taken.size();
    for (std::size_t i = 0; same && i < a.taken.size(); ++i)
    {
        same = a.taken[i].name == b.taken[i].name && a.taken[i].at == b.taken[i].at;
    }
    return same;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::ScratchData& scratch = Fuzz::ScratchData::Get();
    scratch.ClearUserFolder();
    scratch.Write("user/Progress.json", data, size);
    Progress& progress = Progress::Current();
    progress.Load(scratch.UserFolder());
    // A copy, because the second Load below fills the same object and would leave nothing to
    // compare with.
    const ProgressState first = progress;
    // The answers are dropped: each name and place read from the input is only passed through the
    // lookup.
    for (const TakenObject& object : first.taken)
    {
        progress.WasTaken(object.name, object.at);
    }
    // A nonzero result from Save skips the second read and the comparison.
    if (progress.Exists() && !progress.Save())
    {
        progress.Load(scratch.UserFolder());
        if (!Same(progress, first))
        {
            std::fprintf(stderr, "fuzz_progress: the saved game reads back different\n");
            std::abort();
        }
    }
    return 0;
}

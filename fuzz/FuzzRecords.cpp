// The records of finished games ("Records.json"): read as the game reads them, then a finished game is
// added (and saved) and the records read again must be what was added.
#include <cstdio>
#include <cstdlib>

#include "objects/Records.h"
#include "support/ScratchData.h"

using namespace Vantri;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::ScratchData& scratch = Fuzz::ScratchData::Get();
    scratch.ClearUserFolder();
    scratch.Write("user/Records.json", data, size);
    Records& records = Records::Current();
    records.Load(scratch.UserFolder());
    records.Add({754.5, 12, 30});
    const RunScore best = records.best;
    const int finished = records.finished;
    records.Load(scratch.UserFolder());
    if (records.finished != finished || records.best.seconds != best.seconds ||
        records.best.cranes != best.cranes || records.best.stars != best.stars)
    {
        std::fprintf(stderr, "fuzz_records: the saved records read back different\n");
        std::abort();
    }
    return 0;
}

#pragma once
#include <string>

#include "engine/JsonFile.h"

namespace Vantri
{

/// What one finished game scored.
struct RunScore
{
    double seconds = 0.0;
    int cranes = 0;
    int stars = 0;
};

/// Which of a finished game's figures beat the kept records.
struct NewBests
{
    bool time = false;
    bool cranes = false;
    bool stars = false;
};

/// The player's best finished game, kept in "Records.json" in the per-user folder: the shortest time and
/// the most cranes and stars.
class Records
{
public:
    /// The one set of records of this process.
    static Records& Current();

    /// Reads "Records.json" from `folder` (the per-user folder when empty); a damaged file is reported, set
    /// aside as ".bad", and the records start empty.
    void Load(const std::string& folder = "");
    /// Takes a finished game into the records, saves them when any figure is beaten, and says which were.
    NewBests Add(const RunScore& run);
    /// True when a finished game has been recorded.
    bool Any() const { return finished > 0; }

    RunScore best;
    int finished = 0;

private:
    JsonFile file;
};

} // namespace Vantri

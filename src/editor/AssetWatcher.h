#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantri
{

/// Notices files changed on disk by other programs, by their modification time and size, without any
/// file-system notification library. A change is reported once it has settled: the file looks the same at
/// two polls in a row, so a burst of writes (an editor saving in steps, a generator rewriting many files)
/// is reported once, after its last write.
class AssetWatcher
{
public:
    /// Seconds between polls: quick enough that a change is picked up within a second, slow enough to cost
    /// nothing.
    static constexpr float pollInterval = 0.3f;

    /// What a file looked like at a poll.
    struct Stamp
    {
        bool exists = false;
        std::int64_t modifiedNs = 0; ///< modification time, nanoseconds since the epoch
        std::uintmax_t size = 0;

        bool operator==(const Stamp& other) const
        {
            return exists == other.exists && modifiedNs == other.modifiedNs && size == other.size;
        }
        bool operator!=(const Stamp& other) const { return !(*this == other); }
    };

    /// The file at `path` as it is now.
    static Stamp StampOf(const std::string& path);
    /// `path` in the one spelling the watcher files it under ("./Assets/x" and "Assets/x" are one file).
    static std::string Key(const std::string& path);

    /// Counts `seconds` of frame time; true when a poll is due (and starts counting towards the next).
    bool Due(float seconds);
    /// Looks at `paths` now. A path seen for the first time is taken as it is; a path no longer listed is
    /// forgotten. Returns the listed paths whose change has settled since they were last taken as known, in
    /// the order given; a file that disappeared is not reported (there is nothing to load) until it is back.
    std::vector<std::string> Poll(const std::vector<std::string>& paths);
    /// Takes `path` as it is now, cancelling any change waiting to settle: the program wrote it itself.
    void Acknowledge(const std::string& path);
    /// Forgets every file and the time counted: the next poll starts afresh.
    void Restart();

private:
    struct Entry
    {
        Stamp known;
        std::optional<Stamp> settling;
    };

    std::map<std::string, Entry> files;
    float sinceLastPoll = 0.0f;
};

} // namespace Vantri

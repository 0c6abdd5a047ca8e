#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Vantri
{

/// Collects wall-clock frame times for `--stats`; other subsystems append their own figures.
class FrameStats
{
public:
    static FrameStats& Get();

    /// Records one frame's duration in seconds.
    void AddFrame(double seconds) { frameTimes.push_back(seconds); }
    /// Adds "name=value" to the stats line; `value` is asked for when the line is built.
    void AddField(const std::string& name, std::function<double()> value);
    /// "stats: frames=N mean_ms=X p50_ms=X p99_ms=X max_ms=X" followed by the added fields.
    std::string Line() const;
    void Clear();

private:
    std::vector<double> frameTimes;
    std::vector<std::pair<std::string, std::function<double()>>> fields;
};

} // namespace Vantri

#include "engine/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace Vantri
{

FrameStats& FrameStats::Get()
{
    static FrameStats stats;
    return stats;
}

void FrameStats::AddField(const std::string& name, std::function<double()> value)
{
    fields.emplace_back(name, std::move(value));
}

void FrameStats::Clear()
{
    frameTimes.clear();
    fields.clear();
    enterLines.clear();
    enteredState.clear();
    framesBegun = 0;
}

void FrameStats::AddFrame(double seconds)
{
    frameTimes.push_back(seconds);
    if (enteredState.empty())
    {
        return;
    }
    waitSinceEntering += seconds;
    if (framesBegun == firstFrameOfState)
    {
        char text[48];
        std::snprintf(text, sizeof text, " first_frame_ms=%.3f", waitSinceEntering * 1000.0);
        enterLines.push_back("stats: enter " + enteredState + text);
        enteredState.clear();
    }
}

void FrameStats::EnterState(const std::string& name)
{
    // A state entered in the middle of a frame (a button) is loaded by that frame: the player waits for
    // the rest of it and then the first frame that runs the state whole, so both are counted.
    enteredState = name.empty() ? "(none)" : name;
    firstFrameOfState = framesBegun + 1;
    waitSinceEntering = 0.0;
}

namespace
{
/// Nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double fraction)
{
    if (sorted.empty())
    {
        return 0.0;
    }
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string Field(const char* name, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, " %s=%.3f", name, value);
    return text;
}
} // namespace

std::string FrameStats::Line() const
{
    std::vector<double> sorted = frameTimes;
    std::sort(sorted.begin(), sorted.end());
    const double mean =
        sorted.empty() ? 0.0 : std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(sorted.size());
    std::string line = "stats: frames=" + std::to_string(sorted.size());
    line += Field("mean_ms", mean * 1000.0);
    const double p50 = Percentile(sorted, 0.50);
    const double p99 = Percentile(sorted, 0.99);
    line += Field("p50_ms", p50 * 1000.0);
    line += Field("p99_ms", p99 * 1000.0);
    line += Field("max_ms", (sorted.empty() ? 0.0 : sorted.back()) * 1000.0);
    // How uneven the frames are, whatever the machine's speed: one in a hundred against the middle one.
    line += Field("p99_to_p50", p50 > 0.0 ? p99 / p50 : 0.0);
    for (const auto& [name, value] : fields)
    {
        line += Field(name.c_str(), value());
    }
    return line;
}

} // namespace Vantri

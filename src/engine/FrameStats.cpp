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
    line += Field("p50_ms", Percentile(sorted, 0.50) * 1000.0);
    line += Field("p99_ms", Percentile(sorted, 0.99) * 1000.0);
    line += Field("max_ms", (sorted.empty() ? 0.0 : sorted.back()) * 1000.0);
    for (const auto& [name, value] : fields)
    {
        line += Field(name.c_str(), value());
    }
    return line;
}

} // namespace Vantri

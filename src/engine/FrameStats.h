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

    /// Marks the start of a frame, so a state entered before it is timed by this frame.
    void BeginFrame() { ++framesBegun; }
    /// Records one frame's duration in seconds.
    void AddFrame(double seconds);
    /// Notes that state `name` was entered; the next frame to begin is its first. The frame it was entered
    /// in (which loads it) and that first frame together get a line of their own.
    void EnterState(const std::string& name);
    /// "stats: enter STATE first_frame_ms=N", one line per state entered whose first frame has ended.
    const std::vector<std::string>& EnterLines() const { return enterLines; }
    /// Adds "name=value" to the stats line; `value` is asked for when the line is built.
    void AddField(const std::string& name, std::function<double()> value);
    /// "stats: frames=N mean_ms=X p50_ms=X p99_ms=X max_ms=X" followed by the added fields.
    std::string Line() const;
    void Clear();

private:
    std::vector<double> frameTimes;
    std::vector<std::string> enterLines;
    std::string enteredState;          // waiting for its first frame; empty when none is
    std::size_t firstFrameOfState = 0; // the frame number (counted from 1) that times it
    std::size_t framesBegun = 0;
    double waitSinceEntering = 0.0;
    std::vector<std::pair<std::string, std::function<double()>>> fields;
};

} // namespace Vantri

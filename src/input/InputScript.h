#pragma once
#include <SDL.h>
#include <cstdint>
#include <string>
#include <vector>

namespace Vantri
{

/// Scripted input for automated runs: each line names a frame and one SDL event, which is pushed into
/// SDL's own queue at the start of that frame's input update, so it travels the path real input takes.
class InputScript
{
public:
    /// The script of this run (empty unless `--input` gave one).
    static InputScript& Current();

    /// Parses `text`; on the first bad line returns false and sets `error` to "line N: ...".
    bool Parse(const std::string& text, std::string& error);
    /// Reads and parses a file; a missing file is an error too.
    bool Load(const std::string& path, std::string& error);

    /// Pushes the events of the current frame (the frame-rate controller's count) into SDL's queue.
    void PushEventsOfFrame();
    /// Pushes the events scheduled for `frame`.
    void PushEvents(std::int64_t frame);

    struct Entry
    {
        std::int64_t frame;
        SDL_Event event;
    };
    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries; // sorted by frame, file order kept within a frame
    std::size_t next = 0;
};

} // namespace Vantri

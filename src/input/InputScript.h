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
    /// The mouse id carried by scripted pointer events, so the input manager can tell them from the real
    /// mouse (SDL's own mouse is 0, touch is SDL_TOUCH_MOUSEID).
    static constexpr Uint32 scriptedMouseId = 0x5C7127u;
    /// Echoed parts of a bad line are cut to this many bytes, so a huge line still gives a readable error.
    static constexpr std::size_t echoLimit = 80;

    /// The script of this run (empty unless `--input` gave one).
    static InputScript& Current();

    /// Parses `text`; on the first bad line returns false and sets `error` to "line N: ...".
    bool Parse(const std::string& text, std::string& error);
    /// Reads and parses a file; a missing file or a folder is an error too.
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
    /// Fills in what depends on the events pushed before: modifier state, held buttons, pointer motion.
    void Complete(SDL_Event& event);

    std::vector<Entry> entries; // sorted by frame, file order kept within a frame
    std::size_t next = 0;
    // What the pushed events have done so far, so each event carries the state a real one would.
    Uint16 heldModifiers = KMOD_NONE;
    Uint32 heldButtons = 0;
    int pointerX = 0;
    int pointerY = 0;
};

} // namespace Vantri

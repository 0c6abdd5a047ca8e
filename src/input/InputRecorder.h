#pragma once
#include <SDL.h>
#include <cstdint>
#include <fstream>
#include <string>

namespace Vantri
{

/// Writes the input events of a run as an input script, one line per event under the frame that polled
/// it, so the run (a designer's, or one that showed a bug) can be played again with `--input`.
class InputRecorder
{
public:
    /// The recorder of this run (closed unless `--record` gave a file).
    static InputRecorder& Current();

    /// Creates (or empties) the file at `path` and writes `header` as comment lines; false with the reason
    /// in `error` when the file cannot be written (also when the disk is full).
    bool Open(const std::string& path, const std::string& header, std::string& error);
    bool IsOpen() const { return out.is_open(); }
    /// Appends the line of `event`, polled in `frame`; events that are not input are skipped. After a line
    /// that cannot be written nothing more is written, and `Close` reports it.
    void Record(std::int64_t frame, const SDL_Event& event);
    /// Flushes and closes the file; recording stops. False with the reason in `error` when any part of the
    /// recording could not be written; true when it all was (or nothing was recording).
    bool Close(std::string& error);
    /// Closes without asking how the recording went.
    void Close();

    /// The script line of an input event polled in `frame` (no line break): the line the script reader
    /// turns back into the same event, or a `#` comment naming what the script format cannot carry.
    /// Empty for events that are not input (window, focus, ...).
    static std::string LineFor(std::int64_t frame, const SDL_Event& event);

private:
    /// Remembers the first failure to write, with the system's reason.
    void NoteFailure();

    std::ofstream out;
    std::string path;
    std::string failure;
};

} // namespace Vantri

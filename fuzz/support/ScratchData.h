#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Fuzz
{

/// A private copy of the game's data (its Assets/ without the audio) in a fresh temporary folder, made the
/// working directory and the per-user folder, so every reader finds what it reads there and whatever a
/// reader writes (an upgraded mesh, a settings file set aside as ".bad") never reaches the tracked tree.
class ScratchData
{
public:
    /// The copy of this process, made on first use; removed at exit.
    static ScratchData& Get();

    /// Copies the data of TINDRA_DATA_DIR (or the source tree) and moves into the copy; aborts when the
    /// data cannot be found or copied, since no input can be judged without it.
    ScratchData();
    /// Leaves the copy and removes it with everything in it.
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    /// Writes `size` bytes from `data` to `relative` under the copy (or to an absolute path), making its
    /// folders; returns the path.
    std::string Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const;
    /// Writes `text` to `relative` under the copy; returns the path.
    std::string Write(const std::string& relative, const std::string& text) const;
    /// Removes `relative` under the copy, if it is there.
    void Remove(const std::string& relative) const;
    /// Removes everything in the per-user folder, so each input starts without the files (".bad" copies
    /// included) the last one left.
    void ClearUserFolder() const;
    /// The folder the per-user files live in (settings, progress, records, recovery copies), with a slash.
    std::string UserFolder() const { return root + "/user/"; }
    /// The copy's folder, absolute.
    const std::string& Root() const { return root; }

private:
    std::string root;
};

} // namespace Fuzz

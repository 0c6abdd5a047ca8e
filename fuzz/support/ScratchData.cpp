/*
 * Builds a throwaway copy of the game's data and moves the process into it. The first Get does all
 * the setup, so it has to run before anything that reads by relative path. Setup aborts when the
 * data cannot be copied, while the later file helpers ignore filesystem errors.
 */
#include "support/ScratchData.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Fuzz
{

namespace
{

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

std::string SourceData()
{
    const char* fromEnvironment = std::getenv("TINDRA_DATA_DIR");
    // An empty variable counts as unset and falls back to the source tree.
    return fromEnvironment && *fromEnvironment ? fromEnvironment : TINDRA_SOURCE_DIR;
}

} // namespace

ScratchData& ScratchData::Get()
{
    static ScratchData scratch;
    return scratch;
}

ScratchData::ScratchData()
{
    std::string pattern = (fs::temp_directory_path() / "tindra-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data()))
    {
        Fail("cannot make a scratch folder under " + fs::temp_directory_path().string());
    }
    root = pattern;
    const fs::path assets = fs::path(SourceData()) / "Assets";
    std::error_code error;
    fs::create_directories(fs::path(root) / "Assets", error);
    // A missing Assets folder gives an empty loop with error set; a failed copy also leaves it
    // set, which skips the remaining entries.
    for (const fs::directory_entry& entry : fs::directory_iterator(assets, error))
    {
        // The audio is never read without a device, and it is most of the data's size.
        if (!error && entry.path().filename() != "Audio")
        {
            fs::copy(entry.path(), fs::path(root) / "Assets" / entry.path().filename(),
                     fs::copy_options::recursive, error);
        }
    }
    if (error || !fs::is_directory(fs::path(root) / "Assets" / "GameStates"))
    {
        Fail("cannot copy the game's data from " + assets.string());
    }
    fs::create_directories(UserFolder());
    // The per-user folder of the readers (SDL's pref path) falls inside the copy.
    setenv("XDG_DATA_HOME", (root + "/user-data").c_str(), 1);
    setenv("HOME", root.c_str(), 1);
    // Entered only after the copying, since a relative data folder is resolved against the old
    // working directory.
    if (chdir(root.c_str()) != 0)
    {
        Fail("cannot enter " + root);
    }
}

ScratchData::~ScratchData()
{
    // The process steps out before deleting its own working directory; if it cannot, the copy
    // stays on disk.
    if (chdir("/") == 0)
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
}

std::string ScratchData::Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const
{
    // An absolute right-hand side replaces root: "user/Progress.json" lands under the copy,
    // "/tmp/x" stays "/tmp/x".
    const fs::path path = fs::path(root) / relative;
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    // The temporary stream closes at the end of this statement, so a reader called next finds the
    // file already flushed.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

std::string ScratchData::Write(const std::string& relative, const std::string& text) const
{
    return Write(relative, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void ScratchData::Remove(const std::string& relative) const
{
    std::error_code ignored;
    fs::remove(fs::path(root) / relative, ignored);
}

void ScratchData::ClearUserFolder() const
{
    std::error_code ignored;
    fs::remove_all(UserFolder(), ignored);
    fs::create_directories(UserFolder(), ignored);
}

} // namespace Fuzz

#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace TestSupport
{

struct ProgramResult
{
    int status = -1;    ///< exit status, or 128 + signal
    std::string output; ///< standard output and standard error together
};

/// Runs a shell command line in `folder` and collects what it prints. Arguments are the caller's own.
inline ProgramResult RunIn(const std::string& folder, const std::string& commandLine)
{
    ProgramResult result;
    const std::string command = "cd '" + folder + "' && " + commandLine + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
    {
        return result;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    {
        result.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

/// The game binary built beside the tests.
inline std::string Tindra()
{
    return TINDRA_BINARY;
}

/// The game started with no display, silent audio and `home` as its per-user folder, followed by a blank
/// (flags come next).
inline std::string HeadlessTindra(const std::string& home)
{
    return "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME='" + home + "' XDG_DATA_HOME='" + home +
           "' SDL_AUDIODRIVER=dummy '" + Tindra() + "' ";
}

/// The game started on the tests' display (run them under xvfb-run), with silent audio and `home` as its
/// per-user folder, followed by a blank (flags come next).
inline std::string WindowedTindra(const std::string& home)
{
    return "env HOME='" + home + "' XDG_DATA_HOME='" + home + "' SDL_AUDIODRIVER=dummy '" + Tindra() + "' ";
}

} // namespace TestSupport

#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Vantri
{

/// What the command line asked for. With no arguments the game runs as a player would start it.
struct LaunchOptions
{
    std::string state = "Halcyra"; ///< first game state
    long frames = -1;              ///< leave the loop after this many frames; -1 runs until exit
    float fixedDt = 0.0f;          ///< every frame's dt in seconds; 0 measures real time
    bool stats = false;            ///< print the frame-time summary at exit
    bool trace = false;            ///< trace sink to standard error
    std::string screenshot;        ///< after the last frame, write the window's picture to this PNG file
    std::string inputScript;       ///< scripted input played into SDL's queue, empty for none
    std::string dumpWorld;         ///< the live world written here at exit, empty for none
    std::string recording;         ///< every input event of the run written here as a script, empty for none
    bool help = false;             ///< print the options and exit
    bool version = false;          ///< print the version and exit

    /// The options of this run (set once by `main`).
    static LaunchOptions& Current();
    /// Parses argv[1..]; on a bad or unknown flag returns nullopt and sets `error`.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    /// One usage line listing every flag.
    static std::string Usage();
    /// The usage line, what each flag does and where the game keeps its data and settings, for --help.
    static std::string Help();
};

} // namespace Vantri

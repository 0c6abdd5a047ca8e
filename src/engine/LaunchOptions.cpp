/*
 * Turns the command line into a `LaunchOptions` by way of one table of flags. `Parse` looks each
 * argument up in the table and lets the row's setter convert, check and store the value; `Usage`
 * and `Help` print the same rows, so a new row is parsed and documented at once. Parsing fills a
 * local object and stops at the first error, so a caller gets either a complete set of options or
 * none.
 */
#include "engine/LaunchOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace Vantri
{

namespace
{

using Setter = std::function<bool(LaunchOptions&, const std::string&)>;

/// One flag: its name, the name of its value (empty for switches), how it fills the options and what it
/// does, for --help.
struct Flag
{
    const char* name;
    // Must not be null: its first character is read to tell a switch from a flag that takes a
    // value.
    const char* value;
    // Returns false to refuse the value; a switch is handed an empty string.
    Setter set;
    const char* about;
};

// Succeeds only when the whole text is one number in range, so "12x" fails, and leaves `out` alone
// otherwise.
bool ParseLong(const std::string& text, long& out)
{
    // `strtol` sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Empty text needs its own test: nothing is converted, yet `end` already points at the
    // terminator.
    if (text.empty() || *end != '\0' || errno != 0)
    {
        return false;
    }
    out = value;
    return true;
}

bool ParseFloat(const std::string& text, float& out)
{
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // "inf" and "nan" convert without setting errno, so they get through the other tests and are
    // stopped by `isfinite`.
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value))
    {
        return false;
    }
    out = value;
    return true;
}

// The field is written before the empty check. That is harmless, since `Parse` drops its options
// when a setter returns false.
Setter Text(std::string LaunchOptions::*field)
{
    return [field](LaunchOptions& o, const std::string& v)
    {
        o.*field = v;
        return !v.empty();
    };
}

Setter Switch(bool LaunchOptions::*field)
{
    return [field](LaunchOptions& o, const std::string&)
    {
        o.*field = true;
        return true;
    };
}

// Built on the first call and not changed afterwards, so the pointer `Parse` keeps to a row stays
// valid. The order here is the order in the help text. The number setters also check the range:
// `--frames 0` converts but is refused.
const std::vector<Flag>& Flags()
{
    static const std::vector<Flag> flags = {
        {"--help", "", Switch(&LaunchOptions::help), "print this help and exit"},
        {"--version", "", Switch(&LaunchOptions::version), "print the version and exit"},
        {"--state", "NAME", Text(&LaunchOptions::state),
         "start in the game state NAME (default: the splash, Halcyra)"},
        {"--frames", "N",
         [](LaunchOptions& o, const std::string& v) { return ParseLong(v, o.frames) && o.frames >= 1; },
         "stop after N frames"},
        {"--fixed-dt", "SECONDS",
         [](LaunchOptions& o, const std::string& v) { return ParseFloat(v, o.fixedDt) && o.fixedDt > 0.0f; },
         "give every frame this time step; the same input then gives the same run"},
        {"--stats", "", Switch(&LaunchOptions::stats), "print frame-time figures at exit"},
        {"--trace", "", Switch(&LaunchOptions::trace), "write diagnostic traces to standard error"},
        {"--screenshot", "FILE.png", Text(&LaunchOptions::screenshot), "save the last frame as a PNG"},
        {"--input", "FILE", Text(&LaunchOptions::inputScript), "play the input script FILE"},
        {"--dump-world", "FILE.json", Text(&LaunchOptions::dumpWorld),
         "write the live world as a game state document at exit"},
        {"--record", "FILE", Text(&LaunchOptions::recording),
         "record every input event of the run into FILE"},
    };
    return flags;
}

/// True when `a` and `b` name one file, however they are spelled (relative, with "..", through a link).
bool SameFile(const std::string& a, const std::string& b)
{
    namespace fs = std::filesystem;
    // Passing an error code keeps the filesystem calls from throwing on a missing or unreadable
    // path.
    std::error_code error;
    if (fs::equivalent(a, b, error) && !error)
    {
        return true;
    }
    // A file that does not exist yet has nothing to be equivalent to; its spelled-out path still tells.
    const fs::path first = fs::weakly_canonical(a, error);
    // The second call would reset `error`, so it is skipped when the first failed. Paths that
    // cannot be resolved count as different.
    const fs::path second = error ? fs::path() : fs::weakly_canonical(b, error);
    return !error && first == second;
}

} // namespace

// Returned by reference so that the options can be assigned once and then read everywhere; until
// then it holds the defaults.
LaunchOptions& LaunchOptions::Current()
{
    static LaunchOptions options;
    return options;
}

// `arguments` must not include the program name, which would be reported as an unknown option. A
// repeated flag overwrites its earlier value, so the last one wins.
std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& arguments,
                                                  std::string& error)
{
    LaunchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        const Flag* flag = nullptr;
        for (const Flag& candidate : Flags())
        {
            // Names must match in full, so `--frames=10` is unknown; the value has to be the next
            // argument.
            if (argument == candidate.name)
            {
                flag = &candidate;
            }
        }
        if (!flag)
        {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
        std::string value;
        if (*flag->value)
        {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value (" + flag->value + ")";
                return std::nullopt;
            }
            // Moves `i` onto the value so that the loop does not read it as a flag. With `--frames
            // 10 --stats`, `i` goes from 0 to 1 here and the loop goes on at 2. The value is taken
            // as it is, even when it begins with dashes.
            value = arguments[++i];
        }
        if (!flag->set(options, value))
        {
            error = "bad value '" + value + "' for " + argument;
            return std::nullopt;
        }
    }
    // Recording truncates its file before the first frame: the script would be gone before it was played.
    if (!options.inputScript.empty() && !options.recording.empty() &&
        SameFile(options.inputScript, options.recording))
    {
        error = "--input '" + options.inputScript + "' and --record '" + options.recording +
                "' are the same file; recording would overwrite the script";
        return std::nullopt;
    }
    return options;
}

std::string LaunchOptions::Usage()
{
    std::string usage = "usage: tindra";
    for (const Flag& flag : Flags())
    {
        // A switch comes out as " [--help]", a flag with a value as " [--frames N]".
        usage += std::string(" [") + flag.name + (*flag.value ? std::string(" ") + flag.value : "") + "]";
    }
    return usage;
}

std::string LaunchOptions::Help()
{
    std::string help = Usage() +
                       "\n\nTindra, a 2D platformer about a shape-shifting fox. With no options the game "
                       "starts on its splash screen.\n\nOptions:\n";
    for (const Flag& flag : Flags())
    {
        std::string left = std::string(flag.name) + (*flag.value ? std::string(" ") + flag.value : "");
        // Pads the left column to 24 characters: "--frames N" has 10 and gets 14 spaces. Taking
        // the larger size keeps `resize` from cutting a longer entry and leaves at least two
        // spaces after it.
        left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
        help += "  " + left + flag.about + "\n";
    }
    help += "\nThe game's data (Assets/ and Shaders/) is taken from TINDRA_DATA_DIR when it is set, else\n"
            "from the working folder when it has both, else from ../share/tindra beside the program.\n"
            "Settings are kept in $XDG_DATA_HOME/Halcyra/Tindra/ (~/.local/share/Halcyra/Tindra/ by\n"
            "default).\n";
    return help;
}

} // namespace Vantri

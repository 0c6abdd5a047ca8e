#include "engine/LaunchOptions.h"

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

/// One flag: its name, the name of its value (empty for switches) and how it fills the options.
struct Flag
{
    const char* name;
    const char* value;
    Setter set;
};

bool ParseLong(const std::string& text, long& out)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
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
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value))
    {
        return false;
    }
    out = value;
    return true;
}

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

const std::vector<Flag>& Flags()
{
    static const std::vector<Flag> flags = {
        {"--state", "NAME", Text(&LaunchOptions::state)},
        {"--frames", "N",
         [](LaunchOptions& o, const std::string& v) { return ParseLong(v, o.frames) && o.frames >= 1; }},
        {"--fixed-dt", "SECONDS",
         [](LaunchOptions& o, const std::string& v) { return ParseFloat(v, o.fixedDt) && o.fixedDt > 0.0f; }},
        {"--stats", "", Switch(&LaunchOptions::stats)},
        {"--trace", "", Switch(&LaunchOptions::trace)},
        {"--screenshot", "FILE.png", Text(&LaunchOptions::screenshot)},
        {"--input", "FILE", Text(&LaunchOptions::inputScript)},
        {"--dump-world", "FILE.json", Text(&LaunchOptions::dumpWorld)},
        {"--record", "FILE", Text(&LaunchOptions::recording)},
    };
    return flags;
}

/// True when `a` and `b` name one file, however they are spelled (relative, with "..", through a link).
bool SameFile(const std::string& a, const std::string& b)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::equivalent(a, b, error) && !error)
    {
        return true;
    }
    // A file that does not exist yet has nothing to be equivalent to; its spelled-out path still tells.
    const fs::path first = fs::weakly_canonical(a, error);
    const fs::path second = error ? fs::path() : fs::weakly_canonical(b, error);
    return !error && first == second;
}

} // namespace

LaunchOptions& LaunchOptions::Current()
{
    static LaunchOptions options;
    return options;
}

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
        usage += std::string(" [") + flag.name + (*flag.value ? std::string(" ") + flag.value : "") + "]";
    }
    return usage;
}

} // namespace Vantri

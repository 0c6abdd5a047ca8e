#pragma once
#include <string>

namespace Vantri::Tools
{

/// The engine's exception for content it cannot run with; the entry point prints `message` and aborts.
class Jerk
{
public:
    /// Takes a copy of the text.
    explicit Jerk(const char* text) : message(text ? text : "") {}
    Jerk(const Jerk& other) = default;
    virtual ~Jerk() = default;

    std::string message;
};

} // namespace Vantri::Tools

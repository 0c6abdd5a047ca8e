/*
 * Prints printf-style messages to standard error while a process-wide flag is set; with the flag
 * clear, Write returns before it reads its arguments.
 */
#include "engine/Trace.h"

#include <cstdarg>
#include <cstdio>

namespace Vantri::Trace
{

namespace
{
bool enabled = false;
}

void Enable(bool toStandardError)
{
    enabled = toStandardError;
}

bool Enabled()
{
    return enabled;
}

void Write(const char* format, ...)
{
    if (!enabled)
    {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

} // namespace Vantri::Trace

#include "engine/AccessViolation.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace Vantri
{

void AccessViolationHandler(int signal)
{
    // Only async-signal-safe calls here: format by hand, write, then die by the default action.
    char text[32] = "Signal ";
    int length = 7;
    char digits[12];
    int count = 0;
    for (int n = signal; n > 0 && count < 11; n /= 10)
    {
        digits[count++] = static_cast<char>('0' + n % 10);
    }
    while (count > 0)
    {
        text[length++] = digits[--count];
    }
    text[length++] = '\n';
    const ssize_t ignored = write(STDOUT_FILENO, text, static_cast<size_t>(length));
    (void)ignored;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallAccessViolationHandler()
{
    std::signal(SIGSEGV, AccessViolationHandler);
}

} // namespace Vantri

#pragma once

namespace Vantri
{

/// Prints "Signal N" and ends the process: Linux cannot resume after a segmentation fault, so nothing
/// may count on recovering from one.
void AccessViolationHandler(int signal);
/// Installs the handler for SIGSEGV; cheap to call again.
void InstallAccessViolationHandler();

} // namespace Vantri

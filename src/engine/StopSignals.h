#pragma once

namespace Vantri
{

/// Makes SIGTERM and SIGINT end the run cleanly after the current frame, instead of SDL's handling, which
/// turns them into a window-close request that only opens the "Exit?" dialog. Call before SDL starts.
void InstallStopSignals();
/// The signal that asked the run to stop, or 0 when none has arrived.
int StopSignal();

} // namespace Vantri

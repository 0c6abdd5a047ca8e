#pragma once

namespace Vantri::Trace
{

/// Routes traces to standard error (true) or discards them (false, the default).
void Enable(bool toStandardError);
bool Enabled();
/// Writes one printf-style diagnostic to the trace sink.
void Write(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Vantri::Trace

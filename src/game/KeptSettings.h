#pragma once

namespace Vantri
{

/// Puts the settings kept from the last run into effect: the three volumes and the assist options.
/// Call once the audio and the frame-rate controller exist.
void ApplyKeptSettings();
/// Copies what the player set during this run (volumes, assist options) into the settings document, which
/// is written at exit. Call before the audio shuts down.
void KeepSettings();

} // namespace Vantri

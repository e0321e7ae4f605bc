#pragma once

// The console of the application shows warnings and errors, and the info lines of the probe
// driver and the service calls; their debug lines (every probe reading, every request) only when
// VX_CONSOLE_DEBUG is "1". The local log database keeps what it keeps either way.

namespace vx {

// Whether VX_CONSOLE_DEBUG asks for the debug lines.
bool consoleDebugRequested();
// Lets the debug and info lines of the application's categories ("vx.*") through, or back to
// their defaults.
void applyConsoleLogSetting(bool debug);

}  // namespace vx

// The library's private configuration, written before any thread exists.
#pragma once

namespace plinkhaven {

/// Writes "$XDG_RUNTIME_DIR/plinkhaven/alsoft.conf" (output limiter off) and points ALSOFT_CONF at
/// it, so a user's own limiter key cannot change our output. Call at the top of main(), before any
/// thread starts (setenv is not thread-safe). Does nothing without a usable runtime folder.
void writePrivateOpenALConfig();

}  // namespace plinkhaven

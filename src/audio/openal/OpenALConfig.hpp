// The library's private configuration, written before any thread exists.
#pragma once

/// Writes "$XDG_RUNTIME_DIR/plinkhaven/alsoft.conf" (output limiter off, no backend of the library's
/// own) and points ALSOFT_CONF at it, so a user's own keys cannot change our output or make the
/// loopback device wait on a sound server. Call at the top of main(), before any
/// thread starts (setenv is not thread-safe). Does nothing without a usable runtime folder.
void writePrivateOpenALConfig();

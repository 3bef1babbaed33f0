// The program started without a diagnostic option: the central state with global input capture
// and the sound engine, no window. Runs until SIGTERM or SIGINT, then saves, stops and exits 0.
#pragma once

namespace plinkhaven {

int runApplication(int argc, char** argv);

}  // namespace plinkhaven

// The program started without a diagnostic option: where there is a display, the central state
// with the tray and its windows; where there is none, the headless program instead. Runs until
// SIGTERM or SIGINT or the user quits, then saves, stops and exits 0.
#pragma once

namespace plinkhaven {

int runApplication(int argc, char** argv);

}  // namespace plinkhaven

// The program without windows: the central state with global input capture and the sound engine.
// Runs until SIGTERM or SIGINT, then saves, stops and exits 0.
#pragma once

#include "shell/HeadlessProgram.hpp"

namespace plinkhaven {

int runHeadlessApplication(int argc, char** argv, const HeadlessStart& start);

}  // namespace plinkhaven

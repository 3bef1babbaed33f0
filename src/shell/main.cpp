// Thin entry point: a diagnostic mode runs alone and ends the process; otherwise the application.
#include "shell/ProcessEntry.hpp"
#include "shell/RunApplication.hpp"
#include "shell/modes/HeadlessModes.hpp"

int main(int argc, char** argv) {
  if (const auto mode = plinkhaven::chooseMode(argc, argv)) plinkhaven::runHeadlessMode(*mode);
  return plinkhaven::runApplication(argc, argv);
}

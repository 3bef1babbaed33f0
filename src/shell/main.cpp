// Thin entry point: a diagnostic mode runs alone and ends the process; otherwise the application.
#include "audio/openal/OpenALConfig.hpp"
#include "shell/ProcessEntry.hpp"
#include "shell/RunApplication.hpp"
#include "shell/modes/HeadlessModes.hpp"

int main(int argc, char** argv) {
  plinkhaven::writePrivateOpenALConfig();  // before any thread exists
  if (const auto mode = plinkhaven::chooseMode(argc, argv)) plinkhaven::runHeadlessMode(*mode);
  return plinkhaven::runApplication(argc, argv);
}

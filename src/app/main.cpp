// Thin entry point: a diagnostic mode runs alone and ends the process; otherwise the application.
#include "app/ProcessEntry.hpp"
#include "app/RunApplication.hpp"
#include "app/modes/HeadlessModes.hpp"
#include "audio/openal/OpenALConfig.hpp"

int main(int argc, char** argv) {
  plinkhaven::writePrivateOpenALConfig();  // before any thread exists
  if (const auto mode = plinkhaven::chooseMode(argc, argv)) plinkhaven::runHeadlessMode(*mode);
  return plinkhaven::runApplication(argc, argv);
}

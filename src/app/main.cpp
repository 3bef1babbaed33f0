// Thin entry point: the diagnostic modes first, then the application.
#include "app/ProcessEntry.hpp"
#include "app/RunApplication.hpp"
#include "audio/openal/OpenALConfig.hpp"

int main(int argc, char** argv) {
  writePrivateOpenALConfig();  // before any thread exists
  if (chooseMode(argc, argv)) {
    return 1;  // the diagnostic modes arrive with the sound engine
  }
  return runApplication(argc, argv);
}

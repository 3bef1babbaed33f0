// Thin entry point: help, version and mistakes answer at once; a diagnostic mode runs alone and
// ends the process; otherwise the application.
#include "shell/ProcessEntry.hpp"
#include "shell/RunApplication.hpp"
#include "shell/modes/HeadlessModes.hpp"

#include <cstdio>

int main(int argc, char** argv) {
  if (const auto answer = plinkhaven::answerCommandLine(argc, argv)) {
    std::fputs(answer->text.c_str(), answer->toStandardError ? stderr : stdout);
    return answer->exitCode;
  }
  if (const auto mode = plinkhaven::chooseMode(argc, argv)) plinkhaven::runHeadlessMode(*mode);
  return plinkhaven::runApplication(argc, argv);
}

// Entry point of the program without windows, which the windowed program becomes where there is no
// display: the same front door (help, version, diagnostic modes), then the headless run.
#include "shell/ExecutablePath.hpp"
#include "shell/HeadlessProgram.hpp"
#include "shell/ProcessEntry.hpp"
#include "shell/RunHeadless.hpp"
#include "shell/modes/HeadlessModes.hpp"

#include <cstdio>

int main(int argc, char** argv) {
  if (const auto answer = plinkhaven::answerCommandLine(argc, argv)) {
    std::fputs(answer->text.c_str(), answer->toStandardError ? stderr : stdout);
    return answer->exitCode;
  }
  if (const auto mode = plinkhaven::chooseMode(argc, argv)) plinkhaven::runHeadlessMode(*mode);
  return plinkhaven::runHeadlessApplication(argc, argv,
                                            plinkhaven::takeHeadlessStart(plinkhaven::executablePath()));
}

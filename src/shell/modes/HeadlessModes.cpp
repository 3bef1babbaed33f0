#include "shell/modes/HeadlessModes.hpp"

#include "audio/AudioSoak.hpp"
#include "common/Clock.hpp"
#include "common/MainLoop.hpp"
#include "shell/modes/AssetAudit.hpp"
#include "shell/modes/AudioSmoke.hpp"
#include "shell/modes/HeadlessEngine.hpp"
#include "shell/modes/HeadlessOutput.hpp"
#include "shell/modes/OriginalFolder.hpp"

#include <unistd.h>

namespace plinkhaven {

void runHeadlessMode(DiagnosticMode mode) {
  HeadlessOutput::prepareProcess();
  const auto root = originalFolder();
  if (mode == DiagnosticMode::AssetAudit) {
    const auto outcome = AssetAudit::run(root);
    HeadlessOutput::writeReport(STDOUT_FILENO, outcome.report);
    HeadlessOutput::exitNow(outcome.exitCode);
  }

  // The engine lives until the process ends: its threads are never joined, so a hung engine cannot
  // hold the exit back.
  MainLoop loop;
  SystemClock clock;
  const auto engines = headlessEngineFactory(root, loop, clock);
  if (mode == DiagnosticMode::AudioSoak) {
    const auto outcome = AudioSoak::run(loop, clock, engines);
    HeadlessOutput::writeReport(STDOUT_FILENO, outcome.report);
    HeadlessOutput::exitNow(outcome.pass ? 0 : 1);
  }
  HeadlessOutput::exitNow(AudioSmoke::run(loop, clock, engines, STDOUT_FILENO));
}

}  // namespace plinkhaven

#include "shell/modes/AudioSmoke.hpp"

#include "audio/SnapshotReader.hpp"
#include "common/Clock.hpp"
#include "common/MainLoop.hpp"
#include "shell/modes/HeadlessOutput.hpp"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace plinkhaven {

namespace AudioSmoke {
namespace {

struct Press {
  double at;
  uint16_t code;
};
// A, L, the space bar, Return, Command and the left arrow.
constexpr std::array<Press, 6> kPresses{
    {{0.0, 0}, {0.15, 37}, {0.30, 49}, {0.45, 36}, {0.60, 55}, {0.75, 123}}};
constexpr double kHold = 0.08;
constexpr double kEffectAt = 1.2;
constexpr double kDoneAt = 3.0;
constexpr double kDeadlineSeconds = 20;

struct State {
  std::vector<std::string> errors;
  bool done = false;
};

// The diagnostics completion runs on the engine's queue; the report is written on the main thread,
// which alone may give up waiting.
struct Answer {
  std::mutex mutex;
  std::condition_variable arrived;
  std::optional<DiagnosticsSnapshot> snapshot;
};

void playScript(MainLoop& loop, const std::shared_ptr<IAudioService>& engine,
                const std::shared_ptr<State>& state) {
  loop.postAfter(kDoneAt, [state] { state->done = true; });
  for (const auto& press : kPresses) {
    loop.postAfter(press.at, [&loop, engine, code = press.code] {
      engine->playKey(KeyPress::preview(code, KeyAction::Down, KeyOverrides::Apply, 0));
      loop.postAfter(kHold, [engine, code] {
        engine->playKey(KeyPress::preview(code, KeyAction::Up, KeyOverrides::Apply, 0));
      });
    });
  }
  loop.postAfter(kEffectAt, [engine] { engine->previewEffect(EffectCategory::Enter, "typewriter-ding"); });
}

}  // namespace

bool verdict(const nlohmann::json& snapshot, const std::vector<std::string>& errors) {
  const auto peak = SnapshotReader::real(snapshot, "peak");
  const auto voices = SnapshotReader::integer(snapshot, "scheduledVoices");
  return errors.empty() && peak && *peak > 0 && voices && *voices > 12;
}

int run(MainLoop& loop, const Clock& clock, const DiagnosticEngineFactory& makeEngine, int fd,
        double answerSeconds) {
  auto state = std::make_shared<State>();
  const auto engine = makeDiagnosticEngine(
      makeEngine, [state](const std::string& text) { state->errors.push_back(text); },
      [&loop, state](const std::shared_ptr<IAudioService>& ready) { playScript(loop, ready, state); });
  if (!runLoopUntil(loop, clock, kDeadlineSeconds, [&] { return state->done; })) {
    state->errors.emplace_back(kTimedOut);
  }

  auto answer = std::make_shared<Answer>();
  engine->diagnostics([answer](const DiagnosticsSnapshot& snapshot) {
    const std::lock_guard lock(answer->mutex);
    answer->snapshot = snapshot;
    answer->arrived.notify_one();
  });
  DiagnosticsSnapshot report;
  {
    std::unique_lock lock(answer->mutex);
    const auto wait = std::chrono::duration<double>(answerSeconds);
    if (!answer->arrived.wait_for(lock, wait, [&] { return answer->snapshot.has_value(); })) {
      return kNoAnswerExitCode;
    }
    report = std::move(*answer->snapshot);
  }

  report["errors"] = state->errors;
  const bool pass = verdict(report, state->errors);
  report["pass"] = pass;
  HeadlessOutput::writeReport(fd, report);
  engine->suspend({});
  return pass ? 0 : 1;
}

}  // namespace AudioSmoke

}  // namespace plinkhaven

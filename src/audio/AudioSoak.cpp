#include "audio/AudioSoak.hpp"

#include "audio/SnapshotReader.hpp"
#include "common/Clock.hpp"
#include "common/MainLoop.hpp"
#include "settings/AppSettings.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace plinkhaven {

namespace AudioSoak {
namespace {

// A, S, D, F, L, J, K and the space bar, typed in this order over and over.
constexpr std::array<uint16_t, 8> kCodes{0, 1, 2, 3, 37, 38, 40, 49};
constexpr int kBurstKeys = 480;
constexpr double kBurstStart = 0.2;
constexpr double kBurstInterval = 0.025;  // 40 key-downs per second for 12 s
constexpr double kHold = 0.04;
constexpr double kLoadSnapshot = 13;  // the burst ended at 12.215 s
constexpr double kIdleSnapshot = 21;  // the idle pause comes 4 to 7 s after the last voice ends
constexpr double kRestartKey = 22;
constexpr double kRestartSnapshot = 23;
constexpr double kFinished = 24;
constexpr double kDeadlineSeconds = 45;
constexpr double kSuspendWaitSeconds = 1;
constexpr double kQuietVolume = 0.02;

struct State {
  std::vector<std::string> errors;
  nlohmann::json snapshots = nlohmann::json::array();
  bool finished = false;
  bool suspended = false;
};

const nlohmann::json& firstOfStage(const nlohmann::json& snapshots, const std::string& stage) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  if (!snapshots.is_array()) return kEmpty;
  for (const auto& snapshot : snapshots) {
    if (snapshot.is_object() && snapshot.value("stage", nlohmann::json()) == stage) return snapshot;
  }
  return kEmpty;
}

void scheduleRun(MainLoop& loop, const std::shared_ptr<IAudioService>& engine,
                 const std::shared_ptr<State>& state) {
  const auto press = [engine](uint16_t code, bool down) {
    return [engine, code, down] { engine->playKey(KeyPress::typed(code, keyAction(down))); };
  };
  const auto snapshot = [&loop, engine, state](std::string stage) {
    return [&loop, engine, state, stage = std::move(stage)] {
      engine->diagnostics([&loop, state, stage](const DiagnosticsSnapshot& taken) {
        loop.post([state, stage, taken] {
          auto withStage = taken;
          withStage["stage"] = stage;
          state->snapshots.push_back(std::move(withStage));
        });
      });
    };
  };

  for (int i = 0; i < kBurstKeys; ++i) {
    const double at = kBurstStart + i * kBurstInterval;
    const uint16_t code = kCodes[static_cast<size_t>(i) % kCodes.size()];
    loop.postAfter(at, press(code, true));
    loop.postAfter(at + kHold, press(code, false));
  }
  loop.postAfter(kLoadSnapshot, snapshot("load"));
  loop.postAfter(kIdleSnapshot, snapshot("idle"));
  loop.postAfter(kRestartKey, [engine] {
    engine->playKey(KeyPress::typed(0, KeyAction::Down));
    engine->playKey(KeyPress::typed(0, KeyAction::Up));
  });
  loop.postAfter(kRestartSnapshot, snapshot("restart"));
  loop.postAfter(kFinished, [state] { state->finished = true; });
}

}  // namespace

bool verdict(const nlohmann::json& snapshots, const std::vector<std::string>& errors) {
  using namespace SnapshotReader;
  const auto& load = firstOfStage(snapshots, "load");
  const auto& idle = firstOfStage(snapshots, "idle");
  const auto& restart = firstOfStage(snapshots, "restart");
  const auto loadPeak = real(load, "peak");
  return errors.empty() && integer(load, "scheduledVoices") == 960 && integer(load, "voicePool") == 40 &&
         loadPeak && *loadPeak > 0 && flag(idle, "engineRunning") == false &&
         flag(restart, "engineRunning") == true && integer(restart, "scheduledVoices") == 962;
}

Outcome run(MainLoop& loop, const Clock& clock, const DiagnosticEngineFactory& makeEngine) {
  auto state = std::make_shared<State>();
  const auto engine = makeDiagnosticEngine(
      makeEngine, [state](const std::string& text) { state->errors.push_back(text); },
      [&loop, state](const std::shared_ptr<IAudioService>& ready) { scheduleRun(loop, ready, state); });

  AppSettings settings;
  settings.volume = kQuietVolume;
  engine->update(settings);

  if (!runLoopUntil(loop, clock, kDeadlineSeconds, [&] { return state->finished; })) {
    state->errors.emplace_back(kTimedOut);
  }
  engine->suspend([&loop, state] { loop.post([state] { state->suspended = true; }); });
  runLoopUntil(loop, clock, kSuspendWaitSeconds, [&] { return state->suspended; });

  Outcome outcome;
  outcome.pass = verdict(state->snapshots, state->errors);
  outcome.report = {
      {"pass", outcome.pass},
      {"snapshots", state->snapshots},
      {"errors", state->errors},
      {"limitation", kLimitation},
  };
  return outcome;
}

}  // namespace AudioSoak

}  // namespace plinkhaven

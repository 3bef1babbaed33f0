// A scripted engine for the headless runs: it keeps the counters a real engine reports, on a
// virtual clock, and lets a test decide whether it becomes ready and whether it answers.
#pragma once

#include "audio/DiagnosticEngine.hpp"
#include "common/FakeClock.hpp"
#include "common/MainLoop.hpp"
#include "settings/AppSettings.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plinkhaven {

struct FakeEngineScript {
  bool becomesReady = true;
  bool answersDiagnostics = true;
  std::vector<std::string> loadErrors;
  int voicePool = 40;
  float peakPerVoice = 0.25f;
  double idleAfterSeconds = 4;
  /// Lets a test spoil the snapshot before it is handed over.
  std::function<void(DiagnosticsSnapshot&)> editSnapshot;
};

class FakeDiagnosticEngine final : public IAudioService {
 public:
  struct Key {
    uint16_t code;
    bool down;
    bool preview;
    bool useKeyOverrides;
    uint64_t previewID;
    double at;  // seconds since construction
  };

  FakeDiagnosticEngine(MainLoop& loop, FakeClock& clock, DiagnosticEngineCallbacks callbacks,
                       FakeEngineScript script)
      : loop_(loop),
        clock_(clock),
        callbacks_(std::move(callbacks)),
        script_(std::move(script)),
        createdAt_(clock.uptime()) {
    for (const auto& text : script_.loadErrors) loop_.post([this, text] { callbacks_.onError(text); });
    if (script_.becomesReady) loop_.post([this] { callbacks_.onReady(2182); });
  }

  void update(const AppSettings& settings) override { volumes.push_back(settings.volume); }
  void stop() override {}
  void suspend(std::function<void()> done) override {
    ++suspends;
    if (done) done();
  }
  void recover() override {}
  void playKey(const KeyPress& key) override {
    keys.push_back({key.code, key.down(), key.isPreview(), key.appliesOverrides(), key.previewID,
                    clock_.uptime() - createdAt_});
    startVoice();
  }
  void playMouse(const MouseClick&) override {}
  void feedback(FeedbackSound) override {}
  void setHead(float, float, float) override {}
  void previewEffect(EffectCategory category, const std::string& effectID) override {
    effects.push_back({effectID, category, clock_.uptime() - createdAt_});
    startVoice();
  }
  void cancelEffectPreview() override {}
  void previewFarSideThump() override {}
  void diagnostics(std::function<void(const DiagnosticsSnapshot&)> completion) override {
    if (!script_.answersDiagnostics) return;
    const bool running = lastVoice_ && clock_.uptime() - *lastVoice_ < script_.idleAfterSeconds;
    DiagnosticsSnapshot snapshot = {
        {"decodedSamples", 2182},
        {"scheduledVoices", voices_},
        {"pairedKeyCount", 0},
        {"renderedFrames", uint64_t{48000}},
        {"renderedEnergy", 1.5},
        {"peak", voices_ > 0 ? script_.peakPerVoice : 0.0f},
        {"engineRunning", running},
        {"voicePool", script_.voicePool},
        {"peakActiveVoices", 3},
        {"toneCacheEntries", 0},
        {"meanQueueDelayMs", 0.1},
        {"maxQueueDelayMs", 0.4},
        {"originalBytes", 1000},
        {"toneCacheBytes", 0},
        {"customCacheBytes", 0},
        {"activeVoiceBytes", 0},
        {"pendingCustomPreparations", 0},
    };
    if (script_.editSnapshot) script_.editSnapshot(snapshot);
    completion(snapshot);
  }

  struct Effect {
    std::string id;
    EffectCategory category;
    double at;
  };
  std::vector<Key> keys;
  std::vector<Effect> effects;
  std::vector<double> volumes;
  int suspends = 0;

 private:
  void startVoice() {
    ++voices_;
    lastVoice_ = clock_.uptime();
  }

  MainLoop& loop_;
  FakeClock& clock_;
  DiagnosticEngineCallbacks callbacks_;
  FakeEngineScript script_;
  double createdAt_;
  int64_t voices_ = 0;
  std::optional<double> lastVoice_;
};

/// A virtual-time loop and a factory that hands out one scripted engine and keeps it for the test.
struct FakeDiagnosticRun {
  FakeClock clock;
  MainLoop loop{clock};
  FakeEngineScript script;
  std::shared_ptr<FakeDiagnosticEngine> engine;

  DiagnosticEngineFactory factory() {
    return [this](DiagnosticEngineCallbacks callbacks) {
      engine = std::make_shared<FakeDiagnosticEngine>(loop, clock, std::move(callbacks), script);
      return engine;
    };
  }
};

}  // namespace plinkhaven

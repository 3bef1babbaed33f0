// The playground's timing: auditions spaced by a leading-edge throttle with one trailing run, and
// the demonstration pattern played one key at a time. Knows nothing of sounds: the caller hands in
// what a preview or a pattern step does. One per page; main thread, on the page's clock and timers.
//
//   requests  a   b  c              d
//   time      0  .05 .10  .16      .40
//   runs      a          c(.16)    d
//
// The first request after a quiet interval runs at once; every later one within the interval only
// replaces the pending action, which runs when the interval since the last run ends.
#pragma once

#include "common/Clock.hpp"
#include "common/OneShotTimer.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace plinkhaven::ui {

class SoundStudioPlayback {
 public:
  using Action = std::function<void()>;
  using Step = std::function<void(uint16_t code)>;

  /// `trailing` and `pattern` are two timers of the main thread; `clock` reads the uptime.
  SoundStudioPlayback(double interval, Clock& clock, std::unique_ptr<OneShotTimer> trailing,
                      std::unique_ptr<OneShotTimer> pattern);
  /// Stops both timers; a pending action never runs.
  ~SoundStudioPlayback();
  SoundStudioPlayback(const SoundStudioPlayback&) = delete;
  SoundStudioPlayback& operator=(const SoundStudioPlayback&) = delete;

  /// Stops the pattern, then runs `action` now, or as the newest request once the interval since
  /// the last run has passed.
  void preview(Action action);
  /// Drops the pending action and the trailing run, forgets the last run and stops the pattern.
  void cancel();
  /// Cancels everything, then calls `step` with each code, `kPatternStepSeconds` apart; the pattern
  /// counts as playing until one more step's time after the last code.
  void playPattern(std::span<const uint16_t> codes, Step step);
  void stopPattern();

  bool isPlayingPattern() const { return playingPattern_; }
  /// Called at every assignment of the playing flag, changed or not.
  std::function<void(bool playing)> onPatternChanged;

 private:
  void emitPending();
  void patternStep();
  void setPlaying(bool playing);

  const double interval_;
  Clock& clock_;
  std::unique_ptr<OneShotTimer> trailing_;
  std::unique_ptr<OneShotTimer> pattern_;
  std::optional<double> lastPreview_;
  Action pending_;
  std::vector<uint16_t> patternCodes_;
  Step patternStep_;
  size_t nextCode_ = 0;
  bool playingPattern_ = false;
};

}  // namespace plinkhaven::ui

#include "ui/playground/SoundStudioPlayback.hpp"

#include "ui/playground/PlaygroundRules.hpp"

#include <utility>

namespace plinkhaven::ui {

SoundStudioPlayback::SoundStudioPlayback(double interval, Clock& clock,
                                         std::unique_ptr<OneShotTimer> trailing,
                                         std::unique_ptr<OneShotTimer> pattern)
    : interval_(interval), clock_(clock), trailing_(std::move(trailing)), pattern_(std::move(pattern)) {}

SoundStudioPlayback::~SoundStudioPlayback() {
  trailing_->stop();
  pattern_->stop();
  pending_ = nullptr;
}

void SoundStudioPlayback::preview(Action action) {
  stopPattern();
  pending_ = std::move(action);
  // Every request in one interval runs at lastPreview + interval: the running timer already
  // points there, so only the pending action changes.
  if (trailing_->active()) return;
  if (lastPreview_) {
    const double remaining = interval_ - (clock_.uptime() - *lastPreview_);
    if (remaining > 0) {
      trailing_->start(remaining, [this] { emitPending(); });
      return;
    }
  }
  emitPending();
}

void SoundStudioPlayback::emitPending() {
  Action action = std::exchange(pending_, nullptr);
  // Stamped also without an action: the interval counts from this moment.
  lastPreview_ = clock_.uptime();
  if (action) action();
}

void SoundStudioPlayback::cancel() {
  trailing_->stop();
  pending_ = nullptr;
  lastPreview_.reset();
  stopPattern();
}

void SoundStudioPlayback::stopPattern() {
  pattern_->stop();
  patternCodes_.clear();
  patternStep_ = nullptr;
  nextCode_ = 0;
  setPlaying(false);
}

void SoundStudioPlayback::playPattern(std::span<const uint16_t> codes, Step step) {
  cancel();
  patternCodes_.assign(codes.begin(), codes.end());
  patternStep_ = std::move(step);
  nextCode_ = 0;
  setPlaying(true);
  patternStep();
}

void SoundStudioPlayback::patternStep() {
  if (nextCode_ >= patternCodes_.size()) {
    patternCodes_.clear();
    patternStep_ = nullptr;
    setPlaying(false);
    return;
  }
  const uint16_t code = patternCodes_[nextCode_++];
  // Armed before the step runs, so a step that stops the pattern also stops its next step.
  pattern_->start(kPatternStepSeconds, [this] { patternStep(); });
  const Step step = patternStep_;
  step(code);
}

void SoundStudioPlayback::setPlaying(bool playing) {
  playingPattern_ = playing;
  if (onPatternChanged) onPatternChanged(playing);
}

}  // namespace plinkhaven::ui

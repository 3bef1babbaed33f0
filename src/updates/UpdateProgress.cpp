#include "updates/UpdateProgress.hpp"

namespace plinkhaven {

void UpdateProgress::set(UpdatePhase phase, uint64_t bytes, uint64_t total, std::function<void()> cancel) {
  const ProgressText text = progressText(phase, bytes, total);
  title_ = QString::fromStdString(text.title);
  detail_ = QString::fromStdString(text.detail);
  fraction_ = text.fraction;
  cancel_ = std::move(cancel);
  emit changed();
}

void UpdateProgress::cancel() {
  if (auto cancel = std::exchange(cancel_, nullptr)) {
    emit changed();
    cancel();
  }
}

}  // namespace plinkhaven

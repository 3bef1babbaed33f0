#include "app/TypingActivity.hpp"

#include <algorithm>

namespace plinkhaven {

bool TypingActivity::press(uint16_t code, double now, bool comboReset, double comboTimeout) {
  if (!held_.press(code)) return false;
  if (comboReset && lastPress_ && now - *lastPress_ > comboTimeout) combo_ = 0;
  ++combo_;
  lastPress_ = now;
  if (recentSize_ == kRecentCount) {
    std::shift_left(recent_.begin(), recent_.end(), 1);
    --recentSize_;
  }
  recent_[recentSize_++] = code;
  return true;
}

bool TypingActivity::release(uint16_t code) { return held_.release(code); }

void TypingActivity::clear() {
  held_.clear();
  clearRecent();
  combo_ = 0;
  lastPress_.reset();
}

void TypingActivity::clearRecent() { recentSize_ = 0; }

void TypingActivity::removeOldestRecent() {
  if (recentSize_ == 0) return;
  std::shift_left(recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(recentSize_), 1);
  --recentSize_;
}

bool TypingActivity::isHeld(uint16_t code) const { return held_.contains(code); }

bool TypingActivity::operator==(const TypingActivity& other) const {
  return held_ == other.held_ && std::ranges::equal(recent(), other.recent()) && combo_ == other.combo_ &&
         lastPress_ == other.lastPress_;
}

}  // namespace plinkhaven

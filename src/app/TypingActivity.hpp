// Typing activity the visualizers draw: keys held by typing, the last eight key-downs and the combo.
// A plain value owned by AppState on the main thread; a key press never allocates.
#pragma once

#include "app/HeldKeys.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace plinkhaven {

class TypingActivity {
 public:
  static constexpr std::size_t kRecentCount = 8;

  /// A counted key-down at `now` (seconds of uptime). Returns false, changing nothing, when the key
  /// is already held (its key-up was lost).
  bool press(uint16_t code, double now, bool comboReset, double comboTimeout);
  /// Returns false when the key was not held.
  bool release(uint16_t code);
  /// Back to the empty activity.
  void clear();
  /// The overlays empty the recent keys after their dismiss delay.
  void clearRecent();
  /// Drops the oldest recent key (none: nothing happens).
  void removeOldestRecent();

  bool isHeld(uint16_t code) const;
  /// No key held, no recent keys, no combo.
  bool empty() const { return held_.empty() && recentSize_ == 0 && combo_ == 0 && !lastPress_; }
  /// Ascending key codes.
  std::span<const uint16_t> held() const { return held_.keys(); }
  /// Oldest first.
  std::span<const uint16_t> recent() const { return {recent_.data(), recentSize_}; }
  int64_t combo() const { return combo_; }
  std::optional<double> lastPress() const { return lastPress_; }

  bool operator==(const TypingActivity& other) const;

 private:
  HeldKeys held_;
  std::array<uint16_t, kRecentCount> recent_{};
  std::size_t recentSize_ = 0;
  int64_t combo_ = 0;
  std::optional<double> lastPress_;
};

}  // namespace plinkhaven

#include "ui/popover/PopoverRules.hpp"

#include <algorithm>

namespace plinkhaven::ui {
namespace {

constexpr int kMaxPopoverHeight = 650;
constexpr int kScreenMargin = 24;
constexpr int kMinPopoverHeight = 200;
constexpr int kAnchorGap = 4;
constexpr std::string_view kOutputUnavailable = "Sound output unavailable";

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int clampStart(int start, int low, int size, int room) {
  // Larger than the room: keep the leading edge visible.
  if (size >= room) return low;
  // Kept off the screen's edge where there is room for it.
  const int gap = size + 2 * kEdgeGap <= room ? kEdgeGap : 0;
  return std::clamp(start, low + gap, low + room - size - gap);
}

}  // namespace

std::string_view popoverStatusText(SoundStatus status) {
  switch (status) {
    case SoundStatus::Paused:
      return "Typing sounds paused";
    case SoundStatus::Muted:
      return "Sounds muted";
    case SoundStatus::OutputUnavailable:
      return kOutputUnavailable;
    case SoundStatus::SecureInput:
      return PlatformWording::reworded("Paused by Secure Input");
    case SoundStatus::HeadphonesPaused:
      return "Paused on headphones";
    case SoundStatus::On:
      return "Typing sounds on";
    case SoundStatus::InputAccessNeeded:
      break;
  }
  return "Input access needed";
}

std::string trayToolTip(SoundStatus status) {
  if (status == SoundStatus::OutputUnavailable) return "Plinkhaven \u00B7 " + std::string(kOutputUnavailable);
  return std::string(kTrayToolTip);
}

StatusClick statusClick(bool monitoring) {
  return monitoring ? StatusClick::OpenSound : StatusClick::RequestPermission;
}

std::string modeTitle(std::string_view mode) {
  std::string title(mode);
  std::transform(title.begin(), title.end(), title.begin(), asciiLower);
  if (!title.empty()) title.front() = asciiUpper(title.front());
  return title;
}

bool modeSelected(bool showVisualizer, std::string_view current, std::string_view mode) {
  return showVisualizer && current == mode;
}

std::string_view muteButtonSymbol(bool muted) { return muted ? "speaker.slash.fill" : "speaker.wave.2.fill"; }

std::string volumeItemText(std::string_view rowTitle) {
  std::string lower(rowTitle);
  std::transform(lower.begin(), lower.end(), lower.begin(), asciiLower);
  return "Adjust " + lower + " volume\u2026";
}

std::string switchRowLabel(const SwitchProfile& profile) { return profile.brand + " \u00B7 " + profile.name; }

std::string switchRowHelp(const SwitchProfile& profile) {
  return switchRowLabel(profile) + " \u00B7 Click to select and preview";
}

int popoverHeight(std::optional<int> availableHeight) {
  if (!availableHeight || *availableHeight <= 0) return kMaxPopoverHeight;
  const int h = *availableHeight;
  return std::max(std::min(kMaxPopoverHeight, h - kScreenMargin), std::min(kMinPopoverHeight, h));
}

RectI popoverAnchor(std::optional<RectI> trayGeometry, PointI cursor) {
  if (trayGeometry && trayGeometry->w > 0 && trayGeometry->h > 0) return *trayGeometry;
  return {cursor.x, cursor.y, 1, 1};
}

PointI popoverOrigin(RectI anchor, RectI available, int width, int height) {
  const int x = anchor.x + (anchor.w - width) / 2;
  // Compared doubled so odd sizes need no rounding.
  const bool upperHalf = 2 * anchor.y + anchor.h < 2 * available.y + available.h;
  const int y = upperHalf ? anchor.y + anchor.h + kAnchorGap : anchor.y - kAnchorGap - height;
  return {clampStart(x, available.x, width, available.w), clampStart(y, available.y, height, available.h)};
}

}  // namespace plinkhaven::ui

#include "ui/playground/PlaygroundRules.hpp"

#include "settings/KeyCode.hpp"
#include "ui/common/PercentText.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace plinkhaven::ui {

namespace {

std::string lowerCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

constexpr double kToneStep = 0.05;
constexpr double kOriginalTolerance = 0.02;
constexpr double kPresetTolerance = 0.01;

constexpr std::array<StudioPreset, 4> kPresets{{
    {"Warm", "sun.haze", {0.14, 0.55}},
    {"Bright", "sun.max", {0.90, 0.45}},
    {"Crisp", "sparkle", {0.70, 0.18}},
    {"Deep", "water.waves", {0.30, 0.90}},
}};

}  // namespace

std::string_view rawValue(StudioChannel channel) {
  switch (channel) {
    case StudioChannel::Keyboard:
      return "Keyboard";
    case StudioChannel::Mouse:
      return "Mouse";
    case StudioChannel::Enter:
      return "Return";
  }
  return "Keyboard";
}

std::optional<StudioChannel> studioChannelFromRaw(std::string_view raw) {
  for (StudioChannel channel : kStudioChannels) {
    if (rawValue(channel) == raw) return channel;
  }
  return std::nullopt;
}

std::optional<EffectCategory> effectCategory(StudioChannel channel) {
  switch (channel) {
    case StudioChannel::Keyboard:
      return std::nullopt;
    case StudioChannel::Mouse:
      return EffectCategory::Mouse;
    case StudioChannel::Enter:
      return EffectCategory::Enter;
  }
  return std::nullopt;
}

Tone AppSettings::*toneField(StudioChannel channel) {
  switch (channel) {
    case StudioChannel::Keyboard:
      return &AppSettings::keyboardTone;
    case StudioChannel::Mouse:
      return &AppSettings::mouseTone;
    case StudioChannel::Enter:
      return &AppSettings::enterTone;
  }
  return &AppSettings::keyboardTone;
}

bool hasSound(const AppSettings& settings, StudioChannel channel) {
  switch (channel) {
    case StudioChannel::Keyboard:
      return true;
    case StudioChannel::Mouse:
      return settings.mouseEffect != "none";
    case StudioChannel::Enter:
      return settings.enterEffect != "none";
  }
  return true;
}

double repairAxis(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.5; }

Tone repairTone(Tone tone) { return {repairAxis(tone.x), repairAxis(tone.y)}; }

std::string toneDescription(Tone tone) {
  if (std::abs(tone.x - 0.5) <= kOriginalTolerance && std::abs(tone.y - 0.5) <= kOriginalTolerance)
    return "Original recording";
  const std::string_view first = tone.x < 0.42 ? "Warm" : tone.x > 0.58 ? "Bright" : "Balanced";
  const std::string_view second = tone.y < 0.42 ? "crisp" : tone.y > 0.58 ? "deep" : "natural";
  return std::string(first) + " & " + std::string(second);
}

bool canReset(Tone tone) { return !(tone.x == 0.5 && tone.y == 0.5); }

Tone arrowStep(Tone tone, Arrow arrow) {
  switch (arrow) {
    case Arrow::Up:
      tone.y -= kToneStep;
      break;
    case Arrow::Down:
      tone.y += kToneStep;
      break;
    case Arrow::Left:
      tone.x -= kToneStep;
      break;
    case Arrow::Right:
      tone.x += kToneStep;
      break;
  }
  return tone;
}

std::string padAccessibleName(StudioChannel channel) { return std::string(rawValue(channel)) + " tone pad"; }

std::string padAccessibleValue(Tone tone) {
  return "Brightness " + percentText(tone.x, " percent") + ", depth " + percentText(tone.y, " percent");
}

double axisValue(Tone tone, ToneAxis axis) { return axis == ToneAxis::Brightness ? tone.x : tone.y; }

Tone withAxis(Tone tone, ToneAxis axis, double value) {
  (axis == ToneAxis::Brightness ? tone.x : tone.y) = value;
  return tone;
}

std::string_view axisTitle(ToneAxis axis) { return axis == ToneAxis::Brightness ? "Brightness" : "Depth"; }

std::string_view axisLow(ToneAxis axis) { return axis == ToneAxis::Brightness ? "Warm" : "Crisp"; }

std::string_view axisHigh(ToneAxis axis) { return axis == ToneAxis::Brightness ? "Bright" : "Deep"; }

std::string sliderAccessibleName(StudioChannel channel, ToneAxis axis) {
  return std::string(rawValue(channel)) + " tone " + lowerCase(axisTitle(axis));
}

std::string sliderAccessibleValue(double value, ToneAxis axis) {
  return percentText(value, " percent, ") + std::string(axisLow(axis)) + " to " + std::string(axisHigh(axis));
}

namespace TonePadGeometry {

PointD point(Tone tone, SizeD size) {
  const Tone t = repairTone(tone);
  return {kInset + t.x * std::max(size.width - 2 * kInset, 0.0),
          kInset + t.y * std::max(size.height - 2 * kInset, 0.0)};
}

Tone tone(PointD point, SizeD size) {
  if (!(size.width > 2 * kInset) || !(size.height > 2 * kInset)) return {};
  return repairTone(
      {(point.x - kInset) / (size.width - 2 * kInset), (point.y - kInset) / (size.height - 2 * kInset)});
}

}  // namespace TonePadGeometry

std::span<const StudioPreset> StudioPreset::all() { return kPresets; }

bool presetSelected(const StudioPreset& preset, Tone tone) {
  return std::abs(tone.x - preset.tone.x) < kPresetTolerance &&
         std::abs(tone.y - preset.tone.y) < kPresetTolerance;
}

std::array<Stroke, 3> clackMarkStrokes(SizeD size) {
  const double w = size.width;
  const double h = size.height;
  return {{{{0.23 * w, 0.8 * h}, {0.02 * w, 0.3 * h}},
           {{0.5 * w, 0.64 * h}, {0.5 * w, 0.03 * h}},
           {{0.77 * w, 0.8 * h}, {0.98 * w, 0.3 * h}}}};
}

std::string selectionHeading(StudioChannel channel) {
  if (channel == StudioChannel::Keyboard) return "SWITCH PROFILE";
  return upperCase(std::string(rawValue(channel)) + " sound");
}

std::string effectPickerName(StudioChannel channel) { return std::string(rawValue(channel)) + " sound"; }

std::string_view channelSymbol(StudioChannel channel) {
  switch (channel) {
    case StudioChannel::Keyboard:
      return "";
    case StudioChannel::Mouse:
      return "computermouse";
    case StudioChannel::Enter:
      return "return";
  }
  return "";
}

std::string_view starSymbol(bool hasCurrentFavorite) { return hasCurrentFavorite ? "star.fill" : "star"; }

std::string_view starHelp(bool hasCurrentFavorite) {
  return hasCurrentFavorite ? "Remove this favorite" : "Save this switch and tone as a favorite";
}

std::string_view starLabel(bool hasCurrentFavorite) {
  return hasCurrentFavorite ? "Remove favorite" : "Save favorite";
}

std::string_view effectCardTitle(StudioChannel channel) {
  return channel == StudioChannel::Enter ? "Make an entrance." : "A little click. A lot of personality.";
}

std::string effectCardSubtitle(StudioChannel channel, bool hasSound) {
  if (!hasSound) return "Choose a sound from the menu above, then shape it on the pad.";
  return "Click to hear your " + lowerCase(rawValue(channel)) + " sound with this tone.";
}

std::string_view effectPreviewSymbol(StudioChannel channel) {
  return channel == StudioChannel::Enter ? "return" : "computermouse.fill";
}

std::string effectPreviewLabel(StudioChannel channel) {
  return "Preview " + lowerCase(rawValue(channel)) + " sound";
}

std::string_view effectVolumeField(StudioChannel channel) {
  switch (channel) {
    case StudioChannel::Mouse:
      return "mouseVolume";
    case StudioChannel::Enter:
      return "enterVolume";
    case StudioChannel::Keyboard:
      break;
  }
  return "";
}

std::optional<StatusLine> effectStatus(double volume, int64_t decodedSamples, bool preparingSounds) {
  if (volume == 0) return StatusLine{"Turn up Volume above to hear the preview.", true};
  if (decodedSamples < 1 || preparingSounds) return StatusLine{"Preparing your sound\u2026", false};
  return std::nullopt;
}

std::optional<StatusLine> keyboardStatus(double volume, int64_t decodedSamples) {
  if (decodedSamples < 1) return StatusLine{"Preparing your sounds\u2026", false};
  if (volume == 0) return StatusLine{"Turn up Volume above to hear the preview.", true};
  return std::nullopt;
}

std::vector<std::span<const KeySpec>> keyboardRows() {
  const auto rows = KeyMap::rows();
  return {rows.begin() + static_cast<std::ptrdiff_t>(kStudioKeyboard.firstRow), rows.end()};
}

double capWidth(double width) { return std::max(width, kStudioKeyboard.minKeyWidth); }

std::string keyPreviewLabel(uint16_t code) { return "Preview " + KeyMap::accessibleLabel(code); }

std::string_view keycapFill(uint16_t code, bool pressed) {
  if (pressed) return kAccentHex;
  return code == KeyCode::kReturn || code == KeyCode::kSpace ? "594366" : "39313F";
}

}  // namespace plinkhaven::ui

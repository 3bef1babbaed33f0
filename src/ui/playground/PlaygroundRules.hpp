// The sound playground's rules: its channels, the tone commit's repair, the pad's mapping, the
// presets, the texts the cards show and the on-screen keyboard's layout. Qt-free and pure; any
// thread. Points are logical pixels in the item's own coordinates, top-left origin, y down.
#pragma once

#include "settings/AppSettings.hpp"
#include "settings/EffectCategory.hpp"
#include "settings/KeyMap.hpp"
#include "ui/common/Geometry.hpp"
#include "ui/common/KeyboardLayout.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plinkhaven::ui {

/// The palette's accent (Style.accent), for what the playground paints in C++.
inline constexpr std::string_view kAccentHex = "C6A0EE";

// Channels.

/// What the page shapes, in the channel picker's order.
enum class StudioChannel { Keyboard, Mouse, Enter };

inline constexpr std::array<StudioChannel, 3> kStudioChannels{StudioChannel::Keyboard, StudioChannel::Mouse,
                                                              StudioChannel::Enter};

/// "Keyboard", "Mouse" or "Return".
std::string_view rawValue(StudioChannel channel);
/// The channel whose raw value is exactly `raw` (case counts); nothing for any other text.
std::optional<StudioChannel> studioChannelFromRaw(std::string_view raw);
/// The effect category the channel plays; nothing for the key channel.
std::optional<EffectCategory> effectCategory(StudioChannel channel);

/// The channel's tone field: `keyboardTone`, `mouseTone` or `enterTone`.
Tone AppSettings::*toneField(StudioChannel channel);
/// The key channel always sounds; the others while their effect is not exactly "none".
bool hasSound(const AppSettings& settings, StudioChannel channel);

// The tone.

/// Not finite → 0.5, else clamped to 0…1.
double repairAxis(double value);
Tone repairTone(Tone tone);

/// "Original recording" within 0.02 of (0.5, 0.5) on both axes, else e.g. "Warm & deep".
std::string toneDescription(Tone tone);
/// "Reset to original" is offered unless the tone is exactly (0.5, 0.5).
bool canReset(Tone tone);

enum class Arrow { Up, Down, Left, Right };
/// One arrow key's step of 0.05, not clamped (the commit repairs).
Tone arrowStep(Tone tone, Arrow arrow);

/// "Keyboard tone pad".
std::string padAccessibleName(StudioChannel channel);
/// "Brightness 45 percent, depth 99 percent", each axis truncated.
std::string padAccessibleValue(Tone tone);

enum class ToneAxis { Brightness, Depth };
double axisValue(Tone tone, ToneAxis axis);
Tone withAxis(Tone tone, ToneAxis axis, double value);
/// "Brightness" or "Depth".
std::string_view axisTitle(ToneAxis axis);
/// "Keyboard tone brightness".
std::string sliderAccessibleName(StudioChannel channel, ToneAxis axis);
/// "50 percent, Warm to Bright".
std::string sliderAccessibleValue(double value, ToneAxis axis);
/// The ends row: "Warm"/"Bright" or "Crisp"/"Deep".
std::string_view axisLow(ToneAxis axis);
std::string_view axisHigh(ToneAxis axis);

/// The playground pad's mapping between a tone and a point, 22 px in from every edge.
namespace TonePadGeometry {

inline constexpr double kInset = 22;

/// The dot's centre; the tone is repaired first. An axis without span keeps the dot at the inset.
PointD point(Tone tone, SizeD size);
/// The tone at `point`, repaired; (0.5, 0.5) on a pad 44 px or less in either direction.
Tone tone(PointD point, SizeD size);

}  // namespace TonePadGeometry

struct StudioPreset {
  std::string_view name;
  std::string_view symbol;
  Tone tone;

  /// Warm, Bright, Crisp, Deep.
  static std::span<const StudioPreset> all();
};

/// Within 0.01 on both axes, strictly.
bool presetSelected(const StudioPreset& preset, Tone tone);

/// The three strokes of the clack mark in a `size` box: left, middle, right.
struct Stroke {
  PointD from;
  PointD to;
};
std::array<Stroke, 3> clackMarkStrokes(SizeD size);

// The cards' texts.

/// Above the picker: "SWITCH PROFILE", "MOUSE SOUND", "RETURN SOUND".
std::string selectionHeading(StudioChannel channel);
/// The effect picker's accessible name: "Mouse sound".
std::string effectPickerName(StudioChannel channel);
/// The picture of the mouse and Return channels; "" for the key channel, which shows its switch.
std::string_view channelSymbol(StudioChannel channel);

std::string_view starSymbol(bool hasCurrentFavorite);
std::string_view starHelp(bool hasCurrentFavorite);
std::string_view starLabel(bool hasCurrentFavorite);

std::string_view effectCardTitle(StudioChannel channel);
std::string effectCardSubtitle(StudioChannel channel, bool hasSound);
/// The big preview button's symbol and accessible name ("Preview mouse sound").
std::string_view effectPreviewSymbol(StudioChannel channel);
std::string effectPreviewLabel(StudioChannel channel);
/// The settings field of the channel's own volume: "mouseVolume", "enterVolume"; "" for the key channel.
std::string_view effectVolumeField(StudioChannel channel);

/// One status line of a card; `emphasized` lines are drawn in the accent colour, others muted.
struct StatusLine {
  std::string_view text;
  bool emphasized = false;
  bool operator==(const StatusLine&) const = default;
};

/// The effect card: a silent master volume first, then loading or preparing.
std::optional<StatusLine> effectStatus(double volume, int64_t decodedSamples, bool preparingSounds);
/// The keyboard card: loading first, then a silent master volume.
std::optional<StatusLine> keyboardStatus(double volume, int64_t decodedSamples);

// The on-screen keyboard.

/// P, L, I, N, K, space, H, A, V, E, N.
inline constexpr std::array<uint16_t, 11> kDemoPattern{35, 37, 34, 45, 40, 49, 4, 0, 9, 14, 45};
inline constexpr double kPatternStepSeconds = 0.19;

/// The on-screen keyboard: the rows below the function row, centred in the height, 26 high and
/// 4 apart; keys 4 apart inside 8 of padding, never narrower than 8; the arrow halves 12 high,
/// 2 apart.
inline constexpr KeyboardMetrics kStudioKeyboard{.firstRow = 1,
                                                 .padding = 8,
                                                 .keyGap = 4,
                                                 .rowHeight = 26,
                                                 .rowGap = 4,
                                                 .arrowHeight = 12,
                                                 .arrowGap = 2,
                                                 .minKeyWidth = 8,
                                                 .align = RowsAlign::Centre};

/// The key map's rows without the function row: the number row first.
std::vector<std::span<const KeySpec>> keyboardRows();
/// Never narrower than 8.
double capWidth(double width);

/// "Preview " + the key's spoken name: the key's accessible name and tool tip.
std::string keyPreviewLabel(uint16_t code);

/// The keycap's fill as six hex digits: the accent when pressed, Return and space a plum of their
/// own, the rest a dark grey.
std::string_view keycapFill(uint16_t code, bool pressed);

}  // namespace plinkhaven::ui

// The keyboard editor's rules: where each key cap sits at a given width, the kind a key popover
// names, and the override a switch pick stores. Qt-free; any thread. Sizes are logical pixels.
#pragma once

#include "settings/AppSettings.hpp"
#include "ui/common/KeyboardLayout.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plinkhaven::ui {

/// The editor's keyboard: rows 27 high, 2 apart, from the top; keys 3 apart, a wide key as wide
/// as the keys and gaps it stands for; the arrow halves 13 high, 1 apart.
inline constexpr KeyboardMetrics kEditorKeyboard{.keyGap = 3,
                                                 .rowHeight = 27,
                                                 .rowGap = 2,
                                                 .arrowHeight = 13,
                                                 .arrowGap = 1,
                                                 .wideKeys = WideKeys::SpanGaps};

/// One drawn cap: its frame within the editor and the size of its glyph.
struct KeyCap {
  std::uint16_t code = 0;
  double x = 0, y = 0, w = 0, h = 0, glyphSize = 0;
  bool operator==(const KeyCap&) const = default;
};

/// The 78 caps of the drawn rows at `width`, in row order; glyphs of 9, 6 on the arrow halves.
std::vector<KeyCap> editorCaps(double width);

/// Where a key of the keyboard moves the focus among the caps.
enum class CapMove { Left, Right, Up, Down, RowStart, RowEnd };

/// The cap `move` leads to from `caps[from]`. A row is the caps beside one another (sharing some
/// height). Left and Right: the next cap along the row; Up and Down: among the nearest caps wholly
/// above or below (the other arrow half before the row beyond), the one nearest by centre; RowStart
/// and RowEnd: the row's ends. Ties go to the cap drawn first; `from` where nothing lies that way.
std::size_t movedCap(const std::vector<KeyCap>& caps, std::size_t from, CapMove move);

/// "Letter key" for the 26 letters, else the key's sound category with each space-separated word
/// capitalised, followed by " key": "Caps_lock key", "Space key".
std::string keyKind(std::uint16_t code);

/// The override after picking the switch `picked`: the global switch stores no switch of its own.
KeyConfig pickedConfig(KeyConfig current, std::string_view picked, std::string_view globalProfile);

}  // namespace plinkhaven::ui

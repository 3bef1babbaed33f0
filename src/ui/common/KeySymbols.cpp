#include "ui/common/KeySymbols.hpp"

#include "settings/KeyMap.hpp"

#include <algorithm>
#include <array>

namespace plinkhaven {

namespace {

struct KeySymbolRow {
  uint16_t code;
  std::string_view symbol;
};

// Function row as brightness, overview, search, dictation, quiet, media and volume keys; both
// sides of Shift show the same symbol. Ctrl, Alt and Super show their names.
constexpr std::array<KeySymbolRow, 24> kKeySymbols{{
    {122, "sun.min"},
    {120, "sun.max"},
    {99, "rectangle.3.group"},
    {118, "magnifyingglass"},
    {96, "mic"},
    {97, "moon"},
    {98, "backward.fill"},
    {100, "playpause.fill"},
    {101, "forward.fill"},
    {109, "speaker.slash.fill"},
    {103, "speaker.wave.1.fill"},
    {111, "speaker.wave.3.fill"},
    {117, "delete.right"},
    {51, "delete.left"},
    {48, "arrow.right.to.line"},
    {57, "capslock"},
    {36, "return"},
    {56, "shift"},
    {60, "shift"},
    {63, "globe"},
    {123, "arrowtriangle.left.fill"},
    {124, "arrowtriangle.right.fill"},
    {125, "arrowtriangle.down.fill"},
    {126, "arrowtriangle.up.fill"},
}};

}  // namespace

std::string_view keySymbol(uint16_t code) {
  const auto* row = std::find_if(kKeySymbols.begin(), kKeySymbols.end(),
                                 [code](const KeySymbolRow& r) { return r.code == code; });
  return row == kKeySymbols.end() ? std::string_view{} : row->symbol;
}

std::string keyGlyphText(uint16_t code) {
  return code == KeyCode::kSpace ? std::string{} : KeyMap::label(code);
}

}  // namespace plinkhaven

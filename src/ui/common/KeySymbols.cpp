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

// Both sides of Shift show the same symbol. The function row, Fn, Ctrl, Alt and Super show their
// names.
constexpr std::array<KeySymbolRow, 11> kKeySymbols{{
    {117, "delete.right"},
    {51, "delete.left"},
    {48, "arrow.right.to.line"},
    {57, "capslock"},
    {36, "return"},
    {56, "shift"},
    {60, "shift"},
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

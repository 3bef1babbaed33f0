#include "ui/common/Format.hpp"

#include "app/QtText.hpp"
#include "ui/common/KeySymbols.hpp"
#include "ui/common/PercentText.hpp"

namespace plinkhaven {

namespace {

// QML numbers arrive as int; a value outside the 16-bit codes matches no key.
uint16_t keyCode(int code) {
  return code < 0 || code > 0xFFFF ? uint16_t{0xFFFF} : static_cast<uint16_t>(code);
}

}  // namespace

QString Format::percent(double fraction) { return qtText(percentText(fraction)); }

QString Format::percentSpoken(double fraction) { return qtText(percentText(fraction, " percent")); }

QString Format::keySymbol(int code) { return qtText(plinkhaven::keySymbol(keyCode(code))); }

QString Format::keyText(int code) { return qtText(keyGlyphText(keyCode(code))); }

}  // namespace plinkhaven

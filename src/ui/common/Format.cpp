#include "ui/common/Format.hpp"

#include "ui/common/KeySymbols.hpp"
#include "ui/common/PercentText.hpp"

namespace {

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// QML numbers arrive as int; a value outside the 16-bit codes matches no key.
uint16_t keyCode(int code) {
  return code < 0 || code > 0xFFFF ? uint16_t{0xFFFF} : static_cast<uint16_t>(code);
}

}  // namespace

QString Format::percent(double fraction) { return qt(percentText(fraction)); }

QString Format::percentSpoken(double fraction) { return qt(percentText(fraction, " percent")); }

QString Format::keySymbol(int code) { return qt(::keySymbol(keyCode(code))); }

QString Format::keyText(int code) { return qt(keyGlyphText(keyCode(code))); }

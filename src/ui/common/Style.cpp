#include "ui/common/Style.hpp"

#include "ui/common/HexColor.hpp"

#include <QFontDatabase>

namespace plinkhaven {

Style::Style(QObject* parent)
    : QObject(parent), fontFamily_(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()) {}

QColor Style::hex(const QString& text) {
  const RgbColor rgb = hexColor(text.toStdString());
  return QColor(rgb.red, rgb.green, rgb.blue);
}

QFont Style::sized(const QFont& role, qreal pixelSize) {
  QFont font = role;
  // Cut to whole pixels, as QML's compiled bindings cut a real bound to an int. An item not sized
  // yet asks for nothing: the role keeps its own size.
  if (const int whole = static_cast<int>(pixelSize); whole > 0) font.setPixelSize(whole);
  return font;
}

QFont Style::textRole(const QString& family, int pixelSize, QFont::Weight weight, qreal tracking) {
  QFont font;
  font.setFamily(family);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  // Only the tracked roles set a spacing; the others keep the font's own.
  if (tracking > 0) font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  return font;
}

}  // namespace plinkhaven

#include "ui/common/Style.hpp"

#include "ui/common/HexColor.hpp"

#include <QFontDatabase>

Style::Style(QObject* parent)
    : QObject(parent),
      fontFamily_(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()),
      monoFamily_(QFontDatabase::systemFont(QFontDatabase::FixedFont).family()) {}

QColor Style::hex(const QString& text) {
  const RgbColor rgb = hexColor(text.toStdString());
  return QColor(rgb.red, rgb.green, rgb.blue);
}

#include "ui/common/Format.hpp"

#include "app/QtText.hpp"
#include "ui/common/KeySymbols.hpp"
#include "ui/common/PercentText.hpp"
#include "ui/settings/SettingsRules.hpp"

#include <QVariantMap>

#include <string>
#include <vector>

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

QString Format::value(double value, const QString& format) {
  return qtText(ui::formatValue(value, format.toStdString()));
}

QString Format::categorySymbol(const QString& tab) { return qtText(ui::categorySymbol(tab.toStdString())); }

QString Format::updateSubline(const QString& channel) {
  return qtText(ui::updateSubline(channel.toStdString()));
}

QString Format::choiceLabel(const QVariantList& options, const QString& value) {
  struct Option {
    std::string id;
    std::string label;
  };
  std::vector<Option> rows;
  rows.reserve(static_cast<size_t>(options.size()));
  for (const QVariant& option : options) {
    const QVariantMap fields = option.toMap();
    rows.push_back({fields.value(QStringLiteral("id")).toString().toStdString(),
                    fields.value(QStringLiteral("label")).toString().toStdString()});
  }
  return qtText(ui::choiceLabel(rows, value.toStdString()));
}

}  // namespace plinkhaven

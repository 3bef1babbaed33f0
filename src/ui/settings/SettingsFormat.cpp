#include "ui/settings/SettingsFormat.hpp"

#include "app/QtText.hpp"
#include "ui/settings/SettingsRules.hpp"

#include <QVariantMap>

#include <string>
#include <vector>

namespace plinkhaven::ui {

QString SettingsFormat::value(double value, const QString& format) {
  return qtText(formatValue(value, format.toStdString()));
}

QString SettingsFormat::categorySymbol(const QString& tab) {
  return qtText(ui::categorySymbol(tab.toStdString()));
}

QString SettingsFormat::updateSubline(const QString& channel) {
  return qtText(ui::updateSubline(channel.toStdString()));
}

QString SettingsFormat::choiceLabel(const QVariantList& options, const QString& value) {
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

}  // namespace plinkhaven::ui

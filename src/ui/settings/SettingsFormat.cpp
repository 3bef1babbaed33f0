#include "ui/settings/SettingsFormat.hpp"

#include "app/QtText.hpp"
#include "ui/settings/SettingsRules.hpp"

#include <string>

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

}  // namespace plinkhaven::ui

// The settings as QML sees them: one property per field of AppSettings, named like the field and
// shaped like its JSON form (a tone is {x, y}, perKey a map keyed by the decimal key code). Writing a
// property runs the settings commit with that field set, so QML reads back the repaired value; a
// property notifies only when its value really changed. QML does not write a value equal to the
// one shown, so such a write runs no commit. Main thread.
#pragma once

#include <QQmlPropertyMap>

#include <nlohmann/json.hpp>

namespace plinkhaven {

class AppState;

class SettingsModel final : public QQmlPropertyMap {
  Q_OBJECT

 public:
  explicit SettingsModel(AppState& state, QObject* parent = nullptr);

 protected:
  /// A write from QML: commits the field, or changes nothing when the value has the wrong type.
  QVariant updateValue(const QString& key, const QVariant& input) override;

 private:
  void refresh();

  AppState& state_;
  nlohmann::json shown_;
};

}  // namespace plinkhaven

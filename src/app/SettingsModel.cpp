#include "app/SettingsModel.hpp"

#include "app/AppState.hpp"
#include "settings/StrictJson.hpp"

#include <cmath>
#include <limits>

namespace plinkhaven {

namespace {

QVariant toVariant(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::boolean:
      return value.get<bool>();
    case nlohmann::json::value_t::number_integer:
      return QVariant::fromValue<qint64>(value.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      const auto number = value.get<uint64_t>();
      return number <= static_cast<uint64_t>(std::numeric_limits<qint64>::max())
                 ? QVariant::fromValue<qint64>(static_cast<qint64>(number))
                 : QVariant::fromValue<quint64>(number);
    }
    case nlohmann::json::value_t::number_float:
      return value.get<double>();
    case nlohmann::json::value_t::string:
      return QString::fromStdString(value.get<std::string>());
    case nlohmann::json::value_t::array: {
      QVariantList list;
      for (const auto& element : value) list.append(toVariant(element));
      return list;
    }
    case nlohmann::json::value_t::object: {
      QVariantMap map;
      for (const auto& [key, element] : value.items())
        map.insert(QString::fromStdString(key), toVariant(element));
      return map;
    }
    default:
      return {};
  }
}

/// `shape` is the field's current JSON value: a whole number written to an integer field stays an
/// integer, since QML hands every number over as a double.
nlohmann::json toJsonValue(const QVariant& input, const nlohmann::json& shape) {
  switch (input.typeId()) {
    case QMetaType::Bool:
      return input.toBool();
    case QMetaType::QString:
      return input.toString().toStdString();
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
      nlohmann::json list = nlohmann::json::array();
      const nlohmann::json element = shape.is_array() && !shape.empty() ? shape.front() : nlohmann::json();
      for (const QVariant& item : input.toList()) list.push_back(toJsonValue(item, element));
      return list;
    }
    case QMetaType::QVariantMap: {
      nlohmann::json map = nlohmann::json::object();
      const QVariantMap items = input.toMap();
      for (auto it = items.begin(); it != items.end(); ++it) {
        const std::string key = it.key().toStdString();
        map[key] =
            toJsonValue(it.value(), shape.is_object() && shape.contains(key) ? shape[key] : nlohmann::json());
      }
      return map;
    }
    default:
      break;
  }
  bool ok = false;
  const double number = input.toDouble(&ok);
  if (!ok) return nullptr;
  if (shape.is_number_integer() && std::trunc(number) == number && std::fabs(number) < 0x1p63) {
    return static_cast<int64_t>(number);
  }
  return number;
}

}  // namespace

SettingsModel::SettingsModel(AppState& state, QObject* parent)
    : QQmlPropertyMap(this, parent), state_(state) {
  refresh();
  freeze();
  connect(&state_, &AppState::settingsPublished, this, &SettingsModel::refresh);
}

void SettingsModel::refresh() {
  nlohmann::json current = toJson(state_.settings());
  for (const auto& [key, value] : current.items()) {
    if (!shown_.contains(key) || shown_[key] != value) insert(QString::fromStdString(key), toVariant(value));
  }
  shown_ = std::move(current);
}

QVariant SettingsModel::updateValue(const QString& key, const QVariant& input) {
  const std::string field = key.toStdString();
  nlohmann::json changed = shown_;
  if (!changed.contains(field) || field == "schemaVersion") return value(key);
  changed[field] = toJsonValue(input, shown_[field]);
  AppSettings next;
  try {
    next = appSettingsFromJson(changed);
  } catch (const DecodeError&) {
    return value(key);
  }
  state_.updateSettings([&next](AppSettings& settings) { settings = std::move(next); });
  return value(key);
}

}  // namespace plinkhaven

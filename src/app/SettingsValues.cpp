#include "app/SettingsValues.hpp"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plinkhaven {

namespace {

bool isNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

std::optional<int64_t> wholeNumber(const QVariant& value, double low, double high) {
  const std::optional<double> number = variantReal(value);
  if (!number || std::trunc(*number) != *number || *number < low || *number > high) return std::nullopt;
  return static_cast<int64_t>(*number);
}

}  // namespace

KeyConfigValue::KeyConfigValue(const KeyConfig& config)
    : profileID(config.profileID ? QString::fromStdString(*config.profileID) : QString()),
      tone(config.tone),
      volume(config.volume) {}

KeyConfig KeyConfigValue::config() const {
  return KeyConfig{.profileID = profileID.isEmpty() ? std::nullopt : std::optional(profileID.toStdString()),
                   .tone = tone.tone(),
                   .volume = volume};
}

std::optional<bool> variantBool(const QVariant& value) {
  if (value.typeId() != QMetaType::Bool) return std::nullopt;
  return value.toBool();
}

std::optional<double> variantReal(const QVariant& value) {
  if (!isNumber(value)) return std::nullopt;
  return value.toDouble();
}

std::optional<QString> variantText(const QVariant& value) {
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

std::optional<int> variantInt(const QVariant& value) {
  const auto number = wholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!number) return std::nullopt;
  return static_cast<int>(*number);
}

std::optional<qint64> variantInt64(const QVariant& value) {
  // Doubles above 2^63 do not convert; 0x1p63 itself is excluded.
  const auto number = wholeNumber(value, -0x1p63, std::nextafter(0x1p63, 0.0));
  if (!number) return std::nullopt;
  return qint64{*number};
}

std::optional<ToneValue> variantTone(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<ToneValue>()) return value.value<ToneValue>();
  if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
  const QVariantMap map = value.toMap();
  const auto x = variantReal(map.value("x"));
  const auto y = variantReal(map.value("y"));
  if (!x || !y) return std::nullopt;
  ToneValue tone;
  tone.x = *x;
  tone.y = *y;
  return tone;
}

int clampedInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace plinkhaven

// Settings values as QML sees them: a tone and a per-key override as value types with typed
// members, and the strict readers that turn a QVariant from QML into a field's type (a value of
// another type is refused, never converted loosely). Main thread.
#pragma once

#include "settings/AppSettings.hpp"

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace plinkhaven {

/// Brightness (x) and depth (y), each 0 to 1.
class ToneValue {
  Q_GADGET
  QML_VALUE_TYPE(toneValue)
  Q_PROPERTY(double x MEMBER x)
  Q_PROPERTY(double y MEMBER y)

 public:
  ToneValue() = default;
  explicit ToneValue(const Tone& tone) : x(tone.x), y(tone.y) {}
  Tone tone() const { return Tone{x, y}; }
  bool operator==(const ToneValue&) const = default;

  double x = 0.5;
  double y = 0.5;
};

/// A key's own switch, tone and volume; an empty `profileID` plays the global switch.
class KeyConfigValue {
  Q_GADGET
  QML_VALUE_TYPE(keyConfigValue)
  Q_PROPERTY(QString profileID MEMBER profileID)
  Q_PROPERTY(plinkhaven::ToneValue tone MEMBER tone)
  Q_PROPERTY(double volume MEMBER volume)

 public:
  KeyConfigValue() = default;
  explicit KeyConfigValue(const KeyConfig& config);
  KeyConfig config() const;
  bool operator==(const KeyConfigValue&) const = default;

  QString profileID;
  ToneValue tone;
  double volume = 1.0;
};

/// How a settings row shows a ranged number of the list: its bounds, its natural step, the format
/// code of its text (see Format.value) and whether it holds whole numbers only.
class FieldRange {
  Q_GADGET
  QML_VALUE_TYPE(fieldRange)
  Q_PROPERTY(double from MEMBER from)
  Q_PROPERTY(double to MEMBER to)
  Q_PROPERTY(double step MEMBER step)
  Q_PROPERTY(QString format MEMBER format)
  Q_PROPERTY(bool whole MEMBER whole)

 public:
  bool operator==(const FieldRange&) const = default;

  double from = 0;
  double to = 1;
  double step = 0;
  QString format;
  bool whole = false;
};

std::optional<bool> variantBool(const QVariant& value);
/// Any number; QML hands every number over as a double.
std::optional<double> variantReal(const QVariant& value);
std::optional<QString> variantText(const QVariant& value);
/// A whole number within int (or int64) range.
std::optional<int> variantInt(const QVariant& value);
std::optional<qint64> variantInt64(const QVariant& value);
/// A toneValue, or an object with numeric x and y.
std::optional<ToneValue> variantTone(const QVariant& value);

/// A stored 64-bit count as QML's int; validated settings hold small values.
int clampedInt(int64_t value);

}  // namespace plinkhaven

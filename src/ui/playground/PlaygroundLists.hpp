// The playground's lists as QML models: the tone presets, the two tone sliders and one row of
// the on-screen keyboard. Their owners replace the rows at each change; only the rows that changed
// are announced. Main thread.
#pragma once

#include "app/RowModel.hpp"

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <set>
#include <vector>

namespace plinkhaven::ui {

struct PresetRow {
  QString name;
  QString symbol;
  bool selected = false;
  /// "Warm tone preset".
  QString label;
  bool operator==(const PresetRow&) const = default;
};

class PresetList : public RowList<PresetRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to PlaygroundModel.")

 public:
  using Row = PresetRow;
  explicit PresetList(QObject* parent = nullptr);
  void set(std::vector<Row> rows) { replace(std::move(rows)); }
};

struct ToneSliderRow {
  /// 0 brightness, 1 depth.
  int axis = 0;
  QString title;
  double value = 0;
  /// "50%".
  QString valueText;
  QString low;
  QString high;
  QString accessibleName;
  QString accessibleValue;
  /// "playground.brightness".
  QString name;
  bool operator==(const ToneSliderRow&) const = default;
};

class ToneSliderList : public RowList<ToneSliderRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to PlaygroundModel.")

 public:
  using Row = ToneSliderRow;
  explicit ToneSliderList(QObject* parent = nullptr);
  void set(std::vector<Row> rows) { replace(std::move(rows)); }
};

struct KeyRow {
  int code = 0;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool held = false;
  /// "Preview " + the key's spoken name: accessible name and tool tip.
  QString label;
  /// "playground.key.<code>".
  QString name;
  bool operator==(const KeyRow&) const = default;
};

/// One row of the on-screen keyboard, its keys placed in the keyboard's coordinates.
class KeyRowList : public RowList<KeyRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows belong to StudioKeyboardModel.")
  /// "Keyboard row 1" for the number row … "Keyboard row 5".
  Q_PROPERTY(QString title READ title CONSTANT)

 public:
  using Row = KeyRow;
  KeyRowList(QString title, QObject* parent);
  QString title() const { return title_; }
  void set(std::vector<Row> rows) { replace(std::move(rows)); }
  /// Marks the keys in `held` down and the others up; announces only the keys that changed, and
  /// only their `held`.
  void markHeld(const std::set<uint16_t>& held);

 private:
  QString title_;
};

}  // namespace plinkhaven::ui

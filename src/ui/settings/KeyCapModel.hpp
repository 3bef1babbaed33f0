// The keyboard editor's caps as a list model: 78 fixed rows in drawing order, each with its frame
// at the editor's width, its spoken name, and whether it has an override and is down. Every change
// is announced as the rows (and roles) that changed, never a reset: a key press costs one row.
// Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <cstdint>
#include <set>

#include "app/RowModel.hpp"
#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"
#include "ui/common/ViewSeams.hpp"
#include "ui/settings/KeyboardEditorRules.hpp"

namespace plinkhaven::ui {

struct KeyCapRow {
  KeyCap cap;
  QString accessibleName;
  bool customised = false;
  bool held = false;
  bool operator==(const KeyCapRow&) const = default;
};

struct AdditionalKeyRow {
  int code = 0;
  /// The spoken name.
  QString title;
  bool operator==(const AdditionalKeyRow&) const = default;
};

/// The keys the drawing lacks, in table order.
class AdditionalKeyList : public RowList<AdditionalKeyRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The additional keys belong to KeyCapModel.")

 public:
  using Row = AdditionalKeyRow;
  explicit AdditionalKeyList(QObject* parent = nullptr);
};

/// The caps' rows; each setter announces only the rows it changed.
class KeyCapList : public RowList<KeyCapRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The caps belong to KeyCapModel.")

 public:
  using Row = KeyCapRow;
  explicit KeyCapList(QObject* parent = nullptr);

  /// Lays the caps out at the editor's `width`; their frames follow it alone.
  void layOut(double width);
  void markCustomised(const AppSettings& settings);
  void markHeld(const std::set<uint16_t>& held);
};

class KeyCapModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  /// The editor's width.
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
  Q_PROPERTY(plinkhaven::ui::KeyCapList* caps READ caps CONSTANT)
  Q_PROPERTY(plinkhaven::ui::AdditionalKeyList* additional READ additional CONSTANT)

 public:
  explicit KeyCapModel(QObject* parent = nullptr);

  void bind(const SettingsCommit& commit, const KeyActivity& keys);
  double width() const { return width_; }
  void setWidth(double width);
  KeyCapList* caps() const { return caps_; }
  AdditionalKeyList* additional() const { return additional_; }
  /// The drawn key the focus moves to from `code` by the Qt key `key` (an arrow, Home or End):
  /// `code` itself where nothing lies that way, -1 when `key` moves nothing.
  Q_INVOKABLE int movedFocus(int code, int key) const;

 signals:
  void widthChanged();

 private:
  void bindTo(AppStateSeams& seams) override;

  double width_ = 0;
  KeyCapList* caps_;
  AdditionalKeyList* additional_;
};

}  // namespace plinkhaven::ui

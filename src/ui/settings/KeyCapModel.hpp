// The keyboard editor's caps as a list model: 78 fixed rows in drawing order, each with its frame
// at the editor's width, its spoken name, and whether it has an override and is down. Every change
// is announced as the rows (and roles) that changed, never a reset: a key press costs one row.
// Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

#include "app/AppState.hpp"
#include "app/RowModel.hpp"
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

class KeyCapModel : public RowList<KeyCapRow> {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(plinkhaven::AppState* state READ state WRITE setState NOTIFY stateChanged REQUIRED)
  /// The editor's width; the caps' frames follow it alone.
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
  Q_PROPERTY(plinkhaven::ui::AdditionalKeyList* additional READ additional CONSTANT)

 public:
  using Row = KeyCapRow;
  explicit KeyCapModel(QObject* parent = nullptr);

  AppState* state() const { return state_; }
  void setState(AppState* state);
  double width() const { return width_; }
  void setWidth(double width);
  AdditionalKeyList* additional() const { return additional_; }

 signals:
  void stateChanged();
  void widthChanged();

 private:
  /// Marks the caps whose override or held state differs from the state's, one row at a time.
  void refreshCustomised();
  void refreshHeld();

  QPointer<AppState> state_;
  double width_ = 0;
  AdditionalKeyList* additional_;
};

}  // namespace plinkhaven::ui

// The choices a settings row offers, as a QML list: each row's stored id and shown label, in
// order. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <vector>

#include "app/RowModel.hpp"
#include "ui/settings/SoundRules.hpp"

namespace plinkhaven::ui {

struct ChoiceRow {
  QString choiceId;
  QString label;
  bool operator==(const ChoiceRow&) const = default;
};

class ChoiceList : public RowList<ChoiceRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Choice lists belong to the page models.")
  /// Notifies with every change of the rows, so a label read through label() follows them.
  Q_PROPERTY(int count READ count NOTIFY changed)

 public:
  using Row = ChoiceRow;
  explicit ChoiceList(QObject* parent = nullptr);
  explicit ChoiceList(const std::vector<Option>& options, QObject* parent = nullptr);

  /// Replaces the rows; notifies only when they differ.
  void set(const std::vector<Option>& options);
  int count() const { return static_cast<int>(rows_.size()); }
  /// The label of the first row whose id is `id`; the id itself when no row has it.
  Q_INVOKABLE QString label(const QString& id) const;

 signals:
  void changed();
};

}  // namespace plinkhaven::ui

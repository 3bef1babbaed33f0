// The effects one category offers as a QML list, for every view with an effect menu: each option's
// id and label, and which one is current. Its owner replaces the rows at each settings publication;
// only the rows that changed are announced. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <vector>

#include "app/RowModel.hpp"

namespace plinkhaven::ui {

struct EffectOptionRow {
  QString optionId;
  QString label;
  bool current = false;
  bool operator==(const EffectOptionRow&) const = default;
};

/// The effects one category offers, as its menu shows them; `current` marks the chosen one.
class EffectOptionList : public RowList<EffectOptionRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lists belong to their view model.")

 public:
  using Row = EffectOptionRow;
  explicit EffectOptionList(QObject* parent = nullptr);
  void set(std::vector<Row> rows) { replace(std::move(rows)); }
};

}  // namespace plinkhaven::ui

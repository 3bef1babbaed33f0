// A short list for a view: rows of named values, replaced whole by their owner and announced as the
// app's list models announce theirs, so open menus and lists keep their position. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QList>
#include <QVariantList>

#include <vector>

#include "app/RowModel.hpp"

namespace plinkhaven::ui {

class RowsModel final : public RowModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  /// `roles` names the values of each row, in the order set() gives them.
  explicit RowsModel(QList<QByteArray> roles, QObject* parent = nullptr);

  /// Each row holds one value per role, in role order.
  void set(std::vector<QVariantList> rows);
  int count() const { return static_cast<int>(rows_.size()); }
  const QVariantList& row(int index) const { return rows_.at(static_cast<size_t>(index)); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  QList<QByteArray> roles_;
  std::vector<QVariantList> rows_;
};

}  // namespace plinkhaven::ui

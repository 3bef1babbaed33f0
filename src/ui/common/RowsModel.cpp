#include "ui/common/RowsModel.hpp"

namespace plinkhaven::ui {

RowsModel::RowsModel(QList<QByteArray> roles, QObject* parent) : RowModel(parent), roles_(std::move(roles)) {}

void RowsModel::set(std::vector<QVariantList> rows) {
  const int before = count();
  replaceRows(rows_, std::move(rows));
  if (count() != before) emit countChanged();
}

int RowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant RowsModel::data(const QModelIndex& index, int role) const {
  const int column = role - Qt::UserRole - 1;
  if (!index.isValid() || index.row() >= count() || column < 0 || column >= roles_.size()) return {};
  return row(index.row()).value(column);
}

QHash<int, QByteArray> RowsModel::roleNames() const {
  QHash<int, QByteArray> names;
  for (qsizetype i = 0; i < roles_.size(); ++i)
    names.insert(Qt::UserRole + 1 + static_cast<int>(i), roles_[i]);
  return names;
}

}  // namespace plinkhaven::ui

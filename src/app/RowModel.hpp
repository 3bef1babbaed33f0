// The base of the app's list models: rows held as plain values, and a replacement that announces
// only the rows that differ, so views keep their delegates and a change of one row costs one row.
// Main thread.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QAbstractListModel>

#include <cstddef>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace plinkhaven {

class RowModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  using QAbstractListModel::QAbstractListModel;

 protected:
  /// Makes `rows` equal to `next`. The rows equal at both ends stay; between them an equal count of
  /// rows is announced as changed data, a different count as removed and inserted rows.
  template <class Row>
  void replaceRows(std::vector<Row>& rows, std::vector<Row> next);
};

template <class Row>
void RowModel::replaceRows(std::vector<Row>& rows, std::vector<Row> next) {
  std::size_t head = 0;
  while (head < rows.size() && head < next.size() && rows[head] == next[head]) ++head;
  std::size_t tail = 0;
  while (tail < rows.size() - head && tail < next.size() - head &&
         rows[rows.size() - 1 - tail] == next[next.size() - 1 - tail]) {
    ++tail;
  }
  const auto first = static_cast<int>(head);
  const auto oldEnd = static_cast<int>(rows.size() - tail);
  const auto newEnd = static_cast<int>(next.size() - tail);
  if (oldEnd == newEnd) {
    rows = std::move(next);
    if (first < oldEnd) emit dataChanged(index(first), index(oldEnd - 1));
    return;
  }
  if (first < oldEnd) {
    beginRemoveRows({}, first, oldEnd - 1);
    rows.erase(rows.begin() + first, rows.begin() + oldEnd);
    endRemoveRows();
  }
  if (first < newEnd) {
    beginInsertRows({}, first, newEnd - 1);
    rows.insert(rows.begin() + first, std::make_move_iterator(next.begin() + first),
                std::make_move_iterator(next.begin() + newEnd));
    endInsertRows();
  }
}

/// One role of a list's rows: the name QML reads and how a row answers it.
template <class Row>
struct RowRole {
  const char* name;
  QVariant (*value)(const Row&);
};

/// A list of plain rows whose roles are a table: the i-th role is Qt::UserRole + 1 + i.
template <class Row>
class RowList : public RowModel {
 public:
  RowList(std::span<const RowRole<Row>> roles, QObject* parent) : RowModel(parent), roles_(roles) {}

  const std::vector<Row>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const auto column = static_cast<std::size_t>(role - Qt::UserRole - 1);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || column >= roles_.size()) return {};
    return roles_[column].value(rows_[static_cast<std::size_t>(index.row())]);
  }

  QHash<int, QByteArray> roleNames() const override {
    QHash<int, QByteArray> names;
    for (std::size_t i = 0; i < roles_.size(); ++i)
      names.insert(Qt::UserRole + 1 + static_cast<int>(i), roles_[i].name);
    return names;
  }

 protected:
  void replace(std::vector<Row> next) { replaceRows(rows_, std::move(next)); }

  std::vector<Row> rows_;

 private:
  std::span<const RowRole<Row>> roles_;
};

}  // namespace plinkhaven

// The base of the app's list models: rows held as plain values, and a replacement that announces
// only the rows that differ, so views keep their delegates and a change of one row costs one row.
// Main thread.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QAbstractListModel>

#include <cstddef>
#include <iterator>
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

}  // namespace plinkhaven

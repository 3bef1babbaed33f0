#include "app/ActivityModel.hpp"

namespace plinkhaven {

ActivityModel::ActivityModel(QObject* parent) : QAbstractListModel(parent) {}

QList<int> ActivityModel::heldList() const {
  return QList<int>(activity_.held().begin(), activity_.held().end());
}

bool ActivityModel::press(uint16_t code, double now, bool comboReset, double comboTimeout) {
  if (activity_.isHeld(code)) return false;
  if (activity_.recent().size() == TypingActivity::kRecentCount) {
    beginRemoveRows({}, 0, 0);
    activity_.removeOldestRecent();
    endRemoveRows();
  }
  const auto row = static_cast<int>(activity_.recent().size());
  beginInsertRows({}, row, row);
  activity_.press(code, now, comboReset, comboTimeout);
  endInsertRows();
  emit recentChanged();
  emit heldChanged();
  return true;
}

bool ActivityModel::release(uint16_t code) {
  if (!activity_.release(code)) return false;
  emit heldChanged();
  return true;
}

void ActivityModel::clear() {
  if (activity_.empty()) return;
  beginResetModel();
  const bool held = !activity_.held().empty();
  activity_.clear();
  endResetModel();
  emit recentChanged();
  if (held) emit heldChanged();
}

void ActivityModel::clearRecent() {
  if (activity_.recent().empty()) return;
  beginRemoveRows({}, 0, static_cast<int>(activity_.recent().size()) - 1);
  activity_.clearRecent();
  endRemoveRows();
  emit recentChanged();
}

int ActivityModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(activity_.recent().size());
}

QVariant ActivityModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != static_cast<int>(Role::Code)) return {};
  return int{activity_.recent()[static_cast<size_t>(index.row())]};
}

QHash<int, QByteArray> ActivityModel::roleNames() const { return {{static_cast<int>(Role::Code), "code"}}; }

}  // namespace plinkhaven

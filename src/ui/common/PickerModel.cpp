#include "ui/common/PickerModel.hpp"

#include <algorithm>

#include "app/QtText.hpp"

namespace plinkhaven::ui {
PickerModel::PickerModel(QObject* parent) : QAbstractListModel(parent) {}

void PickerModel::setSource(QAbstractItemModel* source) {
  if (source_ == source) return;
  if (source_) disconnect(source_, nullptr, this, nullptr);
  source_ = source;
  if (source_) {
    connect(source_, &QAbstractItemModel::modelReset, this, &PickerModel::rebuild);
    connect(source_, &QAbstractItemModel::layoutChanged, this, &PickerModel::rebuild);
    connect(source_, &QAbstractItemModel::rowsInserted, this, &PickerModel::rebuild);
    connect(source_, &QAbstractItemModel::rowsRemoved, this, &PickerModel::rebuild);
    connect(source_, &QAbstractItemModel::rowsMoved, this, &PickerModel::rebuild);
    connect(source_, &QAbstractItemModel::dataChanged, this, &PickerModel::rebuild);
  }
  rebuild();
  emit sourceChanged();
}

void PickerModel::setSelection(const QString& selection) {
  if (selection_ == selection) return;
  selection_ = selection;
  if (!rows_.empty())
    emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), {int(Role::Checked)});
  emit selectionChanged();
}

QString PickerModel::shownName() const { return qtText(SwitchProfile::find(selection_.toStdString()).name); }

QString PickerModel::shownColor() const {
  return qtText(SwitchProfile::find(selection_.toStdString()).color);
}

int PickerModel::indexOf(const QString& id) const {
  const std::string wanted = id.toStdString();
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const PickerRow& row) {
    return !row.isHeader && row.profileId == wanted;
  });
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

int PickerModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PickerModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const PickerRow& row = rows_[static_cast<size_t>(index.row())];
  const SwitchProfile* shown = profile(row);
  switch (static_cast<Role>(role)) {
    case Role::IsHeader:
      return row.isHeader;
    case Role::Brand:
      return qtText(row.brand);
    case Role::ProfileId:
      return qtText(row.profileId);
    case Role::Name:
      return shown ? qtText(shown->name) : QString();
    case Role::Color:
      return shown ? qtText(shown->color) : QString();
    case Role::Checked:
      // The row's own id, not find(selection): an unknown selection checks no row.
      return !row.isHeader && qtText(row.profileId) == selection_;
  }
  return {};
}

QHash<int, QByteArray> PickerModel::roleNames() const {
  return {{int(Role::IsHeader), "isHeader"}, {int(Role::Brand), "brand"}, {int(Role::ProfileId), "profileId"},
          {int(Role::Name), "name"},         {int(Role::Color), "color"}, {int(Role::Checked), "checked"}};
}

void PickerModel::rebuild() {
  beginResetModel();
  profiles_.clear();
  if (source_) {
    const QHash<int, QByteArray> names = source_->roleNames();
    const auto roleOf = [&](const QByteArray& name) { return names.key(name, -1); };
    const int idRole = roleOf("id"), brandRole = roleOf("brand"), nameRole = roleOf("name"),
              colorRole = roleOf("color");
    for (int r = 0; r < source_->rowCount(); ++r) {
      const QModelIndex at = source_->index(r, 0);
      profiles_.push_back(
          {at.data(idRole).toString().toStdString(), at.data(brandRole).toString().toStdString(),
           at.data(nameRole).toString().toStdString(), at.data(colorRole).toString().toStdString()});
    }
  }
  rows_ = groupProfiles(profiles_);
  endResetModel();
}

const SwitchProfile* PickerModel::profile(const PickerRow& row) const {
  if (row.isHeader) return nullptr;
  const auto found = std::find_if(profiles_.begin(), profiles_.end(),
                                  [&](const SwitchProfile& p) { return p.id == row.profileId; });
  return found == profiles_.end() ? nullptr : &*found;
}

}  // namespace plinkhaven::ui

#include "ui/popover/PopoverLists.hpp"

namespace plinkhaven::ui {

namespace {

template <class Role>
int roleOf(Role role) {
  return static_cast<int>(role);
}

template <class Row>
int countRows(const QModelIndex& parent, const std::vector<Row>& rows) {
  return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

}  // namespace

// MARK: modes

int ModeList::rowCount(const QModelIndex& parent) const { return countRows(parent, rows_); }

QVariant ModeList::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  switch (static_cast<Role>(role)) {
    case Role::Mode:
      return row.mode;
    case Role::Title:
      return row.title;
    case Role::Selected:
      return row.selected;
  }
  return {};
}

QHash<int, QByteArray> ModeList::roleNames() const {
  return {{roleOf(Role::Mode), "mode"}, {roleOf(Role::Title), "title"}, {roleOf(Role::Selected), "selected"}};
}

// MARK: effect options

int EffectOptionList::rowCount(const QModelIndex& parent) const { return countRows(parent, rows_); }

QVariant EffectOptionList::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  switch (static_cast<Role>(role)) {
    case Role::OptionId:
      return row.optionId;
    case Role::Label:
      return row.label;
    case Role::Current:
      return row.current;
  }
  return {};
}

QHash<int, QByteArray> EffectOptionList::roleNames() const {
  return {{roleOf(Role::OptionId), "optionId"},
          {roleOf(Role::Label), "label"},
          {roleOf(Role::Current), "current"}};
}

// MARK: favourites

void FavoriteMenuList::set(std::vector<Row> rows) {
  const int before = count();
  replaceRows(rows_, std::move(rows));
  if (count() != before) emit countChanged();
}

int FavoriteMenuList::rowCount(const QModelIndex& parent) const { return countRows(parent, rows_); }

QVariant FavoriteMenuList::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  switch (static_cast<Role>(role)) {
    case Role::FavoriteId:
      return row.favoriteId;
    case Role::Title:
      return row.title;
  }
  return {};
}

QHash<int, QByteArray> FavoriteMenuList::roleNames() const {
  return {{roleOf(Role::FavoriteId), "favoriteId"}, {roleOf(Role::Title), "title"}};
}

// MARK: switches

int SwitchRowList::rowCount(const QModelIndex& parent) const { return countRows(parent, rows_); }

QVariant SwitchRowList::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  switch (static_cast<Role>(role)) {
    case Role::ProfileId:
      return row.profileId;
    case Role::Name:
      return row.name;
    case Role::Brand:
      return row.brand;
    case Role::Color:
      return row.color;
    case Role::Selected:
      return row.selected;
    case Role::Label:
      return row.label;
    case Role::Help:
      return row.help;
  }
  return {};
}

QHash<int, QByteArray> SwitchRowList::roleNames() const {
  return {{roleOf(Role::ProfileId), "profileId"},
          {roleOf(Role::Name), "name"},
          {roleOf(Role::Brand), "brand"},
          {roleOf(Role::Color), "color"},
          {roleOf(Role::Selected), "selected"},
          {roleOf(Role::Label), "label"},
          {roleOf(Role::Help), "help"}};
}

}  // namespace plinkhaven::ui

#include "app/SettingsLists.hpp"

#include "app/SettingsCommit.hpp"
#include "app/SettingsValues.hpp"

namespace plinkhaven {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

template <class Role>
int roleOf(Role role) {
  return static_cast<int>(role);
}

}  // namespace

// MARK: profiles

ProfileList::ProfileList(const SettingsCommit& settings, QObject* parent)
    : RowModel(parent), settings_(settings), rows_(profilesFor(settings.settings())) {
  // Only showLizard changes the list; a slider step builds nothing.
  settings_.onPublished(this, [this, lizard = settings.settings().showLizard]() mutable {
    if (settings_.settings().showLizard == lizard) return;
    lizard = settings_.settings().showLizard;
    replaceRows(rows_, profilesFor(settings_.settings()));
  });
}

std::vector<SwitchProfile> ProfileList::profilesFor(const AppSettings& settings) {
  std::vector<SwitchProfile> list = SwitchProfile::ordered();
  if (!settings.showLizard) std::erase_if(list, [](const SwitchProfile& p) { return p.id == "lizard"; });
  return list;
}

int ProfileList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ProfileList::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const SwitchProfile& row = rows_[static_cast<size_t>(index.row())];
  switch (static_cast<Role>(role)) {
    case Role::Id:
      return text(row.id);
    case Role::Brand:
      return text(row.brand);
    case Role::Name:
      return text(row.name);
    case Role::Color:
      return text(row.color);
  }
  return {};
}

QHash<int, QByteArray> ProfileList::roleNames() const {
  return {{roleOf(Role::Id), "id"},
          {roleOf(Role::Brand), "brand"},
          {roleOf(Role::Name), "name"},
          {roleOf(Role::Color), "color"}};
}

// MARK: favourites

FavoriteList::FavoriteList(const SettingsCommit& settings, QObject* parent)
    : RowModel(parent), settings_(settings) {
  refresh();
  settings_.onPublished(this, [this] { refresh(); });
}

void FavoriteList::refresh() {
  const AppSettings& settings = settings_.settings();
  // Which favourite is current depends on the profile and the keyboard tone as well.
  if (shown_ && shown_->favorites == settings.favorites && shown_->showLizard == settings.showLizard &&
      shown_->profileID == settings.profileID && shown_->keyboardTone == settings.keyboardTone) {
    return;
  }
  shown_ = Shown{settings.favorites, settings.showLizard, settings.profileID, settings.keyboardTone};
  const std::optional<Favorite> current = settings.currentFavorite();
  std::vector<Row> next;
  for (Favorite& favorite : settings.visibleFavorites()) {
    const bool isCurrent = current && current->id == favorite.id;
    next.push_back(Row{std::move(favorite), isCurrent});
  }
  replaceRows(rows_, std::move(next));
  if (settings.canToggleFavorite() != canToggle_) {
    canToggle_ = !canToggle_;
    emit canToggleChanged();
  }
}

int FavoriteList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant FavoriteList::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  switch (static_cast<Role>(role)) {
    case Role::Id:
      return text(row.favorite.id.str());
    case Role::ProfileID:
      return text(row.favorite.profileID);
    case Role::Tone:
      return QVariant::fromValue(ToneValue(row.favorite.tone));
    case Role::Volume:
      return row.favorite.volume;
    case Role::Current:
      return row.current;
  }
  return {};
}

QHash<int, QByteArray> FavoriteList::roleNames() const {
  return {{roleOf(Role::Id), "id"},
          {roleOf(Role::ProfileID), "profileID"},
          {roleOf(Role::Tone), "tone"},
          {roleOf(Role::Volume), "volume"},
          {roleOf(Role::Current), "current"}};
}

// MARK: custom sounds

CustomSoundList::CustomSoundList(const SettingsCommit& settings, QObject* parent)
    : RowModel(parent), settings_(settings), rows_(settings.settings().customSounds) {
  settings_.onPublished(this, [this] {
    if (rows_ != settings_.settings().customSounds) replaceRows(rows_, settings_.settings().customSounds);
  });
}

int CustomSoundList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CustomSoundList::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const CustomSound& row = rows_[static_cast<size_t>(index.row())];
  switch (static_cast<Role>(role)) {
    case Role::Id:
      return text(row.id.str());
    case Role::Name:
      return text(row.name);
    case Role::Category:
      return text(row.category);
    case Role::DownFile:
      return text(row.downFile);
    case Role::UpFile:
      return row.upFile ? text(*row.upFile) : QString();
  }
  return {};
}

QHash<int, QByteArray> CustomSoundList::roleNames() const {
  return {{roleOf(Role::Id), "id"},
          {roleOf(Role::Name), "name"},
          {roleOf(Role::Category), "category"},
          {roleOf(Role::DownFile), "downFile"},
          {roleOf(Role::UpFile), "upFile"}};
}

}  // namespace plinkhaven

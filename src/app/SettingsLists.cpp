#include "app/SettingsLists.hpp"

#include "app/QtText.hpp"
#include "app/SettingsCommit.hpp"
#include "app/SettingsValues.hpp"

namespace plinkhaven {

namespace {

const RowRole<SwitchProfile> kProfileRoles[] = {
    {"id", [](const SwitchProfile& row) -> QVariant { return qtText(row.id); }},
    {"brand", [](const SwitchProfile& row) -> QVariant { return qtText(row.brand); }},
    {"name", [](const SwitchProfile& row) -> QVariant { return qtText(row.name); }},
    {"color", [](const SwitchProfile& row) -> QVariant { return qtText(row.color); }},
};

const RowRole<FavoriteRow> kFavoriteRoles[] = {
    {"id", [](const FavoriteRow& row) -> QVariant { return qtText(row.favorite.id.str()); }},
    {"profileID", [](const FavoriteRow& row) -> QVariant { return qtText(row.favorite.profileID); }},
    {"tone",
     [](const FavoriteRow& row) -> QVariant { return QVariant::fromValue(ToneValue(row.favorite.tone)); }},
    {"volume", [](const FavoriteRow& row) -> QVariant { return row.favorite.volume; }},
    {"current", [](const FavoriteRow& row) -> QVariant { return row.current; }},
};

const RowRole<CustomSound> kCustomSoundRoles[] = {
    {"id", [](const CustomSound& row) -> QVariant { return qtText(row.id.str()); }},
    {"name", [](const CustomSound& row) -> QVariant { return qtText(row.name); }},
    {"category", [](const CustomSound& row) -> QVariant { return qtText(row.category); }},
    {"downFile", [](const CustomSound& row) -> QVariant { return qtText(row.downFile); }},
    {"upFile",
     [](const CustomSound& row) -> QVariant { return row.upFile ? qtText(*row.upFile) : QString(); }},
};

}  // namespace

// MARK: profiles

ProfileList::ProfileList(const SettingsCommit& settings, QObject* parent)
    : RowList(kProfileRoles, parent), settings_(settings) {
  rows_ = profilesFor(settings.settings());
  // Only showLizard changes the list; a slider step builds nothing.
  settings_.onPublished(this, [this, lizard = settings.settings().showLizard]() mutable {
    if (settings_.settings().showLizard == lizard) return;
    lizard = settings_.settings().showLizard;
    replace(profilesFor(settings_.settings()));
  });
}

std::vector<SwitchProfile> ProfileList::profilesFor(const AppSettings& settings) {
  std::vector<SwitchProfile> list = SwitchProfile::ordered();
  if (!settings.showLizard) std::erase_if(list, [](const SwitchProfile& p) { return p.id == "lizard"; });
  return list;
}

// MARK: favourites

FavoriteList::FavoriteList(const SettingsCommit& settings, QObject* parent)
    : RowList(kFavoriteRoles, parent), settings_(settings) {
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
  replace(std::move(next));
  if (settings.canToggleFavorite() != canToggle_) {
    canToggle_ = !canToggle_;
    emit canToggleChanged();
  }
}

// MARK: custom sounds

CustomSoundList::CustomSoundList(const SettingsCommit& settings, QObject* parent)
    : RowList(kCustomSoundRoles, parent), settings_(settings) {
  rows_ = settings.settings().customSounds;
  settings_.onPublished(this, [this] {
    if (rows_ != settings_.settings().customSounds) replace(settings_.settings().customSounds);
  });
}

}  // namespace plinkhaven

#include "ui/overlays/NotchModel.hpp"

#include "app/QtText.hpp"
#include "settings/SwitchProfile.hpp"
#include "ui/overlays/NotchRules.hpp"

namespace plinkhaven::ui {

namespace {

const RowRole<NotchRow> kNotchRoles[] = {
    {"profileId", [](const NotchRow& r) -> QVariant { return r.profileId; }},
    {"name", [](const NotchRow& r) -> QVariant { return r.name; }},
    {"profileColor", [](const NotchRow& r) -> QVariant { return r.color; }},
    {"selected", [](const NotchRow& r) -> QVariant { return r.selected; }},
    {"label", [](const NotchRow& r) -> QVariant { return r.label; }},
    {"favoriteSymbol", [](const NotchRow& r) -> QVariant { return r.favoriteSymbol; }},
    {"favoriteEnabled", [](const NotchRow& r) -> QVariant { return r.favoriteEnabled; }},
    {"favoriteLabel", [](const NotchRow& r) -> QVariant { return r.favoriteLabel; }},
};

}  // namespace

NotchRowList::NotchRowList(QObject* parent) : RowList(kNotchRoles, parent) {}

NotchModel::NotchModel(QObject* parent) : SeamBoundModel(parent), profiles_(new NotchRowList(this)) {}

void NotchModel::bindTo(AppStateSeams& seams) { bind(seams.commit(), seams.switches()); }

void NotchModel::bind(SettingsCommit& commit, SwitchChoice& switches) {
  unbind();
  commit_ = &commit;
  switches_ = &switches;
  keep(commit.onPublished(this, [this] { refresh(); }));
  refresh();
}

void NotchModel::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  emit expandedChanged(expanded_);
}

void NotchModel::setHoveredProfile(const QString& id) {
  if (hoveredProfile_ == id) return;
  const QString before = modelProfileId();
  hoveredProfile_ = id;
  emit hoveredProfileChanged();
  if (modelProfileId() != before) emit modelProfileIdChanged();
}

QString NotchModel::modelProfileId() const {
  return hoveredProfile_.isEmpty() ? currentProfileId_ : hoveredProfile_;
}

void NotchModel::refresh() {
  if (!commit_) return;
  const AppSettings& s = commit_->settings();
  const QString modelBefore = modelProfileId();
  currentProfileId_ = qtText(s.profileID);
  const SwitchProfile& current = SwitchProfile::find(s.profileID);
  Shown next{qtText(current.name), qtText(current.color), s.enabled, -1};

  std::vector<NotchRow> rows;
  for (const SwitchProfile& profile : switches_->profiles()) {
    const bool selected = profile.id == s.profileID;
    if (selected) next.selectedIndex = static_cast<int>(rows.size());
    const NotchFavorite favorite = notchFavorite(s, profile);
    rows.push_back({qtText(profile.id), qtText(profile.name), qtText(profile.color), selected,
                    qtText(profile.brand + " · " + profile.name), qtText(favorite.symbol), favorite.enabled,
                    qtText(favorite.accessibleLabel)});
  }
  profiles_->set(std::move(rows));
  if (next != shown_) {
    shown_ = std::move(next);
    emit changed();
  }
  if (modelProfileId() != modelBefore) emit modelProfileIdChanged();
}

void NotchModel::togglePower() {
  if (commit_) commit_->updateSettings([](AppSettings& s) { s.enabled = !s.enabled; });
}

void NotchModel::selectProfile(const QString& id) {
  if (switches_) switches_->selectProfile(id);
}

void NotchModel::toggleFavorite(const QString& id) {
  if (!commit_) return;
  commit_->updateSettings([profile = id.toStdString()](AppSettings& s) { toggleNotchFavorite(s, profile); });
}

void NotchModel::hideOverlay() {
  if (commit_) commit_->updateSettings([](AppSettings& s) { s.showNotch = false; });
}

}  // namespace plinkhaven::ui

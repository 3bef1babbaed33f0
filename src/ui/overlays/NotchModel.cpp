#include "ui/overlays/NotchModel.hpp"

#include "app/QtText.hpp"
#include "app/SettingsLists.hpp"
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

NotchModel::NotchModel(QObject* parent) : QObject(parent), profiles_(new NotchRowList(this)) {}

void NotchModel::setState(AppState* state) {
  if (state_ == state) return;
  if (state_) disconnect(state_, nullptr, this, nullptr);
  state_ = state;
  if (state_) state_->onPublished(this, [this] { refresh(); });
  emit stateChanged();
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

bool NotchModel::enabled() const { return state_ && state_->settings().enabled; }

void NotchModel::refresh() {
  if (!state_) return;
  const AppSettings& s = state_->settings();
  const QString modelBefore = modelProfileId();
  currentProfileId_ = qtText(s.profileID);
  const SwitchProfile& current = SwitchProfile::find(s.profileID);
  profileName_ = qtText(current.name);
  profileColor_ = qtText(current.color);

  std::vector<NotchRow> rows;
  selectedIndex_ = -1;
  for (const SwitchProfile& profile : state_->profiles().rows()) {
    const bool selected = profile.id == s.profileID;
    if (selected) selectedIndex_ = static_cast<int>(rows.size());
    const NotchFavorite favorite = notchFavorite(s, profile);
    rows.push_back({qtText(profile.id), qtText(profile.name), qtText(profile.color), selected,
                    qtText(profile.brand + " · " + profile.name), qtText(favorite.symbol), favorite.enabled,
                    qtText(favorite.accessibleLabel)});
  }
  profiles_->set(std::move(rows));
  emit changed();
  if (modelProfileId() != modelBefore) emit modelProfileIdChanged();
}

void NotchModel::togglePower() {
  if (state_) state_->updateSettings([](AppSettings& s) { s.enabled = !s.enabled; });
}

void NotchModel::selectProfile(const QString& id) {
  if (state_) state_->selectProfile(id);
}

void NotchModel::toggleFavorite(const QString& id) {
  if (!state_) return;
  state_->updateSettings([profile = id.toStdString()](AppSettings& s) { toggleNotchFavorite(s, profile); });
}

void NotchModel::hideOverlay() {
  if (state_) state_->updateSettings([](AppSettings& s) { s.showNotch = false; });
}

}  // namespace plinkhaven::ui

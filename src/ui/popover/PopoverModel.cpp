#include "ui/popover/PopoverModel.hpp"

#include <optional>
#include <string>
#include <vector>

#include "app/OutputDevices.hpp"
#include "app/QtText.hpp"
#include "app/SettingsLists.hpp"
#include "audio/IAudioService.hpp"
#include "settings/EffectCategory.hpp"
#include "settings/VisualizerModes.hpp"
#include "ui/common/AppStateStatus.hpp"
#include "ui/popover/PopoverRules.hpp"

namespace plinkhaven::ui {

PopoverModel::PopoverModel(QObject* parent)
    : QObject(parent),
      modes_(new ModeList(this)),
      mouse_(new EffectMenu("mouse", "Clicks", this)),
      enter_(new EffectMenu("enter", "Return", this)),
      favorites_(new FavoriteMenuList(this)),
      switches_(new SwitchRowList(this)) {}

void PopoverModel::setState(AppState* state) {
  if (state_ == state) return;
  if (state_) {
    disconnect(state_, nullptr, this, nullptr);
    disconnect(&state_->devices(), nullptr, this, nullptr);
    disconnect(updatesWatch_);
  }
  state_ = state;
  if (state_) {
    state_->onPublished(this, [this] { refresh(); });
    // Input health is published every two seconds, changed or not; only the status line reads it.
    connect(state_, &AppState::inputHealthPublished, this, &PopoverModel::refreshStatus);
    connect(state_, &AppState::secureInputPublished, this, &PopoverModel::refreshStatus);
    connect(&state_->devices(), &OutputDevices::headphonesPausedChanged, this, &PopoverModel::refreshStatus);
    connect(state_, &AppState::outputAvailableChanged, this, &PopoverModel::refreshStatus);
    connect(state_, &AppState::updatesChanged, this, &PopoverModel::watchUpdates);
  }
  emit stateChanged();
  watchUpdates();
  refresh();
}

void PopoverModel::watchUpdates() {
  disconnect(updatesWatch_);
  if (state_ && state_->updates()) {
    updatesWatch_ = connect(state_->updates(), &UpdateController::canCheckChanged, this,
                            &PopoverModel::canCheckForUpdatesChanged);
  }
  emit canCheckForUpdatesChanged();
}

bool PopoverModel::canCheckForUpdates() const {
  return state_ && state_->updates() != nullptr && state_->updates()->canCheck();
}

QString PopoverModel::currentStatus() const { return qtText(popoverStatusText(soundStatus(*state_))); }

void PopoverModel::refreshStatus() {
  if (!state_) return;
  QString status = currentStatus();
  if (status == status_) return;
  status_ = std::move(status);
  emit changed();
}

void PopoverModel::refresh() {
  if (!state_) return;
  const AppSettings& s = state_->settings();
  status_ = currentStatus();

  std::vector<ModeList::Row> modes;
  for (std::string_view mode : VisualizerMode::modes) {
    modes.push_back(
        {qtText(mode), qtText(modeTitle(mode)), modeSelected(s.showVisualizer, s.visualizerMode, mode)});
  }
  modes_->set(std::move(modes));

  mouse_->show(s);
  enter_->show(s);

  std::vector<FavoriteMenuList::Row> favorites;
  for (const Favorite& favorite : s.visibleFavorites()) {
    favorites.push_back({qtText(favorite.id.str()), qtText(SwitchProfile::find(favorite.profileID).name)});
  }
  favorites_->set(std::move(favorites));

  std::vector<SwitchRowList::Row> switches;
  int selected = -1;
  for (const SwitchProfile& profile : state_->profiles().rows()) {
    const bool isSelected = profile.id == s.profileID;
    if (isSelected) selected = static_cast<int>(switches.size());
    switches.push_back({qtText(profile.id), qtText(profile.name), qtText(profile.brand),
                        qtText(profile.color), isSelected, qtText(switchRowLabel(profile)),
                        qtText(switchRowHelp(profile))});
  }
  switches_->set(std::move(switches));
  emit changed();
  if (selected != selectedIndex_) {
    selectedIndex_ = selected;
    emit selectedIndexChanged();
  }
}

QString PopoverModel::enableHelp() const { return qtText(kEnableHelp); }

QString PopoverModel::quitShortcut() const { return qtText(kQuitShortcut); }

QString PopoverModel::muteSymbol() const {
  return qtText(muteButtonSymbol(state_ && state_->settings().muted));
}

QString PopoverModel::muteLabel() const {
  const bool muted = state_ && state_->settings().muted;
  return muted ? QStringLiteral("Unmute sounds") : QStringLiteral("Mute sounds");
}

bool PopoverModel::starFilled() const { return state_ && state_->settings().currentFavorite().has_value(); }

QString PopoverModel::favoriteToggleText() const {
  return starFilled() ? QStringLiteral("Remove current favorite") : QStringLiteral("Save current sound");
}

bool PopoverModel::canToggleFavorite() const { return state_ && state_->settings().canToggleFavorite(); }

void PopoverModel::clickStatus() {
  if (!state_) return;
  switch (statusClick(state_->inputHealth().monitoring)) {
    case StatusClick::RequestPermission:
      emit permissionRequested();
      return;
    case StatusClick::OpenSound:
      emit openTabRequested(QStringLiteral("Sound"));
      return;
  }
}

void PopoverModel::setEnabled(bool enabled) {
  if (!state_) return;
  state_->updateSettings([enabled](AppSettings& s) { s.enabled = enabled; });
  state_->audio().feedback(enabled ? FeedbackSound::Enable : FeedbackSound::Disable);
}

void PopoverModel::toggleMute() {
  if (state_) state_->updateSettings([](AppSettings& s) { s.muted = !s.muted; });
}

void PopoverModel::chooseMode(const QString& mode) {
  if (!state_) return;
  state_->updateSettings([value = mode.toStdString()](AppSettings& s) {
    s.visualizerMode = value;
    s.showVisualizer = true;
  });
}

void PopoverModel::chooseEffect(const QString& category, const QString& id) {
  const std::optional<EffectCategory> kind = parseEffectCategory(category.toStdString());
  if (!state_ || !kind) return;
  const std::string value = id.toStdString();
  state_->updateSettings(
      [&](AppSettings& s) { (*kind == EffectCategory::Mouse ? s.mouseEffect : s.enterEffect) = value; });
  state_->audio().previewEffect(*kind, value);
  emit effectPreviewed();
}

void PopoverModel::toggleFavorite() {
  if (state_) state_->toggleFavorite();
}

void PopoverModel::applyFavorite(int index) {
  if (!state_) return;
  const std::vector<Favorite> visible = state_->settings().visibleFavorites();
  if (index < 0 || index >= static_cast<int>(visible.size())) return;
  state_->applyFavorite(visible[static_cast<size_t>(index)]);
}

void PopoverModel::selectProfile(const QString& id) {
  if (state_) state_->selectProfile(id);
}

}  // namespace plinkhaven::ui

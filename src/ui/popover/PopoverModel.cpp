#include "ui/popover/PopoverModel.hpp"

#include <optional>
#include <string>
#include <vector>

#include "app/QtText.hpp"
#include "settings/EffectCategory.hpp"
#include "settings/SwitchProfile.hpp"
#include "settings/VisualizerModes.hpp"
#include "ui/popover/PopoverRules.hpp"

namespace plinkhaven::ui {

PopoverModel::PopoverModel(QObject* parent)
    : SeamBoundModel(parent),
      modes_(new ModeList(this)),
      mouse_(new EffectMenu("mouse", "Clicks", this)),
      enter_(new EffectMenu("enter", "Return", this)),
      favorites_(new FavoriteMenuList(this)),
      switches_(new SwitchRowList(this)) {}

void PopoverModel::bindTo(AppStateSeams& seams) {
  bind(seams.commit(), seams.status(), seams.input(), seams.switches(), seams.sounds(), seams.updates());
}

void PopoverModel::bind(SettingsCommit& commit, const StatusSource& status, const InputStatus& input,
                        SwitchChoice& switches, SoundPreviews& sounds, const UpdateCheck& updates) {
  unbind();
  commit_ = &commit;
  statusSource_ = &status;
  input_ = &input;
  switchChoice_ = &switches;
  sounds_ = &sounds;
  updates_ = &updates;
  keep(commit.onPublished(this, [this] { refresh(); }));
  // Input health is published every two seconds, changed or not; only the status line reads it.
  keep(status.onStatusChanged(this, [this] { refreshShown(); }));
  keep(updates.onCanCheckChanged(this, [this] { emit canCheckForUpdatesChanged(); }));
  emit canCheckForUpdatesChanged();
  refresh();
}

bool PopoverModel::canCheckForUpdates() const { return updates_ && updates_->canCheckForUpdates(); }

void PopoverModel::refreshShown() {
  if (!commit_) return;
  const AppSettings& s = commit_->settings();
  Shown next{qtText(popoverStatusText(soundStatus(statusSource_->statusInputs()))), s.muted,
             s.currentFavorite().has_value(), s.canToggleFavorite()};
  if (next == shown_) return;
  shown_ = std::move(next);
  emit changed();
}

void PopoverModel::refresh() {
  if (!commit_) return;
  const AppSettings& s = commit_->settings();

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
  for (const SwitchProfile& profile : switchChoice_->profiles()) {
    const bool isSelected = profile.id == s.profileID;
    if (isSelected) selected = static_cast<int>(switches.size());
    switches.push_back({qtText(profile.id), qtText(profile.name), qtText(profile.brand),
                        qtText(profile.color), isSelected, qtText(switchRowLabel(profile)),
                        qtText(switchRowHelp(profile))});
  }
  switches_->set(std::move(switches));
  refreshShown();
  if (selected != selectedIndex_) {
    selectedIndex_ = selected;
    emit selectedIndexChanged();
  }
}

QString PopoverModel::enableHelp() const { return qtText(kEnableHelp); }

QString PopoverModel::quitShortcut() const { return qtText(kQuitShortcut); }

QString PopoverModel::muteSymbol() const { return qtText(muteButtonSymbol(shown_.muted)); }

QString PopoverModel::muteLabel() const {
  return shown_.muted ? QStringLiteral("Unmute sounds") : QStringLiteral("Mute sounds");
}

QString PopoverModel::favoriteToggleText() const {
  return starFilled() ? QStringLiteral("Remove current favorite") : QStringLiteral("Save current sound");
}

void PopoverModel::clickStatus() {
  if (!input_) return;
  switch (statusClick(input_->monitoring())) {
    case StatusClick::RequestPermission:
      emit permissionRequested();
      return;
    case StatusClick::OpenSound:
      emit openTabRequested(QStringLiteral("Sound"));
      return;
  }
}

void PopoverModel::setEnabled(bool enabled) {
  if (!commit_) return;
  commit_->updateSettings([enabled](AppSettings& s) { s.enabled = enabled; });
  sounds_->feedback(enabled ? FeedbackSound::Enable : FeedbackSound::Disable);
}

void PopoverModel::toggleMute() {
  if (commit_) commit_->updateSettings([](AppSettings& s) { s.muted = !s.muted; });
}

void PopoverModel::chooseMode(const QString& mode) {
  if (!commit_) return;
  commit_->updateSettings([value = mode.toStdString()](AppSettings& s) {
    s.visualizerMode = value;
    s.showVisualizer = true;
  });
}

void PopoverModel::chooseEffect(const QString& category, const QString& id) {
  const std::optional<EffectCategory> kind = parseEffectCategory(category.toStdString());
  if (!commit_ || !kind) return;
  const std::string value = id.toStdString();
  commit_->updateSettings(
      [&](AppSettings& s) { (*kind == EffectCategory::Mouse ? s.mouseEffect : s.enterEffect) = value; });
  sounds_->previewEffect(*kind, value);
  emit effectPreviewed();
}

void PopoverModel::toggleFavorite() {
  if (switchChoice_) switchChoice_->toggleFavorite();
}

void PopoverModel::applyFavorite(int index) {
  if (!commit_) return;
  const std::vector<Favorite> visible = commit_->settings().visibleFavorites();
  if (index < 0 || index >= static_cast<int>(visible.size())) return;
  switchChoice_->applyFavorite(visible[static_cast<size_t>(index)]);
}

void PopoverModel::selectProfile(const QString& id) {
  if (switchChoice_) switchChoice_->selectProfile(id);
}

}  // namespace plinkhaven::ui

#include "ui/playground/PlaygroundModel.hpp"

#include "app/Previews.hpp"
#include "app/QtText.hpp"
#include "audio/IAudioService.hpp"
#include "settings/EffectOptions.hpp"
#include "settings/SwitchProfile.hpp"
#include "ui/common/EffectOptionLabels.hpp"
#include "ui/common/PercentText.hpp"
#include "ui/playground/SoundStudioPlayback.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <optional>
#include <vector>

namespace plinkhaven::ui {

namespace {

/// The settings window's name, given by the program's windows.
constexpr auto kSettingsWindow = "plinkhaven.settings";

std::optional<Arrow> arrowOf(int key) {
  switch (key) {
    case Qt::Key_Up:
      return Arrow::Up;
    case Qt::Key_Down:
      return Arrow::Down;
    case Qt::Key_Left:
      return Arrow::Left;
    case Qt::Key_Right:
      return Arrow::Right;
    default:
      return std::nullopt;
  }
}

std::optional<StatusLine> effectLine(const AppState& state) {
  return effectStatus(state.settings().volume, state.decodedSamples(), state.preparingSounds());
}

std::optional<StatusLine> keyboardLine(const AppState& state) {
  return keyboardStatus(state.settings().volume, state.decodedSamples());
}

bool currentFavorite(const AppState* state) {
  return state != nullptr && state->settings().currentFavorite().has_value();
}

}  // namespace

PlaygroundModel::PlaygroundModel(QObject* parent)
    : QObject(parent),
      presets_(new PresetList(this)),
      sliders_(new ToneSliderList(this)),
      effects_(new EffectOptionList(this)) {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState now) {
      if (now != Qt::ApplicationActive) stopAll();
    });
  }
  // Application filters see a window's close before the window's own filter turns it into a hide.
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installEventFilter(this);
}

PlaygroundModel::~PlaygroundModel() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
  stopAll();
}

void PlaygroundModel::setState(AppState* state) {
  if (state_ == state) return;
  stopAll();
  if (state_) disconnect(state_, nullptr, this, nullptr);
  state_ = state;
  playback_.reset();
  if (state_) {
    playback_ = std::make_unique<SoundStudioPlayback>(kPreviewInterval, state_->clock(), state_->makeTimer(),
                                                      state_->makeTimer());
    playback_->onPatternChanged = [this](bool) { emit patternPlayingChanged(); };
    state_->onPublished(this, [this] { refresh(); });
    connect(state_, &AppState::decodedSamplesChanged, this, &PlaygroundModel::refresh);
    connect(state_, &AppState::preparingSoundsChanged, this, &PlaygroundModel::refresh);
  }
  emit stateChanged();
  refresh();
}

bool PlaygroundModel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && watched->isWindowType() &&
      static_cast<QWindow*>(watched)->objectName() == QLatin1String(kSettingsWindow)) {
    stopAll();
  }
  return false;
}

void PlaygroundModel::stopAll() {
  if (!state_ || !playback_) return;
  playback_->cancel();
  state_->audio().cancelEffectPreview();
}

QStringList PlaygroundModel::channels() const {
  QStringList raw;
  for (StudioChannel channel : kStudioChannels) raw.append(qtText(rawValue(channel)));
  return raw;
}

QString PlaygroundModel::channel() const { return qtText(rawValue(channel_)); }

bool PlaygroundModel::patternPlaying() const { return playback_ && playback_->isPlayingPattern(); }

bool PlaygroundModel::hasSound() const { return state_ && ui::hasSound(settings(), channel_); }

Tone PlaygroundModel::tone() const { return state_ ? repairTone(settings().*toneField(channel_)) : Tone{}; }

QString PlaygroundModel::toneStatus() const {
  return hasSound() ? qtText(toneDescription(tone()))
                    : QStringLiteral("Choose a sound above to start exploring.");
}

bool PlaygroundModel::canReset() const { return hasSound() && ui::canReset(settings().*toneField(channel_)); }

QString PlaygroundModel::padName() const { return qtText(padAccessibleName(channel_)); }

QString PlaygroundModel::padValue() const { return qtText(padAccessibleValue(tone())); }

QString PlaygroundModel::heading() const { return qtText(selectionHeading(channel_)); }

QString PlaygroundModel::channelSymbol() const { return qtText(ui::channelSymbol(channel_)); }

QString PlaygroundModel::profileId() const { return state_ ? qtText(settings().profileID) : QString(); }

QString PlaygroundModel::shownProfileId() const {
  return state_ ? qtText(SwitchProfile::find(settings().profileID).id) : QString();
}

QString PlaygroundModel::effectPickerName() const { return qtText(ui::effectPickerName(channel_)); }

QString PlaygroundModel::starSymbol() const { return qtText(ui::starSymbol(currentFavorite(state_))); }

QString PlaygroundModel::starHelp() const { return qtText(ui::starHelp(currentFavorite(state_))); }

QString PlaygroundModel::starLabel() const { return qtText(ui::starLabel(currentFavorite(state_))); }

bool PlaygroundModel::starEnabled() const { return state_ && settings().canToggleFavorite(); }

double PlaygroundModel::volume() const { return state_ ? settings().volume : 0; }

QString PlaygroundModel::volumeText() const { return qtText(percentText(volume())); }

bool PlaygroundModel::canPreview() const { return samplesReady() && hasSound(); }

QString PlaygroundModel::effectTitle() const { return qtText(effectCardTitle(channel_)); }

QString PlaygroundModel::effectSubtitle() const { return qtText(effectCardSubtitle(channel_, hasSound())); }

QString PlaygroundModel::previewSymbol() const { return qtText(effectPreviewSymbol(channel_)); }

QString PlaygroundModel::previewLabel() const { return qtText(effectPreviewLabel(channel_)); }

QString PlaygroundModel::effectVolumeTitle() const { return qtText(ui::effectVolumeTitle(channel_)); }

double PlaygroundModel::effectVolume() const {
  if (!state_) return 0;
  return channel_ == StudioChannel::Enter ? settings().enterVolume : settings().mouseVolume;
}

QString PlaygroundModel::effectVolumeText() const { return qtText(percentText(effectVolume())); }

QString PlaygroundModel::effectStatus() const {
  const auto line = state_ ? effectLine(*state_) : std::nullopt;
  return line ? qtText(line->text) : QString();
}

bool PlaygroundModel::effectStatusEmphasized() const {
  const auto line = state_ ? effectLine(*state_) : std::nullopt;
  return line && line->emphasized;
}

bool PlaygroundModel::samplesReady() const { return state_ && state_->decodedSamples() >= 1; }

bool PlaygroundModel::perKeyNote() const { return state_ && !settings().perKey.empty(); }

QString PlaygroundModel::keyboardStatus() const {
  const auto line = state_ ? keyboardLine(*state_) : std::nullopt;
  return line ? qtText(line->text) : QString();
}

bool PlaygroundModel::keyboardStatusEmphasized() const {
  const auto line = state_ ? keyboardLine(*state_) : std::nullopt;
  return line && line->emphasized;
}

void PlaygroundModel::refresh() {
  if (!state_) return;
  const Tone current = tone();
  std::vector<PresetList::Row> presets;
  for (const StudioPreset& preset : StudioPreset::all()) {
    presets.push_back({qtText(preset.name), qtText(preset.symbol), presetSelected(preset, current),
                       qtText(preset.name) + QStringLiteral(" tone preset")});
  }
  presets_->set(std::move(presets));

  std::vector<ToneSliderList::Row> sliders;
  for (ToneAxis axis : {ToneAxis::Brightness, ToneAxis::Depth}) {
    const double value = axisValue(current, axis);
    const QString title = qtText(axisTitle(axis));
    sliders.push_back(
        {static_cast<int>(axis), title, value, qtText(percentText(value)), qtText(axisLow(axis)),
         qtText(axisHigh(axis)), qtText(sliderAccessibleName(channel_, axis)),
         qtText(sliderAccessibleValue(value, axis)), QStringLiteral("playground.") + title.toLower()});
  }
  sliders_->set(std::move(sliders));

  std::vector<EffectOptionList::Row> effects;
  effectLabel_.clear();
  if (const auto category = effectCategory(channel_)) {
    const std::string& current =
        *category == EffectCategory::Mouse ? settings().mouseEffect : settings().enterEffect;
    const std::vector<EffectOption> offered = effectOptions(effectCategoryName(*category), settings());
    for (const EffectOption& option : offered)
      effects.push_back({qtText(option.id), qtText(option.label), option.id == current});
    effectLabel_ = qtText(currentLabel(offered, current));
  }
  effects_->set(std::move(effects));
  emit changed();
}

void PlaygroundModel::setDragging(bool dragging) {
  if (dragging_ == dragging) return;
  dragging_ = dragging;
  emit draggingChanged();
}

void PlaygroundModel::setChannel(const QString& raw) {
  const std::optional<StudioChannel> next = studioChannelFromRaw(raw.toStdString());
  if (!next || *next == channel_) return;
  channel_ = *next;
  stopAll();
  setDragging(false);
  emit channelChanged();
  refresh();
}

void PlaygroundModel::setHearWhileDragging(bool hear) {
  if (hear == hearWhileDragging_) return;
  hearWhileDragging_ = hear;
  emit hearWhileDraggingChanged();
  if (!hear) stopAll();
}

void PlaygroundModel::setTone(double x, double y, bool audition) {
  if (!state_) return;
  const Tone repaired = repairTone({x, y});
  const StudioChannel channel = channel_;
  state_->updateSettings([&](AppSettings& s) { s.*toneField(channel) = repaired; });
  if (audition) {
    requestPreview();
  } else {
    stopAll();
  }
}

void PlaygroundModel::requestPreview() {
  if (!hasSound() || !samplesReady()) return;
  const StudioChannel channel = channel_;
  // The action reads the effect when it runs: a late run plays what is chosen by then.
  playback_->preview([this, channel] {
    if (!state_) return;
    if (const auto category = effectCategory(channel)) {
      const AppSettings& s = settings();
      state_->audio().previewEffect(*category,
                                    *category == EffectCategory::Mouse ? s.mouseEffect : s.enterEffect);
    } else {
      state_->previews().previewKey(0, KeyOverrides::Ignore);
    }
  });
}

bool PlaygroundModel::padDrag(double x, double y, double width, double height) {
  if (!hasSound()) return false;
  setDragging(true);
  const Tone at = TonePadGeometry::tone({x, y}, {width, height});
  setTone(at.x, at.y, hearWhileDragging_);
  return true;
}

void PlaygroundModel::padRelease(double x, double y, double width, double height) {
  if (!hasSound()) return;
  setDragging(false);
  const Tone at = TonePadGeometry::tone({x, y}, {width, height});
  setTone(at.x, at.y, hearWhileDragging_);
}

bool PlaygroundModel::padKey(int key) {
  const std::optional<Arrow> arrow = arrowOf(key);
  if (!arrow) return false;
  if (hasSound()) {
    const Tone next = arrowStep(tone(), *arrow);
    setTone(next.x, next.y, hearWhileDragging_);
  }
  return true;
}

void PlaygroundModel::setAxis(int axis, double value) {
  if (!state_ || (axis != 0 && axis != 1)) return;
  const Tone next = withAxis(tone(), static_cast<ToneAxis>(axis), value);
  setTone(next.x, next.y, hearWhileDragging_);
}

void PlaygroundModel::applyPreset(int index) {
  const auto presets = StudioPreset::all();
  if (index < 0 || index >= static_cast<int>(presets.size())) return;
  const Tone preset = presets[static_cast<size_t>(index)].tone;
  setTone(preset.x, preset.y, true);
}

void PlaygroundModel::resetTone() { setTone(0.5, 0.5, true); }

void PlaygroundModel::chooseProfile(const QString& id) {
  if (!state_) return;
  stopAll();
  state_->updateSettings([value = id.toStdString()](AppSettings& s) { s.profileID = value; });
  requestPreview();
}

void PlaygroundModel::chooseEffect(const QString& id) {
  const auto category = effectCategory(channel_);
  if (!state_ || !category) return;
  stopAll();
  state_->updateSettings([&, value = id.toStdString()](AppSettings& s) {
    (*category == EffectCategory::Mouse ? s.mouseEffect : s.enterEffect) = value;
  });
  requestPreview();
}

void PlaygroundModel::toggleFavorite() {
  if (state_) state_->toggleFavorite();
}

void PlaygroundModel::setVolume(double volume) {
  if (state_) state_->updateSettings([volume](AppSettings& s) { s.volume = volume; });
}

void PlaygroundModel::setEffectVolume(double volume) {
  if (!state_ || channel_ == StudioChannel::Keyboard) return;
  const StudioChannel channel = channel_;
  state_->updateSettings(
      [&](AppSettings& s) { (channel == StudioChannel::Enter ? s.enterVolume : s.mouseVolume) = volume; });
}

void PlaygroundModel::clickKey(int code) {
  if (!samplesReady() || code < 0 || code > UINT16_MAX) return;
  stopAll();
  state_->previews().previewKey(static_cast<uint16_t>(code), KeyOverrides::Ignore);
}

void PlaygroundModel::togglePattern() {
  if (!state_ || !playback_) return;
  const bool wasPlaying = playback_->isPlayingPattern();
  stopAll();
  if (wasPlaying || !samplesReady()) return;
  playback_->playPattern(kDemoPattern, [this](uint16_t code) {
    if (state_) state_->previews().previewKey(code, KeyOverrides::Ignore);
  });
}

}  // namespace plinkhaven::ui

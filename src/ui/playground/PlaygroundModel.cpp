#include "ui/playground/PlaygroundModel.hpp"

#include "app/Previews.hpp"
#include "app/QtText.hpp"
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

/// The effect the channel plays now; "" for the key channel.
const std::string& currentEffect(const AppSettings& settings, StudioChannel channel) {
  static const std::string kNone;
  const auto category = effectCategory(channel);
  if (!category) return kNone;
  return *category == EffectCategory::Mouse ? settings.mouseEffect : settings.enterEffect;
}

}  // namespace

PlaygroundModel::PlaygroundModel(QObject* parent) : SeamBoundModel(parent) {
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

void PlaygroundModel::bindTo(AppStateSeams& seams) {
  bind(seams.commit(), seams.previews(), seams.decoding(), seams.timers());
}

void PlaygroundModel::bind(SettingsCommit& commit, Previews& previews, const DecodingProgress& decoding,
                           const ViewTimers& timers) {
  stopAll();
  unbind();
  commit_ = &commit;
  previews_ = &previews;
  decoding_ = &decoding;
  playback_ = std::make_unique<SoundStudioPlayback>(kPreviewInterval, timers.clock(), timers.makeTimer(),
                                                    timers.makeTimer());
  playback_->onPatternChanged = [this](bool) { emit patternPlayingChanged(); };
  keep(commit.onPublished(this, [this] { refresh(); }));
  keep(decoding.onDecodingChanged(this, [this] {
    refreshEffect();
    refreshKeyboard();
  }));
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
  if (!previews_ || !playback_) return;
  playback_->cancel();
  previews_->cancelEffectPreview();
}

QStringList PlaygroundModel::channels() const {
  QStringList raw;
  for (StudioChannel channel : kStudioChannels) raw.append(qtText(rawValue(channel)));
  return raw;
}

QString PlaygroundModel::channel() const { return qtText(rawValue(channel_)); }

bool PlaygroundModel::patternPlaying() const { return playback_ && playback_->isPlayingPattern(); }

Tone PlaygroundModel::tone() const { return commit_ ? repairTone(settings().*toneField(channel_)) : Tone{}; }

bool PlaygroundModel::hasSound() const { return commit_ && ui::hasSound(settings(), channel_); }

bool PlaygroundModel::samplesReady() const { return decoding_ && decoding_->decodedSamples() >= 1; }

void PlaygroundModel::refresh() {
  if (!commit_) return;
  refreshSelection();
  refreshTone();
  refreshEffect();
  refreshKeyboard();
}

void PlaygroundModel::refreshSelection() {
  const AppSettings& s = settings();
  const bool favorite = s.currentFavorite().has_value();
  SelectionShown::Values next{qtText(selectionHeading(channel_)),
                              qtText(ui::channelSymbol(channel_)),
                              qtText(s.profileID),
                              qtText(SwitchProfile::find(s.profileID).id),
                              qtText(ui::effectPickerName(channel_)),
                              selection_.effectLabel(),
                              qtText(ui::starSymbol(favorite)),
                              qtText(ui::starHelp(favorite)),
                              qtText(ui::starLabel(favorite)),
                              s.canToggleFavorite()};
  EffectInputs inputs{channel_, currentEffect(s, channel_), s.showFaah, s.customSounds};
  if (inputs != effectRowsFor_) {
    std::vector<EffectOptionList::Row> rows;
    next.effectLabel.clear();
    if (const auto category = effectCategory(channel_)) {
      const std::vector<EffectOption> offered = effectOptions(effectCategoryName(*category), s);
      for (const EffectOption& option : offered)
        rows.push_back({qtText(option.id), qtText(option.label), option.id == inputs.current});
      next.effectLabel = qtText(currentLabel(offered, inputs.current));
    }
    selection_.effects()->set(std::move(rows));
    effectRowsFor_ = std::move(inputs);
  }
  selection_.show(std::move(next));
}

void PlaygroundModel::refreshTone() {
  const Tone current = tone();
  const bool sounds = hasSound();
  tone_.show(
      {sounds, current.x, current.y,
       sounds ? qtText(toneDescription(current)) : QStringLiteral("Choose a sound above to start exploring."),
       sounds && ui::canReset(settings().*toneField(channel_)), qtText(padAccessibleName(channel_)),
       qtText(padAccessibleValue(current))});
  const ToneInputs inputs{channel_, current};
  if (inputs == toneRowsFor_) return;
  toneRowsFor_ = inputs;
  std::vector<PresetList::Row> presets;
  for (const StudioPreset& preset : StudioPreset::all()) {
    presets.push_back({qtText(preset.name), qtText(preset.symbol), presetSelected(preset, current),
                       qtText(preset.name) + QStringLiteral(" tone preset")});
  }
  tone_.presets()->set(std::move(presets));

  std::vector<ToneSliderList::Row> sliders;
  for (ToneAxis axis : {ToneAxis::Brightness, ToneAxis::Depth}) {
    const double value = axisValue(current, axis);
    const QString title = qtText(axisTitle(axis));
    sliders.push_back(
        {static_cast<int>(axis), title, value, qtText(percentText(value)), qtText(axisLow(axis)),
         qtText(axisHigh(axis)), qtText(sliderAccessibleName(channel_, axis)),
         qtText(sliderAccessibleValue(value, axis)), QStringLiteral("playground.") + title.toLower()});
  }
  tone_.sliders()->set(std::move(sliders));
}

void PlaygroundModel::refreshEffect() {
  if (!commit_ || !decoding_) return;
  const bool sounds = hasSound();
  const auto line =
      effectStatus(settings().volume, decoding_->decodedSamples(), decoding_->preparingSounds());
  effect_.show({sounds, sounds && samplesReady(), qtText(effectCardTitle(channel_)),
                qtText(effectCardSubtitle(channel_, sounds)), qtText(effectPreviewSymbol(channel_)),
                qtText(effectPreviewLabel(channel_)), qtText(effectVolumeField(channel_)),
                line ? qtText(line->text) : QString(), line && line->emphasized});
}

void PlaygroundModel::refreshKeyboard() {
  if (!commit_ || !decoding_) return;
  const auto line = keyboardStatus(settings().volume, decoding_->decodedSamples());
  keyboard_.show({samplesReady(), !settings().perKey.empty(), line ? qtText(line->text) : QString(),
                  line && line->emphasized});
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
  // The cards first: the card the channel loads reads them at once.
  refresh();
  emit channelChanged();
}

void PlaygroundModel::setHearWhileDragging(bool hear) {
  if (hear == hearWhileDragging_) return;
  hearWhileDragging_ = hear;
  emit hearWhileDraggingChanged();
  if (!hear) stopAll();
}

void PlaygroundModel::setTone(double x, double y, bool audition) {
  if (!commit_) return;
  const Tone repaired = repairTone({x, y});
  const StudioChannel channel = channel_;
  commit_->updateSettings([&](AppSettings& s) { s.*toneField(channel) = repaired; });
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
    if (!previews_) return;
    if (const auto category = effectCategory(channel)) {
      previews_->previewEffect(qtText(currentEffect(settings(), channel)),
                               qtText(effectCategoryName(*category)));
    } else {
      previews_->previewKey(0, KeyOverrides::Ignore);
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
  if (!commit_ || (axis != 0 && axis != 1)) return;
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
  if (!commit_) return;
  stopAll();
  commit_->updateSettings([value = id.toStdString()](AppSettings& s) { s.profileID = value; });
  requestPreview();
}

void PlaygroundModel::chooseEffect(const QString& id) {
  const auto category = effectCategory(channel_);
  if (!commit_ || !category) return;
  stopAll();
  commit_->updateSettings([&, value = id.toStdString()](AppSettings& s) {
    (*category == EffectCategory::Mouse ? s.mouseEffect : s.enterEffect) = value;
  });
  requestPreview();
}

void PlaygroundModel::toggleFavorite() {
  if (commit_) commit_->updateSettings([](AppSettings& s) { s.toggleFavorite(); });
}

void PlaygroundModel::clickKey(int code) {
  if (!samplesReady() || code < 0 || code > UINT16_MAX) return;
  stopAll();
  previews_->previewKey(static_cast<uint16_t>(code), KeyOverrides::Ignore);
}

void PlaygroundModel::togglePattern() {
  if (!previews_ || !playback_) return;
  const bool wasPlaying = playback_->isPlayingPattern();
  stopAll();
  if (wasPlaying || !samplesReady()) return;
  playback_->playPattern(kDemoPattern, [this](uint16_t code) {
    if (previews_) previews_->previewKey(code, KeyOverrides::Ignore);
  });
}

}  // namespace plinkhaven::ui

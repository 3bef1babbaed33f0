// The sound playground's state and actions: the channel being shaped, "Hear as you drag", the
// pad's drag, and what each of the four cards shows, one object per card. It reads the settings,
// the decoding and the time through its seams. Each action is one call, so the order of stop,
// commit and audition is fixed here. It owns the page's playback and stops every preview it
// started when the channel changes, when it goes away, when the program stops being active and
// when the settings window closes. Made by SoundStudioView; main thread.
#pragma once

#include "app/Previews.hpp"
#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"
#include "ui/common/ViewSeams.hpp"
#include "ui/playground/PlaygroundCards.hpp"
#include "ui/playground/PlaygroundRules.hpp"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plinkhaven::ui {

class SoundStudioPlayback;

class PlaygroundModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList channels READ channels CONSTANT)
  /// The channel's raw value: "Keyboard", "Mouse" or "Return".
  Q_PROPERTY(QString channel READ channel NOTIFY channelChanged)
  Q_PROPERTY(bool keyboardChannel READ keyboardChannel NOTIFY channelChanged)
  Q_PROPERTY(bool hearWhileDragging READ hearWhileDragging NOTIFY hearWhileDraggingChanged)
  Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
  Q_PROPERTY(bool patternPlaying READ patternPlaying NOTIFY patternPlayingChanged)
  Q_PROPERTY(plinkhaven::ui::SelectionShown* selection READ selection CONSTANT)
  Q_PROPERTY(plinkhaven::ui::ToneShown* tone READ toneCard CONSTANT)
  Q_PROPERTY(plinkhaven::ui::EffectShown* effect READ effect CONSTANT)
  Q_PROPERTY(plinkhaven::ui::KeyboardShown* keyboard READ keyboard CONSTANT)

 public:
  static constexpr double kPreviewInterval = 0.16;

  explicit PlaygroundModel(QObject* parent = nullptr);
  ~PlaygroundModel() override;

  void bind(SettingsCommit& commit, Previews& previews, const DecodingProgress& decoding,
            const ViewTimers& timers);

  QStringList channels() const;
  StudioChannel studioChannel() const { return channel_; }
  QString channel() const;
  bool keyboardChannel() const { return channel_ == StudioChannel::Keyboard; }
  bool hearWhileDragging() const { return hearWhileDragging_; }
  bool dragging() const { return dragging_; }
  bool patternPlaying() const;
  SelectionShown* selection() { return &selection_; }
  ToneShown* toneCard() { return &tone_; }
  EffectShown* effect() { return &effect_; }
  KeyboardShown* keyboard() { return &keyboard_; }

  /// The channel's tone, repaired.
  Tone tone() const;
  bool hasSound() const;
  bool samplesReady() const;

  // Actions.
  /// A real change of channel stops every preview and ends a drag; an unknown raw value does nothing.
  Q_INVOKABLE void setChannel(const QString& raw);
  /// Switching it off stops every preview; switching it on does nothing else.
  Q_INVOKABLE void setHearWhileDragging(bool hear);
  /// Repairs and commits the channel's tone, then auditions it or, without audition, stops every preview.
  Q_INVOKABLE void setTone(double x, double y, bool audition);
  /// Auditions the channel through the spacing, unless it has no sound or nothing is decoded yet.
  Q_INVOKABLE void requestPreview();
  /// One change of a drag on a pad of `width` × `height`; false when the pad takes no input.
  Q_INVOKABLE bool padDrag(double x, double y, double width, double height);
  /// The drag ends at this point.
  Q_INVOKABLE void padRelease(double x, double y, double width, double height);
  /// A key pressed on the pad: true for the four arrows (moved only while the channel sounds).
  Q_INVOKABLE bool padKey(int key);
  /// A tone slider moved: 0 brightness, 1 depth.
  Q_INVOKABLE void setAxis(int axis, double value);
  Q_INVOKABLE void applyPreset(int index);
  Q_INVOKABLE void resetTone();
  /// Stops every preview, commits the switch (also the one already chosen) and auditions it.
  Q_INVOKABLE void chooseProfile(const QString& id);
  /// Stops every preview, commits the channel's effect (also the current one) and auditions it.
  Q_INVOKABLE void chooseEffect(const QString& id);
  Q_INVOKABLE void toggleFavorite();
  /// Stops every preview (a pattern too) and plays the key at once.
  Q_INVOKABLE void clickKey(int code);
  /// Stops a playing pattern, else starts the demonstration pattern.
  Q_INVOKABLE void togglePattern();
  /// The playback's cancel, then the engine's effect preview's.
  Q_INVOKABLE void stopAll();

  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void channelChanged();
  void hearWhileDraggingChanged();
  void draggingChanged();
  void patternPlayingChanged();

 private:
  /// What the effect picker's rows are made from.
  struct EffectInputs {
    StudioChannel channel = StudioChannel::Keyboard;
    std::string current;
    bool showFaah = false;
    std::vector<CustomSound> customSounds;
    bool operator==(const EffectInputs&) const = default;
  };
  /// What the presets and the sliders are made from.
  struct ToneInputs {
    StudioChannel channel = StudioChannel::Keyboard;
    Tone tone;
    bool operator==(const ToneInputs&) const = default;
  };

  void bindTo(AppStateSeams& seams) override;
  void refresh();
  void refreshSelection();
  void refreshTone();
  void refreshEffect();
  void refreshKeyboard();
  void setDragging(bool dragging);
  const AppSettings& settings() const { return commit_->settings(); }

  SettingsCommit* commit_ = nullptr;
  QPointer<Previews> previews_;
  const DecodingProgress* decoding_ = nullptr;
  std::unique_ptr<SoundStudioPlayback> playback_;
  StudioChannel channel_ = StudioChannel::Keyboard;
  bool hearWhileDragging_ = true;
  bool dragging_ = false;
  SelectionShown selection_;
  ToneShown tone_;
  EffectShown effect_;
  KeyboardShown keyboard_;
  std::optional<EffectInputs> effectRowsFor_;
  std::optional<ToneInputs> toneRowsFor_;
};

}  // namespace plinkhaven::ui

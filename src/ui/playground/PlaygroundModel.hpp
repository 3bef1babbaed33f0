// The sound playground's state and actions: the channel being shaped, "Hear as you drag", the
// pad's drag, and everything the four cards show, computed from the central state. Each action is
// one call, so the order of stop, commit and audition is fixed here. It owns the page's playback
// and stops every preview it started when the channel changes, when it goes away, when the
// program stops being active and when the settings window closes. Made by SoundStudioView with the
// one state; main thread.
#pragma once

#include "app/AppState.hpp"
#include "ui/common/EffectOptionList.hpp"
#include "ui/playground/PlaygroundLists.hpp"
#include "ui/playground/PlaygroundRules.hpp"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace plinkhaven::ui {

class SoundStudioPlayback;

class PlaygroundModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(plinkhaven::AppState* state READ state WRITE setState NOTIFY stateChanged REQUIRED)
  Q_PROPERTY(QStringList channels READ channels CONSTANT)
  /// The channel's raw value: "Keyboard", "Mouse" or "Return".
  Q_PROPERTY(QString channel READ channel NOTIFY channelChanged)
  Q_PROPERTY(bool keyboardChannel READ keyboardChannel NOTIFY channelChanged)
  Q_PROPERTY(bool hearWhileDragging READ hearWhileDragging NOTIFY hearWhileDraggingChanged)
  Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
  Q_PROPERTY(bool patternPlaying READ patternPlaying NOTIFY patternPlayingChanged)

  // The tone card.
  Q_PROPERTY(bool hasSound READ hasSound NOTIFY changed)
  /// The channel's tone, repaired.
  Q_PROPERTY(double toneX READ toneX NOTIFY changed)
  Q_PROPERTY(double toneY READ toneY NOTIFY changed)
  /// The status row's text: the tone's description, or the invitation to choose a sound.
  Q_PROPERTY(QString toneStatus READ toneStatus NOTIFY changed)
  Q_PROPERTY(bool canReset READ canReset NOTIFY changed)
  Q_PROPERTY(QString padName READ padName NOTIFY changed)
  Q_PROPERTY(QString padValue READ padValue NOTIFY changed)
  Q_PROPERTY(plinkhaven::ui::PresetList* presets READ presets CONSTANT)
  Q_PROPERTY(plinkhaven::ui::ToneSliderList* sliders READ sliders CONSTANT)

  // The sound selection row.
  Q_PROPERTY(QString heading READ heading NOTIFY changed)
  Q_PROPERTY(QString channelSymbol READ channelSymbol NOTIFY changed)
  Q_PROPERTY(QString profileId READ profileId NOTIFY changed)
  /// The id of the switch the profile id finds (the fallback's for an unknown id): the model's colour.
  Q_PROPERTY(QString shownProfileId READ shownProfileId NOTIFY changed)
  Q_PROPERTY(QString effectPickerName READ effectPickerName NOTIFY changed)
  Q_PROPERTY(plinkhaven::ui::EffectOptionList* effects READ effects CONSTANT)
  /// The effect picker's text: the current option's label, or "Custom sound".
  Q_PROPERTY(QString effectLabel READ effectLabel NOTIFY changed)
  Q_PROPERTY(QString starSymbol READ starSymbol NOTIFY changed)
  Q_PROPERTY(QString starHelp READ starHelp NOTIFY changed)
  Q_PROPERTY(QString starLabel READ starLabel NOTIFY changed)
  Q_PROPERTY(bool starEnabled READ starEnabled NOTIFY changed)
  Q_PROPERTY(double volume READ volume NOTIFY changed)
  Q_PROPERTY(QString volumeText READ volumeText NOTIFY changed)

  // The effect card.
  Q_PROPERTY(bool canPreview READ canPreview NOTIFY changed)
  Q_PROPERTY(QString effectTitle READ effectTitle NOTIFY changed)
  Q_PROPERTY(QString effectSubtitle READ effectSubtitle NOTIFY changed)
  Q_PROPERTY(QString previewSymbol READ previewSymbol NOTIFY changed)
  Q_PROPERTY(QString previewLabel READ previewLabel NOTIFY changed)
  Q_PROPERTY(QString effectVolumeTitle READ effectVolumeTitle NOTIFY changed)
  Q_PROPERTY(double effectVolume READ effectVolume NOTIFY changed)
  Q_PROPERTY(QString effectVolumeText READ effectVolumeText NOTIFY changed)
  Q_PROPERTY(QString effectStatus READ effectStatus NOTIFY changed)
  Q_PROPERTY(bool effectStatusEmphasized READ effectStatusEmphasized NOTIFY changed)

  // The keyboard card.
  Q_PROPERTY(bool samplesReady READ samplesReady NOTIFY changed)
  Q_PROPERTY(bool perKeyNote READ perKeyNote NOTIFY changed)
  Q_PROPERTY(QString keyboardStatus READ keyboardStatus NOTIFY changed)
  Q_PROPERTY(bool keyboardStatusEmphasized READ keyboardStatusEmphasized NOTIFY changed)

 public:
  static constexpr double kPreviewInterval = 0.16;

  explicit PlaygroundModel(QObject* parent = nullptr);
  ~PlaygroundModel() override;

  AppState* state() const { return state_; }
  void setState(AppState* state);

  QStringList channels() const;
  StudioChannel studioChannel() const { return channel_; }
  QString channel() const;
  bool keyboardChannel() const { return channel_ == StudioChannel::Keyboard; }
  bool hearWhileDragging() const { return hearWhileDragging_; }
  bool dragging() const { return dragging_; }
  bool patternPlaying() const;

  bool hasSound() const;
  Tone tone() const;
  double toneX() const { return tone().x; }
  double toneY() const { return tone().y; }
  QString toneStatus() const;
  bool canReset() const;
  QString padName() const;
  QString padValue() const;
  PresetList* presets() const { return presets_; }
  ToneSliderList* sliders() const { return sliders_; }

  QString heading() const;
  QString channelSymbol() const;
  QString profileId() const;
  QString shownProfileId() const;
  QString effectPickerName() const;
  EffectOptionList* effects() const { return effects_; }
  QString effectLabel() const { return effectLabel_; }
  QString starSymbol() const;
  QString starHelp() const;
  QString starLabel() const;
  bool starEnabled() const;
  double volume() const;
  QString volumeText() const;

  bool canPreview() const;
  QString effectTitle() const;
  QString effectSubtitle() const;
  QString previewSymbol() const;
  QString previewLabel() const;
  QString effectVolumeTitle() const;
  double effectVolume() const;
  QString effectVolumeText() const;
  QString effectStatus() const;
  bool effectStatusEmphasized() const;

  bool samplesReady() const;
  bool perKeyNote() const;
  QString keyboardStatus() const;
  bool keyboardStatusEmphasized() const;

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
  Q_INVOKABLE void setVolume(double volume);
  Q_INVOKABLE void setEffectVolume(double volume);
  /// Stops every preview (a pattern too) and plays the key at once.
  Q_INVOKABLE void clickKey(int code);
  /// Stops a playing pattern, else starts the demonstration pattern.
  Q_INVOKABLE void togglePattern();
  /// The playback's cancel, then the engine's effect preview's.
  Q_INVOKABLE void stopAll();

  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void stateChanged();
  void channelChanged();
  void hearWhileDraggingChanged();
  void draggingChanged();
  void patternPlayingChanged();
  void changed();

 private:
  void refresh();
  void setDragging(bool dragging);
  const AppSettings& settings() const { return state_->settings(); }

  QPointer<AppState> state_;
  std::unique_ptr<SoundStudioPlayback> playback_;
  StudioChannel channel_ = StudioChannel::Keyboard;
  bool hearWhileDragging_ = true;
  bool dragging_ = false;
  PresetList* presets_;
  ToneSliderList* sliders_;
  EffectOptionList* effects_;
  QString effectLabel_;
};

}  // namespace plinkhaven::ui

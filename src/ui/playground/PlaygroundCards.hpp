// What each card of the playground shows, one object per card: the model computes a card's values
// at every change of its inputs and the card notifies only when they differ from what it shows.
// Main thread.
#pragma once

#include "ui/common/EffectOptionList.hpp"
#include "ui/playground/PlaygroundLists.hpp"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace plinkhaven::ui {

/// The sound selection row: the heading, the switch or effect picker and the favourite star.
class SelectionShown : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Cards belong to PlaygroundModel.")
  Q_PROPERTY(QString heading READ heading NOTIFY changed)
  Q_PROPERTY(QString channelSymbol READ channelSymbol NOTIFY changed)
  Q_PROPERTY(QString profileId READ profileId NOTIFY changed)
  /// The id of the switch the profile id finds (the fallback's for an unknown id): the model's colour.
  Q_PROPERTY(QString shownProfileId READ shownProfileId NOTIFY changed)
  Q_PROPERTY(QString effectPickerName READ effectPickerName NOTIFY changed)
  /// The effect picker's text: the current option's label, or "Custom sound".
  Q_PROPERTY(QString effectLabel READ effectLabel NOTIFY changed)
  Q_PROPERTY(QString starSymbol READ starSymbol NOTIFY changed)
  Q_PROPERTY(QString starHelp READ starHelp NOTIFY changed)
  Q_PROPERTY(QString starLabel READ starLabel NOTIFY changed)
  Q_PROPERTY(bool starEnabled READ starEnabled NOTIFY changed)
  Q_PROPERTY(plinkhaven::ui::EffectOptionList* effects READ effects CONSTANT)

 public:
  struct Values {
    QString heading;
    QString channelSymbol;
    QString profileId;
    QString shownProfileId;
    QString effectPickerName;
    QString effectLabel;
    QString starSymbol;
    QString starHelp;
    QString starLabel;
    bool starEnabled = false;
    bool operator==(const Values&) const = default;
  };

  explicit SelectionShown(QObject* parent = nullptr);
  void show(Values next);

  QString heading() const { return values_.heading; }
  QString channelSymbol() const { return values_.channelSymbol; }
  QString profileId() const { return values_.profileId; }
  QString shownProfileId() const { return values_.shownProfileId; }
  QString effectPickerName() const { return values_.effectPickerName; }
  QString effectLabel() const { return values_.effectLabel; }
  QString starSymbol() const { return values_.starSymbol; }
  QString starHelp() const { return values_.starHelp; }
  QString starLabel() const { return values_.starLabel; }
  bool starEnabled() const { return values_.starEnabled; }
  EffectOptionList* effects() { return &effects_; }

 signals:
  void changed();

 private:
  Values values_;
  EffectOptionList effects_;
};

/// The tone card: the pad, the presets, the two sliders and the status row.
class ToneShown : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Cards belong to PlaygroundModel.")
  Q_PROPERTY(bool hasSound READ hasSound NOTIFY changed)
  /// The channel's tone, repaired.
  Q_PROPERTY(double toneX READ toneX NOTIFY changed)
  Q_PROPERTY(double toneY READ toneY NOTIFY changed)
  /// The status row's text: the tone's description, or the invitation to choose a sound.
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(bool canReset READ canReset NOTIFY changed)
  Q_PROPERTY(QString padName READ padName NOTIFY changed)
  Q_PROPERTY(QString padValue READ padValue NOTIFY changed)
  Q_PROPERTY(plinkhaven::ui::PresetList* presets READ presets CONSTANT)
  Q_PROPERTY(plinkhaven::ui::ToneSliderList* sliders READ sliders CONSTANT)

 public:
  struct Values {
    bool hasSound = false;
    double toneX = 0.5;
    double toneY = 0.5;
    QString status;
    bool canReset = false;
    QString padName;
    QString padValue;
    bool operator==(const Values&) const = default;
  };

  explicit ToneShown(QObject* parent = nullptr);
  void show(Values next);

  bool hasSound() const { return values_.hasSound; }
  double toneX() const { return values_.toneX; }
  double toneY() const { return values_.toneY; }
  QString status() const { return values_.status; }
  bool canReset() const { return values_.canReset; }
  QString padName() const { return values_.padName; }
  QString padValue() const { return values_.padValue; }
  PresetList* presets() { return &presets_; }
  ToneSliderList* sliders() { return &sliders_; }

 signals:
  void changed();

 private:
  Values values_;
  PresetList presets_;
  ToneSliderList sliders_;
};

/// The effect card of the mouse and Return channels.
class EffectShown : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Cards belong to PlaygroundModel.")
  Q_PROPERTY(bool hasSound READ hasSound NOTIFY changed)
  Q_PROPERTY(bool canPreview READ canPreview NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
  Q_PROPERTY(QString previewSymbol READ previewSymbol NOTIFY changed)
  Q_PROPERTY(QString previewLabel READ previewLabel NOTIFY changed)
  /// The settings field of the channel's own volume: "mouseVolume" or "enterVolume".
  Q_PROPERTY(QString volumeField READ volumeField NOTIFY changed)
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(bool statusEmphasized READ statusEmphasized NOTIFY changed)

 public:
  struct Values {
    bool hasSound = false;
    bool canPreview = false;
    QString title;
    QString subtitle;
    QString previewSymbol;
    QString previewLabel;
    QString volumeField;
    QString status;
    bool statusEmphasized = false;
    bool operator==(const Values&) const = default;
  };

  using QObject::QObject;
  void show(Values next);

  bool hasSound() const { return values_.hasSound; }
  bool canPreview() const { return values_.canPreview; }
  QString title() const { return values_.title; }
  QString subtitle() const { return values_.subtitle; }
  QString previewSymbol() const { return values_.previewSymbol; }
  QString previewLabel() const { return values_.previewLabel; }
  QString volumeField() const { return values_.volumeField; }
  QString status() const { return values_.status; }
  bool statusEmphasized() const { return values_.statusEmphasized; }

 signals:
  void changed();

 private:
  Values values_;
};

/// The keyboard card of the key channel.
class KeyboardShown : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Cards belong to PlaygroundModel.")
  Q_PROPERTY(bool samplesReady READ samplesReady NOTIFY changed)
  Q_PROPERTY(bool perKeyNote READ perKeyNote NOTIFY changed)
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(bool statusEmphasized READ statusEmphasized NOTIFY changed)

 public:
  struct Values {
    bool samplesReady = false;
    bool perKeyNote = false;
    QString status;
    bool statusEmphasized = false;
    bool operator==(const Values&) const = default;
  };

  using QObject::QObject;
  void show(Values next);

  bool samplesReady() const { return values_.samplesReady; }
  bool perKeyNote() const { return values_.perKeyNote; }
  QString status() const { return values_.status; }
  bool statusEmphasized() const { return values_.statusEmphasized; }

 signals:
  void changed();

 private:
  Values values_;
};

}  // namespace plinkhaven::ui

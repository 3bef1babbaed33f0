// What the key popover shows for one key, read afresh from the settings at each publication, and
// its actions, each one settings commit (and, for a switch pick, the key's audition after it).
// Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <optional>

#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"
#include "ui/common/ViewSeams.hpp"

namespace plinkhaven::ui {

class KeyPopoverModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  /// The edited key; -1 for none, when every action does nothing.
  Q_PROPERTY(int code READ code WRITE setCode NOTIFY codeChanged)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString kind READ kind NOTIFY changed)
  Q_PROPERTY(bool isLetter READ isLetter NOTIFY changed)
  /// The key's own switch, else the global one.
  Q_PROPERTY(QString shownProfileId READ shownProfileId NOTIFY changed)
  Q_PROPERTY(double toneX READ toneX NOTIFY changed)
  Q_PROPERTY(double toneY READ toneY NOTIFY changed)
  Q_PROPERTY(double volume READ volume NOTIFY changed)
  Q_PROPERTY(QString percent READ percent NOTIFY changed)
  /// The key has an override of its own.
  Q_PROPERTY(bool hasEntry READ hasEntry NOTIFY changed)

 public:
  explicit KeyPopoverModel(QObject* parent = nullptr);

  void bind(SettingsCommit& commit, SoundPreviews& sounds);
  int code() const { return code_; }
  void setCode(int code);

  QString title() const { return shown_.title; }
  QString kind() const { return shown_.kind; }
  bool isLetter() const { return shown_.isLetter; }
  QString shownProfileId() const { return shown_.shownProfileId; }
  double toneX() const { return shown_.config.tone.x; }
  double toneY() const { return shown_.config.tone.y; }
  double volume() const { return shown_.config.volume; }
  QString percent() const { return shown_.percent; }
  bool hasEntry() const { return shown_.hasEntry; }

  /// Commits the switch `id` for the key (the global switch stores none), then auditions the key;
  /// also when `id` is the switch already shown.
  Q_INVOKABLE void pick(const QString& id);
  Q_INVOKABLE void setTone(double x, double y);
  Q_INVOKABLE void setVolume(double volume);
  /// Plays the key with its own settings.
  Q_INVOKABLE void previewKey();
  /// Gives the 26 letters this key's override; a neutral one removes theirs.
  Q_INVOKABLE void applyToLetters();
  /// Removes the key's override.
  Q_INVOKABLE void resetKey();

 signals:
  void codeChanged();
  void changed();

 private:
  struct Shown {
    QString title;
    QString kind;
    bool isLetter = false;
    QString shownProfileId;
    KeyConfig config;
    QString percent;
    bool hasEntry = false;
    bool operator==(const Shown&) const = default;
  };

  void bindTo(AppStateSeams& seams) override;
  /// The edited key, when there is one and settings to edit it in.
  std::optional<uint16_t> key() const;
  /// The stored override, or the neutral one.
  KeyConfig config() const;
  void commit(const KeyConfig& config);
  void refresh();

  SettingsCommit* commit_ = nullptr;
  SoundPreviews* sounds_ = nullptr;
  int code_ = -1;
  Shown shown_;
};

}  // namespace plinkhaven::ui

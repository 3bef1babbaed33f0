// What the status popover shows, computed from the central state, and its actions, each one call
// so that the order of commit and sound is fixed here. Made by StatusPopoverView and kept with it
// between openings, following the state while hidden; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"
#include "ui/common/ViewSeams.hpp"
#include "ui/popover/EffectMenu.hpp"
#include "ui/popover/PopoverLists.hpp"
#include "ui/popover/PopoverRules.hpp"

namespace plinkhaven::ui {

class PopoverModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(QString enableHelp READ enableHelp CONSTANT)
  Q_PROPERTY(QString quitShortcut READ quitShortcut CONSTANT)
  Q_PROPERTY(QString muteSymbol READ muteSymbol NOTIFY changed)
  Q_PROPERTY(QString muteLabel READ muteLabel NOTIFY changed)
  Q_PROPERTY(plinkhaven::ui::ModeList* modes READ modes CONSTANT)
  /// The effect rows of the mouse click and the Return key.
  Q_PROPERTY(plinkhaven::ui::EffectMenu* mouse READ mouse CONSTANT)
  Q_PROPERTY(plinkhaven::ui::EffectMenu* enter READ enter CONSTANT)
  Q_PROPERTY(bool starFilled READ starFilled NOTIFY changed)
  Q_PROPERTY(QString favoriteToggleText READ favoriteToggleText NOTIFY changed)
  Q_PROPERTY(bool canToggleFavorite READ canToggleFavorite NOTIFY changed)
  Q_PROPERTY(plinkhaven::ui::FavoriteMenuList* favorites READ favorites CONSTANT)
  Q_PROPERTY(plinkhaven::ui::SwitchRowList* switches READ switches CONSTANT)
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
  /// An update controller exists and can start a check now.
  Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)

 public:
  explicit PopoverModel(QObject* parent = nullptr);

  void bind(SettingsCommit& commit, const StatusSource& status, const InputStatus& input,
            SwitchChoice& switches, SoundPreviews& sounds, const UpdateCheck& updates);

  QString status() const { return shown_.status; }
  QString enableHelp() const;
  QString quitShortcut() const;
  QString muteSymbol() const;
  QString muteLabel() const;
  ModeList* modes() const { return modes_; }
  EffectMenu* mouse() const { return mouse_; }
  EffectMenu* enter() const { return enter_; }
  bool starFilled() const { return shown_.starFilled; }
  QString favoriteToggleText() const;
  bool canToggleFavorite() const { return shown_.canToggleFavorite; }
  FavoriteMenuList* favorites() const { return favorites_; }
  SwitchRowList* switches() const { return switches_; }
  int selectedIndex() const { return selectedIndex_; }
  bool canCheckForUpdates() const;

  /// The status line's click: the keyboard-access request without monitoring, else the Sound page.
  Q_INVOKABLE void clickStatus();
  /// Commits `enabled`, then plays the matching feedback sound.
  Q_INVOKABLE void setEnabled(bool enabled);
  Q_INVOKABLE void toggleMute();
  /// One commit of the mode with the visualizer on, also for the mode already shown.
  Q_INVOKABLE void chooseMode(const QString& mode);
  /// Commits the effect of `category` ("mouse" or "enter"), then previews it ("none" only stops).
  /// Any other category text changes nothing.
  Q_INVOKABLE void chooseEffect(const QString& category, const QString& id);
  Q_INVOKABLE void toggleFavorite();
  Q_INVOKABLE void applyFavorite(int index);
  Q_INVOKABLE void selectProfile(const QString& id);

 signals:
  void changed();
  void selectedIndexChanged();
  void canCheckForUpdatesChanged();
  void openTabRequested(const QString& tab);
  void permissionRequested();
  /// An effect chosen here is being auditioned.
  void effectPreviewed();

 private:
  /// What the notify signal `changed` covers.
  struct Shown {
    QString status;
    bool muted = false;
    bool starFilled = false;
    bool canToggleFavorite = false;
    bool operator==(const Shown&) const = default;
  };

  void bindTo(AppStateSeams& seams) override;
  /// Everything shown, from the settings just published.
  void refresh();
  /// The lines `changed` covers, announced when they differ.
  void refreshShown();

  SettingsCommit* commit_ = nullptr;
  const StatusSource* statusSource_ = nullptr;
  const InputStatus* input_ = nullptr;
  SwitchChoice* switchChoice_ = nullptr;
  SoundPreviews* sounds_ = nullptr;
  const UpdateCheck* updates_ = nullptr;
  ModeList* modes_;
  EffectMenu* mouse_;
  EffectMenu* enter_;
  FavoriteMenuList* favorites_;
  SwitchRowList* switches_;
  Shown shown_;
  int selectedIndex_ = -1;
};

}  // namespace plinkhaven::ui

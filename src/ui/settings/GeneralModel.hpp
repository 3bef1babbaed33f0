// What the General page shows beyond the plain settings: the keyboard-access row, the shortcut's
// label and taps, the install location and the reworded texts; and the taps' step. Made by
// GeneralPage for one showing; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QString>

#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"
#include "ui/common/ViewSeams.hpp"

namespace plinkhaven::ui {

class GeneralModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString inputStatus READ inputStatus NOTIFY inputChanged)
  Q_PROPERTY(bool inputDotGreen READ inputDotGreen NOTIFY inputChanged)
  Q_PROPERTY(bool showEnable READ showEnable NOTIFY inputChanged)
  Q_PROPERTY(bool showRetry READ showRetry NOTIFY inputChanged)
  /// "Press shortcut…" while recording, else the shortcut's label.
  Q_PROPERTY(QString shortcutText READ shortcutText NOTIFY shortcutChanged)
  /// The shortcut's whole label, also while recording.
  Q_PROPERTY(QString shortcutLabel READ shortcutLabel NOTIFY shortcutChanged)
  Q_PROPERTY(QString tapsText READ tapsText NOTIFY shortcutChanged)
  Q_PROPERTY(bool canLowerTaps READ canLowerTaps NOTIFY shortcutChanged)
  Q_PROPERTY(bool canRaiseTaps READ canRaiseTaps NOTIFY shortcutChanged)
  Q_PROPERTY(QString installLocation READ installLocation CONSTANT)
  Q_PROPERTY(QString loginDetail READ loginDetail CONSTANT)
  Q_PROPERTY(QString taskbarTitle READ taskbarTitle CONSTANT)
  Q_PROPERTY(QString trayIconTitle READ trayIconTitle CONSTANT)
  Q_PROPERTY(QString trayIconDetail READ trayIconDetail CONSTANT)
  Q_PROPERTY(QString inputTitle READ inputTitle CONSTANT)
  Q_PROPERTY(QString resetHelp READ resetHelp CONSTANT)
  Q_PROPERTY(QString secureNote READ secureNote CONSTANT)
  Q_PROPERTY(QString refreshDetail READ refreshDetail CONSTANT)

 public:
  explicit GeneralModel(QObject* parent = nullptr);

  void bind(SettingsCommit& commit, const InputStatus& input);

  QString inputStatus() const { return inputStatus_; }
  bool inputDotGreen() const { return inputDotGreen_; }
  bool showEnable() const { return showEnable_; }
  bool showRetry() const { return showRetry_; }
  QString shortcutText() const;
  QString shortcutLabel() const { return shortcutLabel_; }
  QString tapsText() const;
  bool canLowerTaps() const;
  bool canRaiseTaps() const;
  QString installLocation() const;
  QString loginDetail() const;
  QString taskbarTitle() const;
  QString trayIconTitle() const;
  QString trayIconDetail() const;
  QString inputTitle() const;
  QString resetHelp() const;
  QString secureNote() const;
  QString refreshDetail() const;

  /// Steps the taps by `delta` in one commit; validation keeps them within 1 to 3.
  Q_INVOKABLE void setTaps(int delta);
  /// How wide the widest text the shortcut's button can show is in `font`: any key after all four
  /// modifiers, or the recording prompt.
  Q_INVOKABLE qreal widestShortcutWidth(const QFont& font) const;

 signals:
  void inputChanged();
  void shortcutChanged();

 private:
  void bindTo(AppStateSeams& seams) override;
  void refreshInput();
  void refreshShortcut();

  SettingsCommit* commit_ = nullptr;
  const InputStatus* input_ = nullptr;
  QString inputStatus_;
  bool inputDotGreen_ = false;
  bool showEnable_ = false;
  bool showRetry_ = false;
  QString shortcutLabel_;
  int64_t taps_ = 0;
};

}  // namespace plinkhaven::ui

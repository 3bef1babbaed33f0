// The tray icon with the main menu: present exactly while it is wanted (the menu-bar icon is not
// hidden) and a tray host exists; made once the host appears when that is later. Main thread.
#pragma once

#include "shell/TrayHost.hpp"

#include <QObject>
#include <QRect>
#include <QString>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace plinkhaven {

class StatusItem final : public QObject {
  Q_OBJECT

 public:
  /// `menu` is the tray's context menu; it outlives this item.
  StatusItem(TrayHost& host, QMenu& menu, QObject* parent = nullptr);
  ~StatusItem() override;

  /// Shows (true) or removes (false) the icon; a shown icon is not touched again.
  void setWanted(bool wanted);
  /// The icon exists.
  bool exists() const { return icon_ != nullptr; }
  /// How many icons were made in this run.
  int made() const { return made_; }
  /// Where the icon is on screen; empty when unknown (status notifier hosts do not say).
  QRect geometry() const;
  /// The icon's tool tip, now and for an icon made later.
  void setToolTip(const QString& text);
  /// The tool tip the icon shows; while there is none, the one it will show.
  QString toolTip() const;
  /// The same as a click on the icon, when it exists.
  void click();

 signals:
  /// A click on the icon.
  void triggered();

 private:
  void update();

  TrayHost& host_;
  QMenu& menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  QString toolTip_;
  bool wanted_ = false;
  int made_ = 0;
};

}  // namespace plinkhaven

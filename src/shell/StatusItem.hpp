// The tray icon with the main menu: present exactly while it is wanted (the menu-bar icon is not
// hidden) and a tray host exists; made once the host appears when that is later. Our own
// status-notifier item where a status-notifier host runs, Qt's tray icon on an XEmbed tray.
// Main thread.
#pragma once

#include "shell/TrayHost.hpp"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

class QMenu;
class QSystemTrayIcon;

namespace plinkhaven {

class StatusNotifierItem;

class StatusItem final : public QObject {
  Q_OBJECT

 public:
  /// `menu` is the tray's context menu; it outlives this item.
  StatusItem(TrayHost& host, QMenu& menu, QObject* parent = nullptr);
  ~StatusItem() override;

  /// Shows (true) or removes (false) the icon; a shown icon is not touched again.
  void setWanted(bool wanted);
  /// The icon exists.
  bool exists() const { return icon_ != nullptr || item_ != nullptr; }
  /// How many icons were made in this run.
  int made() const { return made_; }
  /// Where the icon is on screen: the XEmbed tray's answer, or the point of the status-notifier
  /// host's last click; empty when unknown.
  QRect geometry() const;
  /// The icon's tool tip, now and for an icon made later.
  void setToolTip(const QString& text);
  /// The tool tip the icon shows; while there is none, the one it will show.
  QString toolTip() const;
  /// The same as a click on the icon, when it exists.
  void click();
  /// The status-notifier item, while that is the icon.
  StatusNotifierItem* notifierItem() const { return item_.get(); }

 signals:
  /// A click on the icon.
  void triggered();

 private:
  void update();
  void makeTrayIcon();
  void makeNotifierItem();
  void showMenu(QPoint point);

  TrayHost& host_;
  QMenu& menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::unique_ptr<StatusNotifierItem> item_;
  std::optional<QPoint> clickedAt_;
  QString toolTip_;
  bool wanted_ = false;
  int made_ = 0;
};

}  // namespace plinkhaven

// Our tray icon where the desktop has a status-notifier host: the item object on the session bus
// under a name of its own, registered with the watcher and again whenever a watcher (re)appears,
// with the tray menu exported beside it. Hosts tell where a click happened; the item passes the
// point on. Main thread.
#pragma once

#include "shell/dbus/MenuExporter.hpp"
#include "shell/dbus/TrayBusTypes.hpp"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QIcon>
#include <QObject>
#include <QPoint>

class QDBusServiceWatcher;
class QMenu;

namespace plinkhaven {

class StatusNotifierItem final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
  Q_PROPERTY(QString Category READ category)
  Q_PROPERTY(QString Id READ id)
  Q_PROPERTY(QString Title READ title)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(int WindowId READ windowId)
  Q_PROPERTY(QString IconName READ iconName)
  Q_PROPERTY(plinkhaven::IconPixmaps IconPixmap READ iconPixmap)
  Q_PROPERTY(QString OverlayIconName READ emptyName)
  Q_PROPERTY(plinkhaven::IconPixmaps OverlayIconPixmap READ noPixmaps)
  Q_PROPERTY(QString AttentionIconName READ emptyName)
  Q_PROPERTY(plinkhaven::IconPixmaps AttentionIconPixmap READ noPixmaps)
  Q_PROPERTY(QString AttentionMovieName READ emptyName)
  Q_PROPERTY(plinkhaven::ToolTip ToolTip READ toolTip)
  Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
  Q_PROPERTY(QDBusObjectPath Menu READ menuPath)

 public:
  static constexpr const char* kObjectPath = "/StatusNotifierItem";
  /// Where hosts learn of items.
  static constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
  static constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

  /// `menu` is the tray menu; it outlives the item. Nothing is on the bus until publish().
  StatusNotifierItem(QDBusConnection bus, QMenu& menu, const QIcon& icon, QObject* parent = nullptr);
  ~StatusNotifierItem() override;

  /// Serves the item and its menu under a name of its own and registers it with the watcher;
  /// false when the bus refused the object or the name.
  bool publish();
  /// The name the item is registered under.
  QString serviceName() const { return serviceName_; }

  void setToolTip(const QString& text);

  QString category() const { return QStringLiteral("ApplicationStatus"); }
  QString id() const;
  QString title() const;
  QString status() const { return QStringLiteral("Active"); }
  int windowId() const { return 0; }
  QString iconName() const { return {}; }
  IconPixmaps iconPixmap() const { return pixmaps_; }
  QString emptyName() const { return {}; }
  IconPixmaps noPixmaps() const { return {}; }
  ToolTip toolTip() const;
  bool itemIsMenu() const { return false; }
  QDBusObjectPath menuPath() const { return QDBusObjectPath(QString::fromLatin1(MenuExporter::kObjectPath)); }

 public slots:
  Q_SCRIPTABLE void Activate(int x, int y);
  Q_SCRIPTABLE void SecondaryActivate(int x, int y);
  Q_SCRIPTABLE void ContextMenu(int x, int y);
  Q_SCRIPTABLE void Scroll(int delta, const QString& orientation);

 signals:
  /// A primary click at `point`, in screen coordinates.
  void activated(QPoint point);
  /// The host asks for the menu at `point`.
  void menuRequested(QPoint point);

  Q_SCRIPTABLE void NewTitle();
  Q_SCRIPTABLE void NewIcon();
  Q_SCRIPTABLE void NewToolTip();
  Q_SCRIPTABLE void NewStatus(const QString& status);

 private:
  void registerWithWatcher();

  QDBusConnection bus_;
  MenuExporter menu_;
  IconPixmaps pixmaps_;
  QString toolTip_;
  QString serviceName_;
  QDBusServiceWatcher* watcher_ = nullptr;
};

}  // namespace plinkhaven

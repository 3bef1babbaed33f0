// Publishes a QMenu on the session bus as a DBusMenu (com.canonical.dbusmenu), for status-notifier
// hosts that draw the menu themselves: item n is the menu's n-th action, a click on it triggers
// the action, and any change to the menu's actions is announced as a new layout. Main thread.
#pragma once

#include "shell/dbus/TrayBusTypes.hpp"

#include <QDBusConnection>
#include <QObject>

class QAction;
class QMenu;

namespace plinkhaven {

class MenuExporter final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
  Q_PROPERTY(uint Version READ version)
  Q_PROPERTY(QString TextDirection READ textDirection)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

 public:
  static constexpr const char* kObjectPath = "/MenuBar";

  /// `menu` outlives the exporter.
  explicit MenuExporter(QMenu& menu, QObject* parent = nullptr);
  ~MenuExporter() override;

  /// Serves the menu at kObjectPath on `bus`; false when the path is taken or the bus is gone.
  bool exportOn(QDBusConnection bus);

  uint version() const { return 3; }
  QString textDirection() const { return QStringLiteral("ltr"); }
  QString status() const { return QStringLiteral("normal"); }
  QStringList iconThemePath() const { return {}; }

 public slots:
  Q_SCRIPTABLE uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                              plinkhaven::MenuLayout& layout);
  Q_SCRIPTABLE plinkhaven::MenuItemPropertiesList GetGroupProperties(const QList<int>& ids,
                                                                     const QStringList& propertyNames);
  Q_SCRIPTABLE QDBusVariant GetProperty(int id, const QString& name);
  Q_SCRIPTABLE void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
  Q_SCRIPTABLE QList<int> EventGroup(const plinkhaven::MenuEvents& events);
  Q_SCRIPTABLE bool AboutToShow(int id);
  Q_SCRIPTABLE QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

 signals:
  Q_SCRIPTABLE void ItemsPropertiesUpdated(const plinkhaven::MenuItemPropertiesList& updated,
                                           const plinkhaven::MenuItemRemovedPropertiesList& removed);
  Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);
  Q_SCRIPTABLE void ItemActivationRequested(int id, uint timestamp);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* action(int id) const;
  QVariantMap properties(int id, const QStringList& names) const;
  MenuLayout layout(int id, int depth, const QStringList& names) const;

  QMenu& menu_;
  QDBusConnection bus_{QString()};
  uint revision_ = 1;
  bool announcing_ = false;
};

}  // namespace plinkhaven

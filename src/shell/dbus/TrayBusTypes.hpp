// The structures the status-notifier and menu interfaces carry on the bus, with their marshalling.
// registerTrayBusTypes() runs before any of them is sent or received. Any thread.
#pragma once

#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace plinkhaven {

/// One size of the icon: ARGB32 in network byte order, (iiay).
struct IconPixmap {
  int width = 0;
  int height = 0;
  QByteArray argb;
};
using IconPixmaps = QList<IconPixmap>;

/// (sa(iiay)ss): icon name, icon pixmaps, title, description.
struct ToolTip {
  QString iconName;
  IconPixmaps pixmaps;
  QString title;
  QString description;
};

/// A menu item and its children, (ia{sv}av).
struct MenuLayout {
  int id = 0;
  QVariantMap properties;
  QList<MenuLayout> children;
};

/// An item's properties, (ia{sv}).
struct MenuItemProperties {
  int id = 0;
  QVariantMap properties;
};
using MenuItemPropertiesList = QList<MenuItemProperties>;

/// Properties an item no longer has, (ias).
struct MenuItemRemovedProperties {
  int id = 0;
  QStringList names;
};
using MenuItemRemovedPropertiesList = QList<MenuItemRemovedProperties>;

/// One event of a group, (isvu).
struct MenuEvent {
  int id = 0;
  QString eventId;
  QDBusVariant data;
  uint timestamp = 0;
};
using MenuEvents = QList<MenuEvent>;

void registerTrayBusTypes();

QDBusArgument& operator<<(QDBusArgument& argument, const IconPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, IconPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& toolTip);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemRemovedProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemRemovedProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuEvent& event);

}  // namespace plinkhaven

Q_DECLARE_METATYPE(plinkhaven::IconPixmap)
Q_DECLARE_METATYPE(plinkhaven::ToolTip)
Q_DECLARE_METATYPE(plinkhaven::MenuLayout)
Q_DECLARE_METATYPE(plinkhaven::MenuItemProperties)
Q_DECLARE_METATYPE(plinkhaven::MenuItemRemovedProperties)
Q_DECLARE_METATYPE(plinkhaven::MenuEvent)

#include "shell/dbus/MenuExporter.hpp"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

namespace plinkhaven {

namespace {

constexpr int kRootId = 0;

/// The menu's mnemonic marker is '&'; the bus's is '_'.
QString busLabel(const QString& text) {
  QString label;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'_') {
      label += QStringLiteral("__");
    } else if (c == u'&') {
      if (i + 1 < text.size() && text[i + 1] == u'&') {
        label += u'&';
        ++i;
      } else {
        label += u'_';
      }
    } else {
      label += c;
    }
  }
  return label;
}

/// "Ctrl+Q" as the bus spells it: [["Control", "Q"]].
QList<QStringList> busShortcut(const QKeySequence& sequence) {
  QList<QStringList> chords;
  for (int i = 0; i < sequence.count(); ++i) {
    QStringList keys = QKeySequence(sequence[i]).toString(QKeySequence::PortableText).split(u'+');
    for (QString& key : keys) {
      if (key == QStringLiteral("Ctrl")) key = QStringLiteral("Control");
      if (key == QStringLiteral("Meta")) key = QStringLiteral("Super");
    }
    chords.append(keys);
  }
  return chords;
}

}  // namespace

MenuExporter::MenuExporter(QMenu& menu, QObject* parent) : QObject(parent), menu_(menu) {
  registerTrayBusTypes();
  menu_.installEventFilter(this);
}

MenuExporter::~MenuExporter() {
  if (bus_.isConnected()) bus_.unregisterObject(QString::fromLatin1(kObjectPath));
}

bool MenuExporter::exportOn(QDBusConnection bus) {
  bus_ = std::move(bus);
  return bus_.isConnected() && bus_.registerObject(QString::fromLatin1(kObjectPath), this,
                                                   QDBusConnection::ExportScriptableContents);
}

QAction* MenuExporter::action(int id) const {
  const QList<QAction*> actions = menu_.actions();
  return id > kRootId && id <= actions.size() ? actions[id - 1] : nullptr;
}

QVariantMap MenuExporter::properties(int id, const QStringList& names) const {
  QVariantMap all;
  if (id == kRootId) {
    all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
  } else if (const QAction* item = action(id)) {
    if (item->isSeparator()) {
      all.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
      all.insert(QStringLiteral("label"), busLabel(item->text()));
      if (!item->shortcut().isEmpty()) {
        all.insert(QStringLiteral("shortcut"), QVariant::fromValue(busShortcut(item->shortcut())));
      }
    }
    all.insert(QStringLiteral("enabled"), item->isEnabled());
    all.insert(QStringLiteral("visible"), item->isVisible());
  }
  if (names.isEmpty()) return all;
  QVariantMap asked;
  for (const QString& name : names) {
    if (all.contains(name)) asked.insert(name, all.value(name));
  }
  return asked;
}

MenuLayout MenuExporter::layout(int id, int depth, const QStringList& names) const {
  MenuLayout node{id, properties(id, names), {}};
  // Only the root has children: the tray menu has no submenus.
  if (id == kRootId && depth != 0) {
    for (int child = 1; child <= menu_.actions().size(); ++child)
      node.children.append(layout(child, depth - 1, names));
  }
  return node;
}

uint MenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                             MenuLayout& result) {
  result = layout(parentId == kRootId || action(parentId) != nullptr ? parentId : kRootId, recursionDepth,
                  propertyNames);
  return revision_;
}

MenuItemPropertiesList MenuExporter::GetGroupProperties(const QList<int>& ids,
                                                        const QStringList& propertyNames) {
  MenuItemPropertiesList list;
  for (const int id : ids) {
    if (id == kRootId || action(id) != nullptr) list.append({id, properties(id, propertyNames)});
  }
  return list;
}

QDBusVariant MenuExporter::GetProperty(int id, const QString& name) {
  return QDBusVariant(properties(id, {name}).value(name));
}

void MenuExporter::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
  QAction* item = action(id);
  if (item == nullptr || eventId != QStringLiteral("clicked") || item->isSeparator() || !item->isEnabled())
    return;
  // After the reply: the action may open windows or end the program.
  QTimer::singleShot(0, item, &QAction::trigger);
}

QList<int> MenuExporter::EventGroup(const MenuEvents& events) {
  QList<int> missing;
  for (const MenuEvent& event : events) {
    if (action(event.id) == nullptr) {
      missing.append(event.id);
    } else {
      Event(event.id, event.eventId, event.data, event.timestamp);
    }
  }
  return missing;
}

bool MenuExporter::AboutToShow(int) { return false; }

QList<int> MenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
  for (const int id : ids) {
    if (id != kRootId && action(id) == nullptr) idErrors.append(id);
  }
  return {};
}

bool MenuExporter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == &menu_ &&
      (type == QEvent::ActionAdded || type == QEvent::ActionRemoved || type == QEvent::ActionChanged) &&
      !announcing_) {
    // A rebuilt menu is announced once, when it is complete.
    announcing_ = true;
    QTimer::singleShot(0, this, [this] {
      announcing_ = false;
      ++revision_;
      emit LayoutUpdated(revision_, kRootId);
    });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace plinkhaven

// The one disabled look: a control fades while it is disabled by itself, not while an ancestor
// is, since a group disabled on purpose carries its own look and a second fade would hide it.
// Made with every control of every page, so it follows its control in C++. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace plinkhaven::ui {

class DisabledLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  /// The item whose own disabling decides the fade.
  Q_PROPERTY(QQuickItem* control READ control WRITE setControl NOTIFY controlChanged)
  Q_PROPERTY(bool fades READ fades NOTIFY fadesChanged)
  /// Style's disabled opacity while it fades, else 1.
  Q_PROPERTY(qreal opacity READ opacity NOTIFY fadesChanged)

 public:
  explicit DisabledLook(QObject* parent = nullptr);

  QQuickItem* control() const { return control_; }
  void setControl(QQuickItem* control);
  bool fades() const { return fades_; }
  qreal opacity() const;

 Q_SIGNALS:
  void controlChanged();
  void fadesChanged();

 private:
  void followParent();
  void update();

  QPointer<QQuickItem> control_;
  QMetaObject::Connection parentEnabled_;
  bool fades_ = false;
};

}  // namespace plinkhaven::ui

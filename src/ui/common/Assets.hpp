// Where the views' images come from: resource files through the asset cache, symbols of our own
// set. Builds provider URLs; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QUrl>

class Assets final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  /// image://asset/… for the file `name` in the folder `resources` (a file URL); empty when the
  /// file cannot be read as an image, so the view shows nothing and nothing is reported.
  Q_INVOKABLE static QUrl url(const QUrl& resources, const QString& name);
  /// The folder `name` beside `folder` (in its parent), as a file URL.
  Q_INVOKABLE static QUrl sibling(const QUrl& folder, const QString& name);
  /// image://symbol/<name>?c=RRGGBB: the symbol tinted in `color`.
  Q_INVOKABLE static QUrl symbol(const QString& name, const QColor& color);
};

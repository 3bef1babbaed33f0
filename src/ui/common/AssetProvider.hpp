// image://asset/<percent-encoded absolute path>: resource images through AssetCache, so a file is
// decoded once however often QML's own cache evicts it. Called on QML's image reader thread too.
#pragma once

#include <QQuickImageProvider>

class AssetProvider final : public QQuickImageProvider {
 public:
  AssetProvider();

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

  /// The provider URL of `path`; every character but unreserved ones and '/' is encoded.
  static QUrl urlFor(const QString& path);
};

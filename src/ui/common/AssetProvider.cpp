#include "ui/common/AssetProvider.hpp"

#include "ui/common/AssetCache.hpp"

#include <QUrl>

AssetProvider::AssetProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage AssetProvider::requestImage(const QString& id, QSize* size, const QSize&) {
  // QML hands over the URL's path without its first '/', partly decoded; decoding once more is
  // exact because '%' itself stays encoded.
  QString path = QUrl::fromPercentEncoding(id.toUtf8());
  if (!path.startsWith(u'/')) path.prepend(u'/');
  const QImage image = AssetCache::image(path);
  if (size != nullptr) *size = image.size();
  return image;
}

QUrl AssetProvider::urlFor(const QString& path) {
  return QUrl(QStringLiteral("image://asset") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")));
}

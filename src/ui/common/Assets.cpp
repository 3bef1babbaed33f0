#include "ui/common/Assets.hpp"

#include "ui/common/AssetCache.hpp"
#include "ui/common/AssetProvider.hpp"

#include <QDir>

namespace {

QString localPath(const QUrl& url) { return url.isLocalFile() ? url.toLocalFile() : url.path(); }

}  // namespace

QUrl Assets::url(const QUrl& resources, const QString& name) {
  const QString folder = localPath(resources);
  if (folder.isEmpty() || name.isEmpty() || !QDir::isAbsolutePath(folder)) return {};
  const QString path = QDir::cleanPath(folder + u'/' + name);
  // The cache keeps the decoded image, so the provider's later request costs nothing.
  if (AssetCache::image(path).isNull()) return {};
  return AssetProvider::urlFor(path);
}

QUrl Assets::sibling(const QUrl& folder, const QString& name) {
  const QString path = localPath(folder);
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return {};
  return QUrl::fromLocalFile(QDir::cleanPath(path + QStringLiteral("/../") + name));
}

QUrl Assets::symbol(const QString& name, const QColor& color) {
  return QUrl(QStringLiteral("image://symbol/") + name + QStringLiteral("?c=") +
              color.name(QColor::HexRgb).mid(1).toUpper());
}

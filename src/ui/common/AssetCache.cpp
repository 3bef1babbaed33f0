#include "ui/common/AssetCache.hpp"

#include <QHash>
#include <QImageReader>

#include <mutex>

namespace AssetCache {

QImage image(const QString& path) {
  static std::mutex mutex;
  static QHash<QString, QImage> loaded;
  {
    const std::lock_guard lock(mutex);
    if (const auto found = loaded.constFind(path); found != loaded.constEnd()) return *found;
  }
  // Decoded outside the lock; two threads may both read a new file once, and the first stored wins.
  QImageReader reader(path);
  const QImage decoded = reader.read();
  if (decoded.isNull()) return {};
  const std::lock_guard lock(mutex);
  return *loaded.insert(path, loaded.value(path, decoded));
}

}  // namespace AssetCache

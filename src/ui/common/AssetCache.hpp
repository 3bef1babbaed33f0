// The process-wide cache of resource images: each file is read once and kept for the life of the
// process. Any thread (asynchronous images load on Qt's image reader thread); one mutex.
#pragma once

#include <QImage>
#include <QString>

namespace AssetCache {

/// The image of the file at the absolute `path`. A file that cannot be read gives a null image and
/// is not remembered, so it is tried again on the next call.
QImage image(const QString& path);

}  // namespace AssetCache

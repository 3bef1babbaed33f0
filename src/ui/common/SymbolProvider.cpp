#include "ui/common/SymbolProvider.hpp"

#include "ui/common/HexColor.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace plinkhaven {

Q_LOGGING_CATEGORY(lcSymbols, "plinkhaven.symbols")

SymbolProvider::SymbolProvider(QString folder)
    : QQuickImageProvider(QQuickImageProvider::Image), folder_(std::move(folder)) {}

QString SymbolProvider::installedFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../share/plinkhaven/symbols"));
}

SymbolProvider& SymbolProvider::installed() {
  static SymbolProvider provider(installedFolder());
  return provider;
}

QSize SymbolProvider::largestRequest() const {
  const std::lock_guard lock(mutex_);
  return largest_;
}

QImage SymbolProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  // The colour travels as a query: '#' would start a fragment, and the id includes the query.
  const qsizetype query = id.indexOf(u'?');
  const QString name = id.left(query);
  QString colour;
  if (query >= 0) {
    for (const QString& item : id.mid(query + 1).split(u'&')) {
      if (item.startsWith(QStringLiteral("c="))) colour = item.mid(2);
    }
  }
  const QSize side(requestedSize.width() > 0 ? requestedSize.width() : kDefaultSide,
                   requestedSize.height() > 0 ? requestedSize.height() : kDefaultSide);
  if (size != nullptr) *size = side;
  const QString key = id + u'@' + QString::number(side.width()) + u'x' + QString::number(side.height());
  {
    const std::lock_guard lock(mutex_);
    largest_ = largest_.expandedTo(side);
    if (const auto found = rendered_.constFind(key); found != rendered_.constEnd()) return *found;
  }

  QImage image(side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Read here rather than by file name, so a missing symbol gives our one warning, not Qt's.
  QFile file(folder_ + u'/' + name + QStringLiteral(".svg"));
  QSvgRenderer renderer;
  if (!file.open(QIODevice::ReadOnly) || !renderer.load(file.readAll())) {
    const std::lock_guard lock(mutex_);
    if (!warned_.contains(name)) {
      warned_.insert(name);
      qCWarning(lcSymbols) << "no symbol named" << name;
    }
    rendered_.insert(key, image);
    return image;
  }
  const RgbColor rgb = hexColor(colour.toStdString());
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  renderer.render(&painter, QRectF(QPointF(0, 0), side));
  // Keep the symbol's coverage, take the colour.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), QColor(rgb.red, rgb.green, rgb.blue));
  painter.end();

  const std::lock_guard lock(mutex_);
  rendered_.insert(key, image);
  return image;
}

}  // namespace plinkhaven

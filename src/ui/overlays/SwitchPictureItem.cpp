#include "ui/overlays/SwitchPictureItem.hpp"

#include <QDir>
#include <QPainter>
#include <QQuickWindow>

#include "ui/common/AssetCache.hpp"

namespace plinkhaven::ui {
namespace {

QImage layer(const QString& folder, const QString& name, int scale) {
  QImage image = AssetCache::image(
      QDir(folder).filePath(QStringLiteral("switch-picture-") + name +
                            (scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png"))));
  // Drawn by pixels into the view's own rectangle: the reader's ratio for "@2x" would halve it.
  image.setDevicePixelRatio(1);
  return image;
}

}  // namespace

SwitchPictureItem::SwitchPictureItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void SwitchPictureItem::setResources(const QUrl& resources) {
  if (resources == resources_) return;
  resources_ = resources;
  const QString folder = resources_.isLocalFile() ? resources_.toLocalFile() : QString();
  for (int i = 0; i < 2; ++i) {
    Layers& layers = layers_[i];
    layers = {};
    if (folder.isEmpty()) continue;
    layers.back = layer(folder, QStringLiteral("back"), i + 1);
    layers.stem = layer(folder, QStringLiteral("stem"), i + 1);
    layers.front = layer(folder, QStringLiteral("front"), i + 1);
    if (layers.back.isNull() || layers.stem.isNull() || layers.front.isNull()) {
      layers = {};
      continue;
    }
    const QStringList press = layers.stem.text(QStringLiteral("Press")).split(u' ');
    if (press.size() == 2) layers.press = QPointF(press[0].toDouble(), press[1].toDouble());
  }
  // Both scales or none: a view never mixes a picture with an empty one.
  if (layers_[0].back.isNull() || layers_[1].back.isNull()) layers_[0] = layers_[1] = {};
  emit resourcesChanged();
  update();
}

void SwitchPictureItem::setStemColor(const QColor& color) {
  if (color == stemColor_) return;
  stemColor_ = color;
  emit stemColorChanged();
  update();
}

void SwitchPictureItem::setDepth(double depth) {
  if (depth == depth_) return;
  depth_ = depth;
  emit depthChanged();
  update();
}

SwitchPictureItem::Layers& SwitchPictureItem::layersFor(double devicePixels) {
  return devicePixels > kPictureSize.height() ? layers_[1] : layers_[0];
}

void SwitchPictureItem::paint(QPainter* painter) {
  if (!ready() || height() <= 0) return;
  const double ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
  Layers& layers = layersFor(height() * ratio);
  if (layers.tintedWith != stemColor_ || layers.tinted.isNull()) {
    // The greys times the colour, inside the stem's own outline.
    layers.tinted = layers.stem.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tint(&layers.tinted);
    tint.setCompositionMode(QPainter::CompositionMode_Multiply);
    tint.fillRect(layers.tinted.rect(), stemColor_);
    tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    tint.drawImage(0, 0, layers.stem);
    layers.tintedWith = stemColor_;
  }
  // Scaled to the view's height, as the 3-D view's vertical field of view is; centred across.
  const double scale = height() / layers.back.height();
  const QRectF target((width() - layers.back.width() * scale) / 2, 0, layers.back.width() * scale, height());
  painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter->drawImage(target, layers.back);
  painter->drawImage(target.translated(layers.press * scale * depth_), layers.tinted);
  painter->drawImage(target, layers.front);
}

}  // namespace plinkhaven::ui

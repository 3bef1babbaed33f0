#include "ui/overlays/SwitchPictureItem.hpp"

#include <QDir>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>
#include <memory>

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

// The three layers' nodes and pictures, made on the render thread and dropped there with the node.
class SwitchLayersNode final : public QSGNode {
 public:
  std::unique_ptr<QSGTexture> pictures[3];  // back, stem, front
  QSGImageNode* stem = nullptr;
  QRectF stemAtRest;
};

/// The smallest rectangle holding every pixel of `image` that is not clear.
QRect opaqueBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) != 0) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

}  // namespace

SwitchPictureItem::SwitchPictureItem(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
  nextPixel_.setSingleShot(true);
  nextPixel_.setTimerType(Qt::PreciseTimer);
  connect(&nextPixel_, &QTimer::timeout, this, &SwitchPictureItem::showDip);
  sincePress_.start();
}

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
  redraw_ = true;
  emit resourcesChanged();
  update();
}

void SwitchPictureItem::setStemColor(const QColor& color) {
  if (color == stemColor_) return;
  stemColor_ = color;
  redraw_ = true;
  emit stemColorChanged();
  update();
}

void SwitchPictureItem::press() {
  const double now = static_cast<double>(sincePress_.nsecsElapsed()) / 1e6;
  if (!nextPixel_.isActive()) {
    // A new dip: the press in device pixels at the view's present size and scale.
    const double ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    const Layers& layers = layersFor(height() * ratio);
    const QPointF bottom =
        layers.back.isNull() ? QPointF() : layers.press * (height() / layers.back.height()) * ratio;
    dip_ = StemDip({bottom.x(), bottom.y()});
  }
  dip_.press(now);
  showDip();
}

void SwitchPictureItem::showDip() {
  const double now = static_cast<double>(sincePress_.nsecsElapsed()) / 1e6;
  const StemPixels offset = dip_.offsetAt(now);
  if (const QPoint shown(offset.x, offset.y); shown != stemOffset_) {
    stemOffset_ = shown;
    emit stemOffsetChanged();
    update();
  }
  if (const std::optional<double> next = dip_.nextChangeAfter(now)) {
    nextPixel_.start(static_cast<int>(std::ceil(*next - now)));
  } else {
    nextPixel_.stop();
  }
}

SwitchPictureItem::Layers& SwitchPictureItem::layersFor(double devicePixels) {
  return devicePixels > kPictureSize.height() ? layers_[1] : layers_[0];
}

void SwitchPictureItem::geometryChange(const QRectF& now, const QRectF& before) {
  QQuickItem::geometryChange(now, before);
  if (now.size() == before.size()) return;
  redraw_ = true;
  update();
}

void SwitchPictureItem::tint(Layers& layers) const {
  if (layers.tintedWith == stemColor_ && !layers.tinted.isNull()) return;
  // The greys times the colour, inside the stem's own outline.
  layers.tinted = layers.stem.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter tint(&layers.tinted);
  tint.setCompositionMode(QPainter::CompositionMode_Multiply);
  tint.fillRect(layers.tinted.rect(), stemColor_);
  tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  tint.drawImage(0, 0, layers.stem);
  layers.tintedWith = stemColor_;
}

QSGNode* SwitchPictureItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) {
  auto* root = static_cast<SwitchLayersNode*>(old);
  QQuickWindow* view = window();
  const double ratio = view != nullptr ? view->effectiveDevicePixelRatio() : 1.0;
  if (root != nullptr && (redraw_ || !ready() || height() <= 0)) {
    delete root;
    root = nullptr;
  }
  if (view == nullptr || !ready() || height() <= 0 || width() <= 0) return root;
  if (root == nullptr) {
    redraw_ = false;
    ++layersDrawn_;
    Layers& layers = layersFor(height() * ratio);
    tint(layers);
    // Scaled to the view's height, as the 3-D view's vertical field of view is; centred across.
    const double scale = height() / layers.back.height();
    const QRectF target((width() - layers.back.width() * scale) / 2, 0, layers.back.width() * scale,
                        height());
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio)));
    root = new SwitchLayersNode;
    const QImage* sources[3] = {&layers.back, &layers.tinted, &layers.front};
    for (int i = 0; i < 3; ++i) {
      QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
      drawn.fill(Qt::transparent);
      drawn.setDevicePixelRatio(ratio);
      {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(target, *sources[i]);
      }
      QRectF place(QPointF(0, 0), QSizeF(pixels) / ratio);
      if (i == 1) {
        // Only the stem's own pixels move, so a press redraws no more of the view than it must.
        const QRect bounds = opaqueBounds(drawn);
        if (bounds.isEmpty()) continue;
        drawn = drawn.copy(bounds);
        place = QRectF(QPointF(bounds.topLeft()) / ratio, QSizeF(bounds.size()) / ratio);
      }
      root->pictures[i].reset(view->createTextureFromImage(drawn, QQuickWindow::TextureHasAlphaChannel));
      QSGImageNode* node = view->createImageNode();
      node->setOwnsTexture(false);
      node->setFiltering(QSGTexture::Linear);
      node->setTexture(root->pictures[i].get());
      node->setRect(place);
      root->appendChildNode(node);
      if (i == 1) {
        root->stem = node;
        root->stemAtRest = place;
      }
    }
  }
  if (root->stem != nullptr) root->stem->setRect(root->stemAtRest.translated(QPointF(stemOffset_) / ratio));
  return root;
}

}  // namespace plinkhaven::ui

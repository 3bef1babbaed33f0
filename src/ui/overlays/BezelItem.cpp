#include "ui/overlays/BezelItem.hpp"

#include "app/QtText.hpp"
#include "ui/common/Style.hpp"
#include "ui/overlays/BezelRules.hpp"
#include "ui/overlays/GlowImage.hpp"
#include "ui/overlays/KeyboardTheme.hpp"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace plinkhaven::ui {

namespace {

// A Gaussian fades out within three deviations.
constexpr double kReach = 3;
// The arch is blurred at half resolution and scaled up: a soft shape loses nothing, and the blur
// costs a quarter.
constexpr double kBlurScale = 0.5;

}  // namespace

BezelItem::BezelItem(QQuickItem* parent) : QQuickPaintedItem(parent), glowing_{0} {
  setAntialiasing(true);
  setAcceptedMouseButtons(Qt::NoButton);
}

void BezelItem::setTheme(const QString& theme) {
  if (theme == theme_) return;
  theme_ = theme;
  update();
  emit themeChanged();
}

void BezelItem::setHeld(const QList<int>& held) {
  if (held == held_) return;
  held_ = held;
  restage();
  emit heldChanged();
}

void BezelItem::setLastKey(int code) {
  if (code == lastKey_) return;
  lastKey_ = code;
  restage();
  emit lastKeyChanged();
}

void BezelItem::restage() {
  std::set<uint16_t> held;
  for (const int code : held_) held.insert(static_cast<uint16_t>(code));
  std::vector<uint16_t> glowing = bezelKeys(held, static_cast<uint16_t>(lastKey_));
  if (glowing == glowing_) return;
  glowing_ = std::move(glowing);
  update();
}

void BezelItem::setBlend(double blend) {
  if (blend == blend_) return;
  blend_ = blend;
  update();
  emit blendChanged();
}

double BezelItem::spritePadding(double blend) { return std::ceil(kReach * bezelBlurRadius(blend)); }

QImage BezelItem::sprite(const QColor& glow, double blend, double height, double pixelScale) {
  const double pad = spritePadding(blend);
  const double width = kBezelGlowWidth + 2 * pad;
  // The ellipse runs on below the strip: blurring only what is visible would fade the bottom
  // edge, where the arch is widest, and leave a dark seam there.
  const double drawnHeight = height + pad;
  const double scale = pixelScale * kBlurScale;
  QImage silhouette(static_cast<int>(std::ceil(width * scale)),
                    static_cast<int>(std::ceil(drawnHeight * scale)), QImage::Format_ARGB32_Premultiplied);
  silhouette.fill(Qt::transparent);
  {
    QPainter painter(&silhouette);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const GlowRect arch = bezelGlowRect(0, kBezelGlowWidth, height);
    painter.drawEllipse(QRectF(pad, arch.y, arch.width, arch.height));
  }
  // glowOf's radius is about twice the Gaussian's deviation.
  const QImage blurred = glowOf(silhouette, 2 * bezelBlurRadius(blend) * scale, glow, kBezelGlowOpacity);
  const QSize full(static_cast<int>(std::ceil(width * pixelScale)),
                   static_cast<int>(std::ceil(height * pixelScale)));
  const QSize scaledUp(full.width(), static_cast<int>(std::ceil(drawnHeight * pixelScale)));
  QImage out =
      blurred.scaled(scaledUp, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy(QRect({0, 0}, full));
  out.setDevicePixelRatio(pixelScale);
  return out;
}

void BezelItem::paint(QPainter* painter) {
  const double pixelScale = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
  const QColor glow = Style::hex(qtText(KeyboardTheme::find(theme_.toStdString()).glow));
  const SpriteKey key{glow.rgba(), blend_, height(), pixelScale};
  if (key != spriteKey_ || sprite_.isNull()) {
    sprite_ = sprite(glow, blend_, height(), pixelScale);
    spriteKey_ = key;
  }
  const double pad = spritePadding(blend_);
  // Each key's arch over the others, so where they overlap the colour builds up.
  for (const uint16_t code : glowing_) {
    const GlowRect arch = bezelGlowRect(code, width(), height());
    painter->drawImage(QPointF(arch.x - pad, 0), sprite_);
  }
}

}  // namespace plinkhaven::ui

#include "ui/playground/TonePadItem.hpp"

#include "app/QtText.hpp"
#include "ui/common/Style.hpp"
#include "ui/playground/PaintColors.hpp"
#include "ui/playground/PlaygroundRules.hpp"
#include "ui/playground/SoftShadow.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <deque>
#include <mutex>
#include <tuple>
#include <utility>

namespace plinkhaven::ui {

namespace {

constexpr double kPadCorner = 15;
constexpr double kGlowRadius = 150;
constexpr double kDotDiameter = 30;
constexpr double kShadowBlur = 6;
constexpr QPointF kShadowOffset{0, 3};

QPainterPath padShape(double w, double h) {
  QPainterPath shape;
  shape.addRoundedRect(QRectF(0, 0, w, h), kPadCorner, kPadCorner);
  return shape;
}

/// The gradient, bottom-leading to top-trailing in y-down coordinates.
void paintBase(QPainter& p, double w, double h) {
  QLinearGradient gradient(0, h, w, 0);
  gradient.setColorAt(0, Style::hex(QStringLiteral("372338")));
  gradient.setColorAt(0.5, Style::hex(QStringLiteral("453454")));
  gradient.setColorAt(1, Style::hex(QStringLiteral("302D4C")));
  p.fillPath(padShape(w, h), gradient);
}

/// The dotted grid and the dashed centre cross.
void paintGrid(QPainter& p, double w, double h) {
  constexpr double inset = TonePadGeometry::kInset;
  p.setPen(Qt::NoPen);
  p.setBrush(withAlpha(Qt::white, 0.19));
  for (int c = 0; c <= 10; ++c) {
    for (int r = 0; r <= 6; ++r) {
      p.drawEllipse(QPointF(inset + c / 10.0 * (w - 2 * inset), inset + r / 6.0 * (h - 2 * inset)), 1, 1);
    }
  }
  p.setBrush(Qt::NoBrush);
  // Flat caps: the default square cap would lengthen every dash by the pen's width.
  QPen dashed(withAlpha(Qt::white, 0.13), 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
  dashed.setDashPattern({3, 5});
  p.setPen(dashed);
  QPainterPath cross;
  cross.moveTo(w / 2, inset);
  cross.lineTo(w / 2, h - inset);
  cross.moveTo(inset, h / 2);
  cross.lineTo(w - inset, h / 2);
  p.drawPath(cross);
}

/// The layers that do not follow the tone, below and above the glow.
struct PadLayers {
  QImage base;
  QImage grid;
};

QImage layer(double w, double h, double ratio, void (*paint)(QPainter&, double, double)) {
  QImage image(static_cast<int>(std::ceil(w * ratio)), static_cast<int>(std::ceil(h * ratio)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p, w, h);
  return image;
}

/// Drawn once per size and pixel ratio; the last few sizes are kept (a window being resized makes
/// many).
PadLayers padLayers(double w, double h, double ratio) {
  using Key = std::tuple<double, double, double>;
  static std::mutex mutex;
  static std::deque<std::pair<Key, PadLayers>> cache;
  const Key key{w, h, ratio};
  std::lock_guard lock(mutex);
  for (const auto& [k, layers] : cache) {
    if (k == key) return layers;
  }
  if (cache.size() >= 4) cache.pop_front();
  cache.emplace_back(key, PadLayers{layer(w, h, ratio, paintBase), layer(w, h, ratio, paintGrid)});
  return cache.back().second;
}

void paintGuides(QPainter& p, double w, double h, PointD dot, const QColor& accent) {
  constexpr double inset = TonePadGeometry::kInset;
  p.setPen(QPen(withAlpha(accent, 0.26), 1, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(dot.x, inset), QPointF(dot.x, h - inset));
  p.drawLine(QPointF(inset, dot.y), QPointF(w - inset, dot.y));
}

void paintDot(QPainter& p, PointD at, bool dragging, const QColor& accent) {
  const QPointF centre(at.x, at.y);
  p.setPen(Qt::NoPen);
  const double halo = dragging ? 48 : 42;
  p.setBrush(withAlpha(accent, dragging ? 0.2 : 0.1));
  p.drawEllipse(centre, halo / 2, halo / 2);

  const QRectF body(centre.x() - kDotDiameter / 2, centre.y() - kDotDiameter / 2, kDotDiameter, kDotDiameter);
  const qreal ratio = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0;
  const SoftShadow& shadow = SoftShadow::circle(kDotDiameter, kShadowBlur, 0.25, ratio);
  p.drawImage(body.topLeft() + kShadowOffset - QPointF(shadow.margin, shadow.margin), shadow.image);

  QLinearGradient fill(body.topLeft(), body.bottomRight());
  fill.setColorAt(0, Style::hex(QStringLiteral("F1DDFF")));
  fill.setColorAt(1, accent);
  p.setBrush(fill);
  p.setPen(QPen(withAlpha(Qt::white, 0.8), 1));
  p.drawEllipse(body.adjusted(0.5, 0.5, -0.5, -0.5));

  constexpr SizeD marks{16, 13};
  const QPointF origin = centre - QPointF(marks.width / 2, marks.height / 2);
  p.setPen(QPen(Style::hex(QStringLiteral("4B2C61")), 2, Qt::SolidLine, Qt::RoundCap));
  for (const Stroke& stroke : clackMarkStrokes(marks)) {
    p.drawLine(origin + QPointF(stroke.from.x, stroke.from.y), origin + QPointF(stroke.to.x, stroke.to.y));
  }
}

}  // namespace

void paintTonePad(QPainter& p, const TonePadModel& pad) {
  const double w = pad.size.width();
  const double h = pad.size.height();
  if (w <= 0 || h <= 0) return;
  const QColor accent = accentColor();
  const Tone tone = repairTone(pad.tone);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal ratio = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0;
  const PadLayers layers = padLayers(w, h, ratio);
  p.drawImage(QPointF(0, 0), layers.base);

  // The glow sits at the tone's fractions of the whole pad, not at the inset dot.
  QRadialGradient glow(QPointF(tone.x * w, tone.y * h), kGlowRadius);
  glow.setColorAt(0, withAlpha(accent, 0.2));
  glow.setColorAt(1, withAlpha(accent, 0));
  p.fillPath(padShape(w, h), glow);

  p.drawImage(QPointF(0, 0), layers.grid);
  const PointD dot = TonePadGeometry::point(tone, {w, h});
  paintGuides(p, w, h, dot, accent);
  if (pad.hasSound) paintDot(p, dot, pad.dragging, accent);

  // The keyboard focus is the ring the pad's item draws over this.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(withAlpha(Qt::white, 0.12), 1));
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), kPadCorner - 0.5, kPadCorner - 0.5);
  p.restore();
}

TonePadItem::TonePadItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
  connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

template <class T>
void TonePadItem::change(T& field, T value) {
  if (field == value) return;
  field = value;
  emit lookChanged();
  update();
}

void TonePadItem::setToneX(double x) { change(look_.tone.x, x); }
void TonePadItem::setToneY(double y) { change(look_.tone.y, y); }
void TonePadItem::setHasSound(bool hasSound) { change(look_.hasSound, hasSound); }
void TonePadItem::setDragging(bool dragging) { change(look_.dragging, dragging); }

void TonePadItem::paint(QPainter* painter) {
  TonePadModel pad = look_;
  pad.size = size();
  paintTonePad(*painter, pad);
}

}  // namespace plinkhaven::ui

#include "shell/overlays/QuickPanel.hpp"

#include "app/AppState.hpp"
#include "ui/UiEngine.hpp"
#include "ui/overlays/NotchModel.hpp"

#include <QEasingCurve>
#include <QLoggingCategory>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegion>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>

namespace plinkhaven::overlays {

Q_LOGGING_CATEGORY(lcOverlays, "plinkhaven.overlays")

namespace {

constexpr double kBackingRadius = 14;

QRect wholePixels(const RectD& frame) {
  // X11 refuses an empty window; the requested frame stays what the controller compares with.
  return {static_cast<int>(std::lround(frame.x)), static_cast<int>(std::lround(frame.y)),
          std::max(1, static_cast<int>(std::lround(frame.width))),
          std::max(1, static_cast<int>(std::lround(frame.height)))};
}

// QEasingCurve takes plain function pointers: one per spring, over its own duration.
qreal bounceEasing(qreal progress) {
  return springProgress(progress * springDuration(Arrival::Bounce), Arrival::Bounce);
}
qreal pulseEasing(qreal progress) {
  return springProgress(progress * springDuration(Arrival::Pulse), Arrival::Pulse);
}

}  // namespace

QuickPanel::QuickPanel(const Options& options)
    : view_(std::make_unique<QQuickView>(options.engine, nullptr)),
      frame_(options.first),
      withoutCompositor_(options.withoutCompositor),
      composited_(options.composited) {
  Qt::WindowFlags flags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;
  if (options.transparentForInput) flags |= Qt::WindowTransparentForInput;
  view_->setFlags(flags);  // before the first show(): the window manager reads them at mapping
  view_->setObjectName(options.name);
  view_->setColor(Qt::transparent);
  view_->setResizeMode(QQuickView::SizeRootObjectToView);
  QVariantMap properties = options.properties;
  if (opaqueBacking()) properties.insert(QStringLiteral("opaqueBacking"), true);
  view_->setInitialProperties(properties);
  view_->setSource(options.source);
  for (const QQmlError& error : view_->errors()) qCWarning(lcOverlays) << error.toString();
  applyGeometry(wholePixels(frame_));
}

QuickPanel::~QuickPanel() { stopArrival(); }

void QuickPanel::setFrame(const RectD& frame, Arrival arrival) {
  stopArrival();
  const QRect from = view_->geometry();
  frame_ = frame;
  const QRect to = wholePixels(frame);
  QQuickItem* root = view_->rootObject();
  if (arrival == Arrival::Slide) {
    auto* slide = new QVariantAnimation(view_.get());
    slide->setDuration(static_cast<int>(std::lround(kSlideSeconds * 1000)));
    slide->setStartValue(QRectF(from));
    slide->setEndValue(QRectF(to));
    QObject::connect(slide, &QVariantAnimation::valueChanged, view_.get(),
                     [this](const QVariant& value) { applyGeometry(value.toRectF().toRect()); });
    arrival_ = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    return;
  }
  applyGeometry(to);
  if ((arrival == Arrival::Bounce || arrival == Arrival::Pulse) && root != nullptr) {
    auto* spring = new QPropertyAnimation(root, "arrivalScale", view_.get());
    QEasingCurve curve;
    curve.setCustomType(arrival == Arrival::Bounce ? &bounceEasing : &pulseEasing);
    spring->setEasingCurve(curve);
    spring->setDuration(static_cast<int>(std::lround(springDuration(arrival) * 1000)));
    spring->setStartValue(springStart(arrival));
    spring->setEndValue(1.0);
    arrival_ = spring;
    spring->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

void QuickPanel::show() {
  if (!composited_ && withoutCompositor_ == WithoutCompositor::Hidden) return;
  if (!view_->isVisible()) view_->show();
  view_->raise();
}

void QuickPanel::hide() {
  stopArrival();
  view_->hide();
}

void QuickPanel::setPresentationScale(double scale) {
  presentationScale_ = scale;
  if (QQuickItem* root = view_->rootObject()) root->setProperty("presentationScale", scale);
}

void QuickPanel::setComposited(bool composited) {
  if (composited_ == composited) return;
  composited_ = composited;
  switch (withoutCompositor_) {
    case WithoutCompositor::Translucent:
      break;
    case WithoutCompositor::Hidden:
      if (!composited_) hide();
      break;
    case WithoutCompositor::OpaqueBacking:
      if (QQuickItem* root = view_->rootObject()) root->setProperty("opaqueBacking", opaqueBacking());
      applyMask();
      break;
  }
}

void QuickPanel::stopArrival() {
  if (arrival_) arrival_->stop();  // deletes it
  if (QQuickItem* root = view_->rootObject()) root->setProperty("arrivalScale", 1.0);
}

void QuickPanel::applyGeometry(const QRect& geometry) {
  // An unchanged window is not configured again: the X server would redraw it for nothing.
  if (view_->geometry() == geometry && (!opaqueBacking() || !view_->mask().isEmpty())) return;
  view_->setGeometry(geometry);
  applyMask();
}

void QuickPanel::applyMask() {
  if (!opaqueBacking()) {
    if (!view_->mask().isEmpty()) view_->setMask(QRegion());
    return;
  }
  // Without a compositor the backing is opaque: its corners are cut from the window instead.
  QPainterPath shape;
  const double radius = kBackingRadius * presentationScale_;
  shape.addRoundedRect(QRectF(QPointF(0, 0), view_->geometry().size()), radius, radius);
  view_->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

const QUrl QuickPanels::kVisualizerView(
    QStringLiteral("qrc:/qt/qml/Plinkhaven/Ui/overlays/ActiveVisualizer.qml"));
const QUrl QuickPanels::kNotchView(QStringLiteral("qrc:/qt/qml/Plinkhaven/Ui/overlays/NotchView.qml"));
const QUrl QuickPanels::kBezelView(QStringLiteral("qrc:/qt/qml/Plinkhaven/Ui/overlays/BezelView.qml"));

QuickPanels::QuickPanels(AppState& state, bool enabled, std::function<bool()> composited)
    : state_(state), enabled_(enabled), composited_(std::move(composited)) {}

QuickPanels::~QuickPanels() = default;

QQmlEngine& QuickPanels::engine() {
  if (!engine_) {
    QQuickWindow::setDefaultAlphaBuffer(true);  // before the first panel
    engine_ = std::make_unique<QQmlEngine>();
    ui::installEngine(*engine_);
  }
  return *engine_;
}

std::unique_ptr<VisualizerPanel> QuickPanels::makeVisualizer() {
  if (!enabled_) return nullptr;
  const bool composited = composited_ && composited_();
  if (!composited) qCInfo(lcOverlays) << "no compositor: the visualizer draws an opaque backing";
  auto panel = std::make_unique<QuickPanel>(QuickPanel::Options{
      .engine = &engine(),
      .source = kVisualizerView,
      .properties = {{QStringLiteral("state"), QVariant::fromValue(&state_)}},
      .first = {0, 0, 420, 210},
      .transparentForInput = true,
      .withoutCompositor = QuickPanel::WithoutCompositor::OpaqueBacking,
      .composited = composited,
      .name = QStringLiteral("plinkhaven.visualizer"),
  });
  followCompositing(*panel);
  return panel;
}

std::unique_ptr<Panel> QuickPanels::makeNotch(NotchCallbacks callbacks) {
  if (!enabled_) return nullptr;
  // Black on black: without a compositor its round corners show square, which the opaque
  // backing's mask would only make worse at the top.
  auto panel = std::make_unique<QuickPanel>(QuickPanel::Options{
      .engine = &engine(),
      .source = kNotchView,
      .properties = {{QStringLiteral("state"), QVariant::fromValue(&state_)}},
      .first = {0, 0, kNotchWidth, kNotchCollapsedHeight},
      .transparentForInput = false,
      .name = QStringLiteral("plinkhaven.notch"),
  });
  QQuickView& view = panel->view();
  auto* model = view.rootObject() ? view.rootObject()->property("model").value<ui::NotchModel*>() : nullptr;
  if (model == nullptr) return panel;
  // Queued: the view finishes its own change before its window is resized.
  QObject::connect(
      model, &ui::NotchModel::expandedChanged, &view,
      [resize = std::move(callbacks.resize)](bool expanded) { resize(expanded); }, Qt::QueuedConnection);
  QObject::connect(model, &ui::NotchModel::galleryRequested, &view,
                   [open = std::move(callbacks.openGallery)] { open(); });
  return panel;
}

std::unique_ptr<Panel> QuickPanels::makeBezel() {
  if (!enabled_) return nullptr;
  // A soft glow needs alpha: on an opaque window it would be a black strip across the screen.
  // Asked again at the next key, so a compositor started later brings the bezel.
  if (!composited_ || !composited_()) {
    if (!std::exchange(toldNoBezel_, true)) qCInfo(lcOverlays) << "no compositor: the bezel is not shown";
    return nullptr;
  }
  auto panel = std::make_unique<QuickPanel>(QuickPanel::Options{
      .engine = &engine(),
      .source = kBezelView,
      .properties = {{QStringLiteral("state"), QVariant::fromValue(&state_)}},
      .first = {0, 0, 1, 1},
      .transparentForInput = true,
      .withoutCompositor = QuickPanel::WithoutCompositor::Hidden,
      .name = QStringLiteral("plinkhaven.bezel"),
  });
  followCompositing(*panel);
  return panel;
}

void QuickPanels::followCompositing(QuickPanel& panel) {
  // The view is the connection's context: it goes with the panel.
  QObject::connect(&state_, &AppState::compositingChanged, &panel.view(),
                   [&panel, composited = composited_] { panel.setComposited(composited && composited()); });
}

}  // namespace plinkhaven::overlays

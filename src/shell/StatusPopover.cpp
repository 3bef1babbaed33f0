#include "shell/StatusPopover.hpp"

#include "app/AppState.hpp"
#include "audio/IAudioService.hpp"
#include "common/Clock.hpp"
#include "shell/x11/XSelection.hpp"
#include "ui/popover/PopoverModel.hpp"
#include "ui/popover/PopoverRules.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTimer>

#include <optional>
#include <utility>

namespace plinkhaven {

StatusPopover::StatusPopover(QQmlEngine& engine, AppState& state, Clock& clock, QUrl source,
                             std::function<void(QQuickView&)> made, QObject* parent)
    : QObject(parent),
      engine_(engine),
      state_(state),
      clock_(clock),
      source_(std::move(source)),
      made_(std::move(made)) {}

StatusPopover::~StatusPopover() {
  // reset() lets go of the view before deleting it: its last visibleChanged finds it gone.
  view_.reset();
  dropped_.reset();
}

void StatusPopover::prepare() {
  // With a compositor the corners are rounded and show the desktop through them; the window's
  // alpha channel is chosen when it is made, so a change of compositing makes a new one.
  const bool rounded = compositorRunning();
  if (view_ && rounded == rounded_) return;
  if (view_) {
    close();
    dropped_ = std::move(view_);
    QTimer::singleShot(0, this, [this] { dropped_.reset(); });
  }
  rounded_ = rounded;
  view_ = std::make_unique<QQuickView>(&engine_, nullptr);
  QQuickView& view = *view_;
  // Unmanaged on X, so that a Wayland compositor running XWayland leaves it where it asks instead
  // of centring it as a floating window; a dialog, as wlroots gives keyboard focus to an unmanaged
  // window unless it is a utility, menu or tooltip. Native Wayland floats it by its fixed size.
  view.setFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                Qt::X11BypassWindowManagerHint);
  if (rounded) {
    QSurfaceFormat format = view.format();
    format.setAlphaBufferSize(8);
    view.setFormat(format);
    view.setColor(Qt::transparent);
  } else {
    view.setColor(QColor(28, 28, 31));
  }
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setInitialProperties({{QStringLiteral("state"), QVariant::fromValue<QObject*>(&state_)},
                             {QStringLiteral("rounded"), rounded}});
  view.setSource(source_);
  connect(&view, &QWindow::activeChanged, this, [this, &view] {
    if (!open_ || view_.get() != &view) return;
    if (view.isActive()) {
      wasActive_ = true;
    } else if (wasActive_) {
      close();
    }
  });
  connect(&view, &QWindow::visibleChanged, this, [this, &view](bool visible) {
    if (!visible && view_.get() == &view) close();
  });
  if (auto* model = view.rootObject() ? view.rootObject()->findChild<ui::PopoverModel*>() : nullptr) {
    connect(model, &ui::PopoverModel::effectPreviewed, this, [this] { previewed_ = true; });
  }
  if (made_) made_(view);
}

void StatusPopover::warmUp(const QRect& icon) {
  prepare();
  // Drawn on a turn of its own, so that events that waited while the view was made go first.
  QTimer::singleShot(0, this, [this, icon] {
    if (!view_ || open_) return;
    if (QQuickItem* root = view_->rootObject()) QMetaObject::invokeMethod(root, "prepareOpening");
    place(icon);
    view_->create();
    // A hidden window is drawn offscreen. The software renderer keeps the result in the window's
    // backing store; OpenGL would draw with a context of its own, thrown away after, for hundreds
    // of milliseconds on a software rasteriser and no measurable gain at the opening.
    if (view_->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) view_->grabWindow();
  });
}

QQuickView& StatusPopover::open(const QRect& icon) {
  prepare();
  open_ = true;
  wasActive_ = false;
  previewed_ = false;
  // Before the window maps, so that its first frame is already the finished one.
  if (QQuickItem* root = view_->rootObject()) QMetaObject::invokeMethod(root, "prepareOpening");
  place(icon);
  return *view_;
}

void StatusPopover::place(const QRect& icon) {
  const QPoint cursor = QCursor::pos();
  const ui::RectI anchor = ui::popoverAnchor(
      icon.isEmpty() ? std::nullopt
                     : std::optional(ui::RectI{icon.x(), icon.y(), icon.width(), icon.height()}),
      {cursor.x(), cursor.y()});
  QScreen* screen = QGuiApplication::screenAt(QPoint(anchor.x + anchor.w / 2, anchor.y + anchor.h / 2));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const int height = ui::popoverHeight(screen != nullptr ? std::optional(screen->availableGeometry().height())
                                                         : std::nullopt);
  const QRect area =
      screen != nullptr ? screen->availableGeometry() : QRect(anchor.x, anchor.y, ui::kPopoverWidth, height);
  const ui::PointI origin =
      ui::popoverOrigin(anchor, {area.x(), area.y(), area.width(), area.height()}, ui::kPopoverWidth, height);
  // A fixed size: a Wayland compositor floats such a window (it cannot be told where) instead of
  // tiling it across the workspace.
  view_->setMinimumSize(QSize(ui::kPopoverWidth, height));
  view_->setMaximumSize(QSize(ui::kPopoverWidth, height));
  view_->setGeometry(origin.x, origin.y, ui::kPopoverWidth, height);
}

void StatusPopover::close() {
  if (!open_) return;
  open_ = false;
  closedAt_ = clock_.uptime();
  // Only its own: the playground's preview in the settings window plays on.
  if (std::exchange(previewed_, false)) state_.audio().cancelEffectPreview();
  view_->hide();
}

bool StatusPopover::justClosed() const {
  return !open_ && closedAt_ >= 0 && clock_.uptime() - closedAt_ < kClosingClickSeconds;
}

}  // namespace plinkhaven

// A floating panel as a Qt Quick window: unmanaged (a tool tip to the window manager), frameless,
// above the others, never focused and, for the visualizer, transparent to the mouse. Shown with
// show() and raise(), never activated; hidden, never closed. Main thread.
#pragma once

#include "shell/overlays/NotchOverlay.hpp"
#include "shell/overlays/OverlaySeams.hpp"

#include <QLoggingCategory>
#include <QPointer>
#include <QQuickView>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

class QAbstractAnimation;
class QQmlEngine;

namespace plinkhaven {

class AppState;

namespace overlays {

Q_DECLARE_LOGGING_CATEGORY(lcOverlays)

class QuickPanel final : public VisualizerPanel {
 public:
  enum class WithoutCompositor {
    /// Drawn as with one: its transparent parts show black.
    Translucent,
    /// An opaque backing with its corners cut by a window mask.
    OpaqueBacking,
    /// Never shown.
    Hidden,
  };

  struct Options {
    QQmlEngine* engine = nullptr;
    QUrl source;
    QVariantMap properties;  // the root's initial properties
    RectD first;
    bool transparentForInput = true;
    /// What becomes of it without a compositor.
    WithoutCompositor withoutCompositor = WithoutCompositor::Translucent;
    bool composited = true;
    QString name;
  };

  explicit QuickPanel(const Options& options);
  ~QuickPanel() override;

  void setFrame(const RectD& frame, Arrival arrival) override;
  void show() override;
  void hide() override;
  bool onScreen() const override { return view_->isVisible(); }
  RectD frame() const override { return frame_; }
  bool ignoresMouse() const override { return view_->flags().testFlag(Qt::WindowTransparentForInput); }
  void setPresentationScale(double scale) override;
  /// A compositor started or stopped: the backing follows, a panel that needs one hides.
  void setComposited(bool composited);

  QQuickView& view() { return *view_; }

 private:
  void stopArrival();
  void applyGeometry(const QRect& geometry);
  void applyMask();
  bool opaqueBacking() const {
    return !composited_ && withoutCompositor_ == WithoutCompositor::OpaqueBacking;
  }

  std::unique_ptr<QQuickView> view_;
  RectD frame_;
  WithoutCompositor withoutCompositor_;
  bool composited_;
  double presentationScale_ = 1;
  QPointer<QAbstractAnimation> arrival_;
};

/// Makes the visualizer and bezel panels on their own QML engine; no panels when `enabled` is false
/// (not X11). `composited` tells whether a compositor runs, asked at each new panel and again at
/// each change of the state's compositing: without one there is no bezel.
class QuickPanels final : public PanelFactory {
 public:
  QuickPanels(AppState& state, bool enabled, std::function<bool()> composited);
  ~QuickPanels() override;

  std::unique_ptr<VisualizerPanel> makeVisualizer() override;
  /// The notch tab: takes the mouse, never the focus; tells `callbacks` when it opens or closes
  /// (after the change, from the event loop) and when "Switches…" is pressed.
  std::unique_ptr<Panel> makeNotch(NotchCallbacks callbacks);
  std::unique_ptr<Panel> makeBezel() override;

  static const QUrl kVisualizerView;
  static const QUrl kNotchView;
  static const QUrl kBezelView;

 private:
  QQmlEngine& engine();
  /// Keeps `panel` following the state's compositing while it lives.
  void followCompositing(QuickPanel& panel);

  AppState& state_;
  bool enabled_;
  std::function<bool()> composited_;
  std::unique_ptr<QQmlEngine> engine_;
  bool toldNoBezel_ = false;
};

}  // namespace overlays

}  // namespace plinkhaven

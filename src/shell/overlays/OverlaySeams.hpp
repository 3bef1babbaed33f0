// What the overlay controller drives and reads, each behind a narrow seam so its rules run without
// a display: the panels and their factory, the screens, the window manager's front windows and the
// cursor, the application state, and the notch's share of the controller. Main thread.
#pragma once

#include "app/TypingActivity.hpp"
#include "settings/AppSettings.hpp"
#include "shell/overlays/Arrival.hpp"
#include "shell/overlays/NotchGeometry.hpp"
#include "shell/overlays/Placement.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace plinkhaven::overlays {

/// A floating panel: never focused, above other windows, shown without activating anything.
struct Panel {
  virtual ~Panel() = default;
  /// Moves and resizes it; `arrival` says how a moved panel arrives.
  virtual void setFrame(const RectD& frame, Arrival arrival) = 0;
  /// To the front, without taking the focus.
  virtual void show() = 0;
  /// Out of sight; the panel stays, to be shown again.
  virtual void hide() = 0;
  virtual bool onScreen() const = 0;
  /// The last frame asked for (a window system may round what it shows).
  virtual RectD frame() const = 0;
  /// Clicks pass through to whatever lies below.
  virtual bool ignoresMouse() const = 0;
};

struct VisualizerPanel : Panel {
  /// The scale the visual is drawn at: the user's scale times the fit.
  virtual void setPresentationScale(double scale) = 0;
};

/// Makes the panels on first need; none where panels cannot be shown.
struct PanelFactory {
  virtual ~PanelFactory() = default;
  virtual std::unique_ptr<VisualizerPanel> makeVisualizer() = 0;
  virtual std::unique_ptr<Panel> makeBezel() = 0;
};

struct ScreenSource {
  virtual ~ScreenSource() = default;
  /// In the desktop's order, read afresh on every call (a monitor may have gone).
  virtual std::vector<ScreenArea> screens() const = 0;
  /// The index of the main screen, if any.
  virtual std::optional<size_t> primary() const = 0;
  /// Device pixels per logical pixel on screen `index`.
  virtual double pixelRatio(size_t /*index*/) const { return 1; }
  /// Calls `changed` from the event loop after a screen came or went, or one's frame, work area
  /// or scale changed (a top bar that starts later); sources that never change never call it.
  virtual void watch(std::function<void()> /*changed*/) {}
};

/// The window manager's view of the desktop's front, bounds in device pixels; none when it keeps
/// no list of windows.
struct FrontWindowSource {
  virtual ~FrontWindowSource() = default;
  virtual std::optional<FrontWindows> frontWindows() = 0;
};

struct CursorSource {
  virtual ~CursorSource() = default;
  virtual PointD position() const = 0;
};

/// The application state as the overlays see it.
struct OverlayHost {
  virtual ~OverlayHost() = default;
  virtual const AppSettings& settings() const = 0;
  /// Keys held by typing or by a preview.
  virtual std::set<uint16_t> held() const = 0;
  virtual const TypingActivity& activity() const = 0;
  /// Empties the recent keys, so the badges start empty after a pause.
  virtual void clearRecentKeys() = 0;
  /// The desktop asks for reduced motion; read at each arrival.
  virtual bool reducedMotion() const = 0;
};

/// The notch overlay's share of the controller: created and shown with the settings, checked
/// on its own tick. Without one there is no notch.
struct NotchPart {
  virtual ~NotchPart() = default;
  /// After every application of the settings.
  virtual void update(const AppSettings& settings) = 0;
  virtual bool visible() const = 0;
};

}  // namespace plinkhaven::overlays

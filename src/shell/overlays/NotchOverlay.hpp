// The notch tab's share of the overlay controller: made by the first application of the settings
// that finds it on, placed at the top of its screen and resized when it opens or closes, shown or
// hidden with the settings and, while it is on, on a 1.5 s tick that lets it step aside for a
// full-screen window. Qt-free over its seams; main thread.
#pragma once

#include "common/OneShotTimer.hpp"
#include "shell/overlays/NotchGeometry.hpp"
#include "shell/overlays/OverlaySeams.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace plinkhaven::overlays {

/// How often a shown tab looks for a full-screen window and raises itself.
inline constexpr double kNotchTickSeconds = 1.5;

/// What the tab's view asks of its owner.
struct NotchCallbacks {
  /// The view opened or closed.
  std::function<void(bool expanded)> resize;
  /// "Switches…".
  std::function<void()> openGallery;
};

struct NotchPanelFactory {
  virtual ~NotchPanelFactory() = default;
  /// The tab's window; none where panels cannot be shown.
  virtual std::unique_ptr<Panel> makeNotch(NotchCallbacks callbacks) = 0;
};

struct NotchParts {
  std::unique_ptr<NotchPanelFactory> panels;
  std::unique_ptr<ScreenSource> screens;
  std::unique_ptr<FrontWindowSource> front;
  std::unique_ptr<OneShotTimer> tick;
  int64_t ourPid = 0;
};

class NotchOverlay final : public NotchPart {
 public:
  explicit NotchOverlay(NotchParts parts);
  ~NotchOverlay() override;
  NotchOverlay(const NotchOverlay&) = delete;
  NotchOverlay& operator=(const NotchOverlay&) = delete;

  /// Opens the sound playground.
  std::function<void()> openGallery = [] {};

  void update(const AppSettings& settings) override;
  bool visible() const override { return panel_ && panel_->onScreen(); }

  /// 222 high when open, else 32, hanging from its screen's top bar; nothing without a screen.
  /// Placed again whenever the screens change.
  void resizeNotch(bool expanded);
  /// Shown (and raised) while on and not stepping aside for a full-screen window, else hidden.
  void updateNotchVisibility();
  /// Another program's shown, normal window covers the tab's screen.
  bool fullscreen() const;

 private:
  void armTick();

  NotchParts parts_;
  std::unique_ptr<Panel> panel_;
  AppSettings settings_;
  bool expanded_ = false;
};

}  // namespace plinkhaven::overlays

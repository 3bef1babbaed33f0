// Key events of the application's own windows, seen through an application-wide event filter. It
// stands in for global capture and can serve shortcut recording. Main thread only; needs a
// QCoreApplication.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

namespace plinkhaven {

struct LocalKeyEvent {
  uint16_t code = 0;  ///< macOS key code
  bool down = false;
  bool autoRepeat = false;
  /// Qt asks whether a shortcut may fire for this press; a KeyPress of the same key follows.
  bool shortcutOverride = false;
  /// The Shift, Control, Option and Command family bits of the modifiers Qt reports.
  uint64_t flags = 0;
};

class LocalKeyMonitor : public QObject {
 public:
  /// Returns true to swallow the event (the window never sees it).
  using Handler = std::function<bool(const LocalKeyEvent&)>;

  /// Installs the filter on the application; removed again on destruction.
  explicit LocalKeyMonitor(Handler handler);
  ~LocalKeyMonitor() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler handler_;
};

}  // namespace plinkhaven

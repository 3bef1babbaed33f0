// Whether an XEmbed system tray runs on the X display Qt uses: the screen's _NET_SYSTEM_TRAY_S<n>
// selection has an owner. A tray that starts later announces itself with a MANAGER message on the
// root window, which Qt's connection receives. Main thread.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

namespace plinkhaven {

/// False off X11 (Qt's platform is not xcb) and when no tray owns the selection. One round trip.
bool xembedTrayPresent();

/// Signals when a tray manager announces that it took this screen's tray selection. Inert off X11.
class XEmbedTrayAnnouncements final : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  explicit XEmbedTrayAnnouncements(QObject* parent = nullptr);
  ~XEmbedTrayAnnouncements() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  void announced();

 private:
  uint32_t manager_ = 0;
  uint32_t selection_ = 0;
};

}  // namespace plinkhaven

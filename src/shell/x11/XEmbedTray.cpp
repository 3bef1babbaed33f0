#include "shell/x11/XEmbedTray.hpp"

#include "common/CHandle.hpp"
#include "shell/x11/XSelection.hpp"
#include "shell/x11/XcbSupport.hpp"

#include <QCoreApplication>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <memory>
#include <string>

namespace plinkhaven {

namespace {

std::string traySelectionName(QNativeInterface::QX11Application& x11) {
  return "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(x11.display()));
}

}  // namespace

bool xembedTrayPresent() { return screenSelectionOwned("_NET_SYSTEM_TRAY_S"); }

XEmbedTrayAnnouncements::XEmbedTrayAnnouncements(QObject* parent) : QObject(parent) {
  QNativeInterface::QX11Application* x11 = xcb::x11Application();
  if (x11 == nullptr) return;
  // Qt already listens for structure notices on the root window, where MANAGER is sent.
  manager_ = xcb::internAtom(x11->connection(), "MANAGER", false);
  selection_ = xcb::internAtom(x11->connection(), traySelectionName(*x11), false);
  if (manager_ != XCB_ATOM_NONE && selection_ != XCB_ATOM_NONE) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
}

XEmbedTrayAnnouncements::~XEmbedTrayAnnouncements() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool XEmbedTrayAnnouncements::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  // data.l[1] names the selection the manager took.
  if (client->type == manager_ && client->format == 32 && client->data.data32[1] == selection_) {
    emit announced();
  }
  return false;
}

}  // namespace plinkhaven

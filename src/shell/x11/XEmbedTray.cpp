#include "shell/x11/XEmbedTray.hpp"

#include "common/CHandle.hpp"
#include "shell/x11/XSelection.hpp"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace plinkhaven {

namespace {

void freeReply(void* reply) { std::free(reply); }

/// A reply of the X server, which xcb hands over in memory of malloc's.
template <class Reply>
using XcbReply = CHandle<Reply, &freeReply>;

QNativeInterface::QX11Application* x11Application() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr || x11->display() == nullptr) return nullptr;
  return x11;
}

/// The atom named `name`; XCB_ATOM_NONE when `onlyIfExists` and nobody made it yet.
xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name, bool onlyIfExists) {
  const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, onlyIfExists ? 1 : 0, static_cast<uint16_t>(name.size()), name.c_str()),
      nullptr));
  return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string traySelectionName(QNativeInterface::QX11Application& x11) {
  return "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(x11.display()));
}

}  // namespace

bool xembedTrayPresent() { return screenSelectionOwned("_NET_SYSTEM_TRAY_S"); }

XEmbedTrayAnnouncements::XEmbedTrayAnnouncements(QObject* parent) : QObject(parent) {
  QNativeInterface::QX11Application* x11 = x11Application();
  if (x11 == nullptr) return;
  // Qt already listens for structure notices on the root window, where MANAGER is sent.
  manager_ = internAtom(x11->connection(), "MANAGER", false);
  selection_ = internAtom(x11->connection(), traySelectionName(*x11), false);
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

#include "shell/x11/XCompositor.hpp"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace plinkhaven {

namespace {

/// xcb hands replies over in memory of malloc's.
struct FreeCompositorReply {
  void operator()(void* reply) const { std::free(reply); }
};

template <class Reply>
using CompositorReply = std::unique_ptr<Reply, FreeCompositorReply>;

}  // namespace

bool xCompositorRunning() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr || x11->display() == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(x11->display()));
  const CompositorReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const CompositorReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
  return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace plinkhaven

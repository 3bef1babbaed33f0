#include "shell/x11/TaskbarHint.hpp"

#include "shell/x11/XcbSupport.hpp"

#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>

namespace plinkhaven {

void skipTaskbar(QWindow& window) {
  QNativeInterface::QX11Application* x11 = xcb::x11Application();
  if (x11 == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t state = xcb::internAtom(connection, "_NET_WM_STATE", false);
  const xcb_atom_t skip = xcb::internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR", false);
  if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
  // The window manager removes the state when a window is hidden; it is added again before each
  // showing, once.
  const xcb::Reply<xcb_get_property_reply_t> current(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr));
  if (current && current->format == 32 && current->type == XCB_ATOM_ATOM) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
    if (std::find(atoms, atoms + current->value_len, skip) != atoms + current->value_len) return;
  }
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
  xcb_flush(connection);
}

}  // namespace plinkhaven

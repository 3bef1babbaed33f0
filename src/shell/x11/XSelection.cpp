#include "shell/x11/XSelection.hpp"

#include "shell/x11/XcbSupport.hpp"

#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace plinkhaven {

bool screenSelectionOwned(const std::string& prefix) {
  QNativeInterface::QX11Application* x11 = xcb::x11Application();
  if (x11 == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  // Only if it exists: no atom means nobody ever claimed the selection.
  const xcb_atom_t atom =
      xcb::internAtom(connection, prefix + std::to_string(DefaultScreen(x11->display())), true);
  if (atom == XCB_ATOM_NONE) return false;
  const xcb::Reply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), nullptr));
  return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace plinkhaven
